#include "app/gui/capture_devices.h"

#include <cstdlib>

#include "base/user_error.h"
#include "capture/wlroots/wayland_connection.h"
#include "capture/wlroots/wlroots_devices.h"
#include "capture/x11/desktop_devices.h"

namespace loxera {

namespace {

constexpr int kUnknownBackendMessage = 234;
constexpr int kNoPortalBackendMessage = 235;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

capture::CaptureBackend capture_backend_for_run(std::optional<capture::CaptureBackend> forced,
                                                const std::string& setting,
                                                const std::string& settings_path) {
    if (forced) {
        return *forced;
    }
    bool known = false;
    if (const std::optional<capture::CaptureBackend> chosen =
            capture::backend_from_name(setting, &known)) {
        return *chosen;
    }
    if (!known) {
        const char* key = "rozhrani_snimani";
        throw UserError(kUnknownBackendMessage,
                        std::string("The setting ") + key + " in " + settings_path +
                            " names no capture back end \"" + setting +
                            "\"; choose auto, x11, wlroots or portal.",
                        {key, settings_path, setting});
    }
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

CaptureBackendDevices::CaptureBackendDevices(capture::CaptureBackend backend) : backend_(backend) {
    switch (backend) {
        case capture::CaptureBackend::X11:
            x11_ = std::make_unique<capture::x11::DesktopDevices>();
            return;
        case capture::CaptureBackend::Wlroots:
            wlroots_ = std::make_unique<capture::wlroots::WlrootsDevices>();
            return;
        case capture::CaptureBackend::Portal:
            break;
    }
    throw UserError(kNoPortalBackendMessage,
                    "This desktop offers its screen and mouse only through the desktop portal, "
                    "which this version cannot use yet; start the browser and Loxera in an X11 "
                    "session, or on a wlroots compositor such as sway.");
}

CaptureBackendDevices::~CaptureBackendDevices() = default;

capture::CaptureDevices CaptureBackendDevices::for_run(capture::StopWindow& stop_window,
                                                        capture::MainWindowHost& main_window,
                                                        UserInterface& ui) {
    if (x11_) {
        return {x11_->screen, x11_->screen, x11_->cursor, x11_->mouse,
                x11_->pacing, stop_window,  main_window,  ui};
    }
    return {wlroots_->screen, wlroots_->screen, wlroots_->cursor, wlroots_->mouse,
            wlroots_->pacing, stop_window,      main_window,      ui};
}

capture::ScreenFacts& CaptureBackendDevices::screen() {
    return x11_ ? static_cast<capture::ScreenFacts&>(x11_->screen) : wlroots_->screen;
}

capture::ScreenCopier& CaptureBackendDevices::copier() {
    return x11_ ? static_cast<capture::ScreenCopier&>(x11_->screen) : wlroots_->screen;
}

capture::x11::X11Connection* CaptureBackendDevices::x11_connection() const {
    return x11_ ? &x11_->x11 : nullptr;
}

}  // namespace loxera
