#pragma once

#include "base/cancellation.h"

namespace CLI {
class App;
}

namespace loxera {

// Adds `loxera pdf`: the PDF export without windows, on the user's pdf.ini. There is no preview
// and no question; the atlas path is printed on standard output. Failures reach main as
// exceptions.
void add_pdf_command(CLI::App& app, const CancelToken& interrupt);

}  // namespace loxera
