#pragma once

#include "capture/qt/qt_desktop.h"
#include "capture/x11/x11_input.h"

namespace loxera::capture::x11 {

// Everything a capture on an X11 desktop needs from the system, built together: the screen
// through Qt, the mouse and the cursor through X11. Needs a QGuiApplication; throws when there
// is no X server.
struct DesktopDevices {
    X11Connection x11;
    qt::QtScreen screen;
    XTestMouse mouse{x11, screen};
    XFixesCursor cursor{x11};
    qt::QtPacing pacing;
};

}  // namespace loxera::capture::x11
