#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/backend_choice.h"
#include "capture/capture_run.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture {

// The back ends this build of the program has: x11, wlroots and portal on Linux, win32 on Windows.
std::vector<capture::CaptureBackend> capture_backends_of_this_system();

// The back end this system's session calls for: win32 on Windows; on Linux choose_backend over
// this process's environment.
capture::CaptureBackend session_capture_backend();

// The back end of a capture run: `forced` (the command line's --backend, one of this system's)
// first, then the setting rozhrani_snimani of nastaveni.ini (`settings_path`) unless it says auto
// or nothing, then the session's own. Throws UserError 234 naming the setting when it names no
// back end of this system.
capture::CaptureBackend capture_backend_for_run(std::optional<capture::CaptureBackend> forced,
                                                const std::string& setting,
                                                const std::string& settings_path);

// Whether the program's windows should go through Xwayland (Qt's xcb platform): in a Wayland
// session where an X server is there, accepts us, and the user chose no Qt platform. A Wayland
// client cannot place a window nor learn where it is; an X client can put STOP in its screen corner
// above the map, and a browser under Xwayland is captured as on X11. Never on Windows.
bool windows_through_xwayland();

// Throws UserError when the back end's display is not there, before anything starts that would
// end the process for want of it (Qt without an X server). Does nothing for a back end that finds
// out when it opens.
void check_display_of(capture::CaptureBackend backend);

// The devices of one capture run on one back end, opened together and closed with the object.
class CaptureBackendDevices {
public:
    // Throws UserError when the back end's display server is not there or lacks what a capture
    // needs; the portal asks the user's consent here and throws when it is refused. Throws
    // std::invalid_argument for a back end this system does not have.
    explicit CaptureBackendDevices(capture::CaptureBackend backend);
    ~CaptureBackendDevices();
    CaptureBackendDevices(const CaptureBackendDevices&) = delete;
    CaptureBackendDevices& operator=(const CaptureBackendDevices&) = delete;

    capture::CaptureBackend backend() const { return backend_; }
    // The run's devices with the windows and the user interface that drive it.
    capture::CaptureDevices for_run(capture::StopWindow& stop_window,
                                    capture::MainWindowHost& main_window, UserInterface& ui);
    // The primary screen's facts and pixels, for a frame of the whole screen outside a run.
    capture::ScreenFacts& screen();
    capture::ScreenCopier& copier();
    // Esc wherever the focus is, watched while the returned object lives (which must not outlive
    // this one); null where the back end cannot watch it (the Wayland back ends).
    std::unique_ptr<capture::EscapeKeyWatch> watch_escape_key();

private:
    struct Opened;  // the back end's own devices; each system defines its back ends'

    template <typename Devices>
    void use(Devices& devices) {
        screen_ = &devices.screen;
        copier_ = &devices.screen;
        cursor_ = &devices.cursor;
        mouse_ = &devices.mouse;
        pacing_ = &devices.pacing;
    }

    capture::CaptureBackend backend_;
    std::unique_ptr<Opened> opened_;
    capture::ScreenFacts* screen_ = nullptr;
    capture::ScreenCopier* copier_ = nullptr;
    capture::CursorControl* cursor_ = nullptr;
    capture::MouseInput* mouse_ = nullptr;
    capture::Pacing* pacing_ = nullptr;
};

}  // namespace loxera::capture
