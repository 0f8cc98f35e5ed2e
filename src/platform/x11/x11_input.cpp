#include "platform/x11/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <cmath>
#include <stdexcept>

#include "base/user_error.h"

namespace loxera::platform {

namespace {
constexpr int kNoDisplayMessage = 223;
constexpr int kNoInputExtensionsMessage = 224;
}  // namespace

using capture::kMouseAbsolute;
using capture::kMouseLeftDown;
using capture::kMouseLeftUp;
using capture::kMouseMove;

X11Connection::X11Connection() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw UserError(kNoDisplayMessage,
                        "Cannot connect to the X server (DISPLAY is not set or the server is not "
                        "running); capturing needs a screen.");
    }
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor) ||
        !XFixesQueryExtension(display_, &event_base, &error_base)) {
        XCloseDisplay(display_);
        throw UserError(kNoInputExtensionsMessage,
                        "The X server lacks the XTest and XFixes extensions; without them the map "
                        "cannot be panned and the cursor cannot be hidden.");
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
