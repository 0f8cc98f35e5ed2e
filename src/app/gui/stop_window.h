#pragma once

#include <memory>

#include "capture/countdown.h"
#include "capture/platform_interfaces.h"

namespace loxera {

// The STOP window of a capture that runs without the main window (from the command line), as
// the capture run sees it: a click on it stops the run. Needs a QApplication.
std::unique_ptr<capture::StopWindow> make_stop_window(capture::CaptureState& state,
                                                      char decimal_separator);

}  // namespace loxera
