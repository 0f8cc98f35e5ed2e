#pragma once

#include "base/cancellation.h"

namespace CLI {
class App;
}

namespace loxera {

// Adds `loxera word`: the Word export without windows through the DOCX back end. There are no
// questions; the document's path is printed on standard output. Failures reach main as
// exceptions.
void add_word_command(CLI::App& app, const CancelToken& interrupt);

}  // namespace loxera
