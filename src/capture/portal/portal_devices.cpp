#include "capture/portal/portal_devices.h"

namespace loxera::capture::portal {

namespace {
constexpr int kPixelsPerInch = 96;  // the portal tells no resolution; the desktop default
}  // namespace

capture::ScreenSize PortalScreen::primary_screen_size() {
    return {session_.monitor().width, session_.monitor().height};
}

int PortalScreen::logical_pixels_per_inch() {
    return kPixelsPerInch;
}

void PortalPointer::mouse_event(unsigned flags, long normalised_x, long normalised_y) {
    if ((flags & kMouseMove) != 0 && (flags & kMouseAbsolute) != 0) {
        const SharedMonitor& monitor = session_.monitor();
        session_.move_pointer(pixel_from_normalised(normalised_x, monitor.width),
                              pixel_from_normalised(normalised_y, monitor.height));
    }
    if ((flags & kMouseLeftDown) != 0) {
        session_.press_left_button(true);
    }
    if ((flags & kMouseLeftUp) != 0) {
        session_.press_left_button(false);
    }
}

}  // namespace loxera::capture::portal
