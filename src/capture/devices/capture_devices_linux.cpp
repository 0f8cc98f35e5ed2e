// The back ends of Linux: X11, and on Wayland wlroots and the desktop portal.
#include <cstdlib>
#include <stdexcept>

#include "capture/devices/capture_devices.h"
#include "capture/portal/portal_devices.h"
#include "capture/wlroots/wayland_connection.h"
#include "capture/wlroots/wlroots_devices.h"
#include "capture/x11/desktop_devices.h"

namespace loxera::capture {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::vector<capture::CaptureBackend> capture_backends_of_this_system() {
    return {capture::CaptureBackend::X11, capture::CaptureBackend::Wlroots,
            capture::CaptureBackend::Portal};
}

capture::CaptureBackend session_capture_backend() {
    const capture::SessionFacts session{environment("XDG_SESSION_TYPE"),
                                        environment("WAYLAND_DISPLAY"),
                                        environment("XDG_CURRENT_DESKTOP")};
    return capture::choose_backend(session, capture::wlroots::compositor_offers_wlroots_capture);
}

bool windows_through_xwayland() {
    if (environment("WAYLAND_DISPLAY").empty() || environment("DISPLAY").empty() ||
        !environment("QT_QPA_PLATFORM").empty()) {
        return false;
    }
    try {  // an X server that refuses us (another user's Xwayland) leaves the windows on Wayland
        const capture::x11::X11Connection probe;
        return true;
    } catch (const UserError&) {
        return false;
    }
}

void check_display_of(capture::CaptureBackend backend) {
    if (backend == capture::CaptureBackend::X11) {
        const capture::x11::X11Connection probe;
    }
}

struct CaptureBackendDevices::Opened {
    std::unique_ptr<capture::x11::DesktopDevices> x11;
    std::unique_ptr<capture::wlroots::WlrootsDevices> wlroots;
    std::unique_ptr<capture::portal::PortalDevices> portal;
};

CaptureBackendDevices::CaptureBackendDevices(capture::CaptureBackend backend)
    : backend_(backend), opened_(std::make_unique<Opened>()) {
    switch (backend) {
        case capture::CaptureBackend::X11:
            opened_->x11 = std::make_unique<capture::x11::DesktopDevices>();
            use(*opened_->x11);
            return;
        case capture::CaptureBackend::Wlroots:
            opened_->wlroots = std::make_unique<capture::wlroots::WlrootsDevices>();
            use(*opened_->wlroots);
            return;
        case capture::CaptureBackend::Portal:
            opened_->portal = std::make_unique<capture::portal::PortalDevices>();
            use(*opened_->portal);
            return;
        case capture::CaptureBackend::Win32:
            break;
    }
    throw std::invalid_argument("the capture back end " +
                                std::string(capture::backend_name(backend)) +
                                " is not part of the Linux program");
}

CaptureBackendDevices::~CaptureBackendDevices() = default;

// Esc through a grab on the run's own X connection; the Wayland back ends have no such thing.
std::unique_ptr<capture::EscapeKeyWatch> CaptureBackendDevices::watch_escape_key() {
    if (!opened_->x11) {
        return nullptr;
    }
    return std::make_unique<capture::x11::EscapeKeyGrab>(opened_->x11->x11);
}

}  // namespace loxera::capture
