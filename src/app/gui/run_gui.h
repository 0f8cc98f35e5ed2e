#pragma once

namespace loxera {

// Starts the windows and runs the message loop until the main window closes; gives the exit code.
int run_gui(int argc, char** argv);

}  // namespace loxera
