#include "capture/devices/capture_devices.h"

#include <cstdlib>

#include "base/message_ids.h"
#include "base/user_error.h"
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
        throw UserError(msg::kUnknownBackend,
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

namespace {

// Points the run's devices at one back end's bundle.
template <typename Devices>
void use(Devices& devices, capture::ScreenFacts*& screen, capture::ScreenCopier*& copier,
         capture::CursorControl*& cursor, capture::MouseInput*& mouse, capture::Pacing*& pacing) {
    screen = &devices.screen;
    copier = &devices.screen;
    cursor = &devices.cursor;
    mouse = &devices.mouse;
    pacing = &devices.pacing;
}

}  // namespace

CaptureBackendDevices::CaptureBackendDevices(capture::CaptureBackend backend) : backend_(backend) {
    switch (backend) {
        case capture::CaptureBackend::X11:
            x11_ = std::make_unique<capture::x11::DesktopDevices>();
            use(*x11_, screen_, copier_, cursor_, mouse_, pacing_);
            break;
        case capture::CaptureBackend::Wlroots:
            wlroots_ = std::make_unique<capture::wlroots::WlrootsDevices>();
            use(*wlroots_, screen_, copier_, cursor_, mouse_, pacing_);
            break;
        case capture::CaptureBackend::Portal:
            portal_ = std::make_unique<capture::portal::PortalDevices>();
            use(*portal_, screen_, copier_, cursor_, mouse_, pacing_);
            break;
    }
}

CaptureBackendDevices::~CaptureBackendDevices() = default;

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

capture::x11::X11Connection* CaptureBackendDevices::x11_connection() const {
    return x11_ ? &x11_->x11 : nullptr;
}

}  // namespace loxera::capture
