#pragma once

#include "platform/qt/qt_desktop.h"
#include "platform/x11/x11_input.h"

namespace loxera::platform {

// Everything a capture on this desktop needs from the system, built together: the screen through
// Qt, the mouse and the cursor through X11. Needs a QGuiApplication; throws when there is no X
// server.
struct DesktopDevices {
    X11Connection x11;
    QtScreen screen;
    XTestMouse mouse{x11, screen};
    XFixesCursor cursor{x11};
    QtPacing pacing;
};

}  // namespace loxera::platform
