#pragma once

#include <memory>
#include <optional>
#include <string>

#include "capture/backend_choice.h"
#include "capture/capture_run.h"

namespace loxera::capture {

namespace x11 {
struct DesktopDevices;
class X11Connection;
}  // namespace x11
namespace wlroots {
struct WlrootsDevices;
}  // namespace wlroots
namespace portal {
struct PortalDevices;
}  // namespace portal

// The back end of a capture run: `forced` (the command line's --backend) first, then the setting
// rozhrani_snimani of nastaveni.ini (`settings_path`) unless it says auto or nothing, then the
// session's own (choose_backend over this process's environment). Throws UserError 234 naming
// the setting when it names no back end.
capture::CaptureBackend capture_backend_for_run(std::optional<capture::CaptureBackend> forced,
                                                const std::string& setting,
                                                const std::string& settings_path);

// Whether the program's windows should go through Xwayland (Qt's xcb platform): in a Wayland
// session where an X server is there, accepts us, and the user chose no Qt platform. A Wayland
// client cannot place a window nor learn where it is; an X client can put STOP in its screen corner
// above the map, and a browser under Xwayland is captured as on X11.
bool windows_through_xwayland();

// The devices of one capture run on one back end, opened together and closed with the object.
class CaptureBackendDevices {
public:
    // Throws UserError when the back end's display server is not there or lacks what a capture
    // needs; the portal asks the user's consent here and throws when it is refused.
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
    // The X server connection for the Esc grab; null on the Wayland back ends.
    capture::x11::X11Connection* x11_connection() const;

private:
    capture::CaptureBackend backend_;
    std::unique_ptr<capture::x11::DesktopDevices> x11_;
    std::unique_ptr<capture::wlroots::WlrootsDevices> wlroots_;
    std::unique_ptr<capture::portal::PortalDevices> portal_;
    capture::ScreenFacts* screen_ = nullptr;
    capture::ScreenCopier* copier_ = nullptr;
    capture::CursorControl* cursor_ = nullptr;
    capture::MouseInput* mouse_ = nullptr;
    capture::Pacing* pacing_ = nullptr;
};

}  // namespace loxera::capture
