// The back end of Windows: win32.
#include <stdexcept>

#include "capture/devices/capture_devices.h"
#include "capture/win32/win32_devices.h"

namespace loxera::capture {

std::vector<capture::CaptureBackend> capture_backends_of_this_system() {
    return {capture::CaptureBackend::Win32};
}

capture::CaptureBackend session_capture_backend() {
    return capture::CaptureBackend::Win32;
}

bool windows_through_xwayland() {
    return false;
}

void check_display_of(capture::CaptureBackend) {}

struct CaptureBackendDevices::Opened {
    capture::win32::Win32Devices win32;
};

CaptureBackendDevices::CaptureBackendDevices(capture::CaptureBackend backend) : backend_(backend) {
    if (backend != capture::CaptureBackend::Win32) {
        throw std::invalid_argument("the capture back end " +
                                    std::string(capture::backend_name(backend)) +
                                    " is not part of the Windows program");
    }
    opened_ = std::make_unique<Opened>();
    use(opened_->win32);
}

CaptureBackendDevices::~CaptureBackendDevices() = default;

std::unique_ptr<capture::EscapeKeyWatch> CaptureBackendDevices::watch_escape_key() {
    return std::make_unique<capture::win32::EscapeHotKey>();
}

}  // namespace loxera::capture
