#pragma once

#include "base/cancellation.h"

namespace CLI {
class App;
}

namespace loxera {

// Adds `loxera merge`: the tile merge without windows. Messages and the progress go to the
// terminal, the question whether to open the map is answered No, and the path of the merged map
// is printed on standard output. Failures reach main as exceptions.
void add_merge_command(CLI::App& app, const CancelToken& interrupt);

}  // namespace loxera
