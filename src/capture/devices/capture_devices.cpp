#include "capture/devices/capture_devices.h"

#include <algorithm>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera::capture {

capture::CaptureBackend capture_backend_for_run(std::optional<capture::CaptureBackend> forced,
                                                const std::string& setting,
                                                const std::string& settings_path) {
    if (forced) {
        return *forced;
    }
    bool known = false;
    if (const std::optional<capture::CaptureBackend> chosen =
            capture::backend_from_name(setting, &known)) {
        const std::vector<capture::CaptureBackend> here = capture_backends_of_this_system();
        if (std::find(here.begin(), here.end(), *chosen) != here.end()) {
            return *chosen;
        }
        known = false;  // another system's
    }
    if (!known) {
        const char* key = "rozhrani_snimani";
        throw UserError(msg::kUnknownBackend,
                        std::string("The setting ") + key + " in " + settings_path +
                            " names a capture back end \"" + setting +
                            "\" that this system does not have; choose auto, or x11, wlroots or "
                            "portal on Linux, win32 on Windows.",
                        {key, settings_path, setting});
    }
    return session_capture_backend();
}

capture::CaptureDevices CaptureBackendDevices::for_run(capture::StopWindow& stop_window,
                                                       capture::MainWindowHost& main_window,
                                                       UserInterface& ui) {
    return {*screen_, *copier_, *cursor_, *mouse_, *pacing_, stop_window, main_window, ui};
}

capture::ScreenFacts& CaptureBackendDevices::screen() {
    return *screen_;
}

capture::ScreenCopier& CaptureBackendDevices::copier() {
    return *copier_;
}

}  // namespace loxera::capture
