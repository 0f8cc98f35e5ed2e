#include "platform/x11/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <cmath>
#include <stdexcept>

namespace loxera::platform {

using capture::kMouseAbsolute;
using capture::kMouseLeftDown;
using capture::kMouseLeftUp;
using capture::kMouseMove;

X11Connection::X11Connection() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error(
            "Nelze se připojit k X serveru (DISPLAY není nastaven nebo "
            "server neběží); snímání potřebuje obrazovku.");
    }
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor) ||
        !XFixesQueryExtension(display_, &event_base, &error_base)) {
        XCloseDisplay(display_);
        throw std::runtime_error(
            "X server nemá rozšíření XTest a XFixes, bez nich nelze "
            "posouvat mapu a skrývat kurzor.");
    }
}

X11Connection::~X11Connection() {
    XCloseDisplay(display_);
}

int pixel_from_normalised(long normalised, int extent) {
    // Nearest, never the program's rounding rule: after an export that rule is a ceiling, which
    // would land one pixel past the point the engine meant.
    return static_cast<int>(std::lround(static_cast<double>(normalised) * extent / 65535.0));
}

void XTestMouse::mouse_event(unsigned flags, long normalised_x, long normalised_y) {
    Display* display = connection_.display();
    if ((flags & kMouseMove) != 0 && (flags & kMouseAbsolute) != 0) {
        const capture::ScreenSize size = primary_.primary_screen_size();
        XTestFakeMotionEvent(display, DefaultScreen(display),
                             pixel_from_normalised(normalised_x, size.width),
                             pixel_from_normalised(normalised_y, size.height), CurrentTime);
    }
    if ((flags & kMouseLeftDown) != 0) {
        XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    }
    if ((flags & kMouseLeftUp) != 0) {
        XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    }
    // Delivered before the caller sleeps, as mouse_event's events are.
    XSync(display, False);
}

void XFixesCursor::hide_cursor() {
    Display* display = connection_.display();
    XFixesHideCursor(display, DefaultRootWindow(display));
    XSync(display, False);
}

void XFixesCursor::show_cursor() {
    Display* display = connection_.display();
    XFixesShowCursor(display, DefaultRootWindow(display));
    XSync(display, False);
}

}  // namespace loxera::platform
