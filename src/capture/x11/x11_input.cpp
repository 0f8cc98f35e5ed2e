#include "capture/x11/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <stdexcept>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera::capture::x11 {

namespace {

// Tells whether the requests made by `request` were refused (a key another client holds).
template <typename Request>
bool refused(Display* display, Request request) {
    XSync(display, False);
    static thread_local bool failed = false;
    failed = false;
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        failed = true;
        return 0;
    });
    request();
    XSync(display, False);
    XSetErrorHandler(previous);
    return failed;
}
}  // namespace

using capture::kMouseAbsolute;
using capture::kMouseLeftDown;
using capture::kMouseLeftUp;
using capture::kMouseMove;
using capture::pixel_from_normalised;

X11Connection::X11Connection() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw UserError(msg::kNoXDisplay,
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
        throw UserError(msg::kNoXInputExtensions,
                        "The X server lacks the XTest and XFixes extensions; without them the map "
                        "cannot be panned and the cursor cannot be hidden.");
    }
}

X11Connection::~X11Connection() {
    XCloseDisplay(display_);
}

EscapeKeyGrab::EscapeKeyGrab(X11Connection& connection)
    : connection_(connection), keycode_(XKeysymToKeycode(connection.display(), XK_Escape)) {
    if (keycode_ == 0) {
        return;
    }
    Display* display = connection_.display();
    const Window root = DefaultRootWindow(display);
    // Esc alone, whatever Caps Lock and Num Lock say; Esc with other modifiers stays the
    // window manager's (openbox binds Alt+Esc), so AnyModifier would be refused.
    for (const unsigned modifiers :
         {0u, unsigned{LockMask}, unsigned{Mod2Mask}, unsigned{LockMask | Mod2Mask}}) {
        if (!refused(display, [&] {
                XGrabKey(display, static_cast<int>(keycode_), modifiers, root, False, GrabModeAsync,
                         GrabModeAsync);
            })) {
            grabbed_modifiers_.push_back(modifiers);
        }
    }
}

EscapeKeyGrab::~EscapeKeyGrab() {
    Display* display = connection_.display();
    for (const unsigned modifiers : grabbed_modifiers_) {
        refused(display, [&] {
            XUngrabKey(display, static_cast<int>(keycode_), modifiers, DefaultRootWindow(display));
        });
    }
}

bool EscapeKeyGrab::pressed() {
    Display* display = connection_.display();
    bool escape = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        escape = escape || (event.type == KeyPress && event.xkey.keycode == keycode_);
    }
    return escape;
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

}  // namespace loxera::capture::x11
