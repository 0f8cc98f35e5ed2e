#pragma once

#include "base/cancellation.h"

namespace CLI {
class App;
}

namespace loxera {

// Adds `loxera capture`: a capture run of the given screen area on the display of $DISPLAY, with
// the same engine and STOP window as the main window's, a progress line on the terminal instead
// of message boxes, then the merge; prints the merged map's path on standard output.
void add_capture_command(CLI::App& app, const CancelToken& interrupt);

}  // namespace loxera
