#pragma once

#include "capture/qt/qt_desktop.h"
#include "capture/win32/gdi_screen.h"
#include "capture/win32/win32_input.h"

namespace loxera::capture::win32 {

// Everything a capture on Windows needs from the system, built together: the screen through GDI,
// the mouse through SendInput, the GUI thread's clock and messages through Qt. GDI's copies never
// show the cursor, so there is nothing to hide. Needs a QGuiApplication for the pacing.
struct Win32Devices {
    GdiScreen screen;
    SendInputMouse mouse{screen};
    capture::CursorLeftOutOfCopies cursor;
    qt::QtPacing pacing;
};

}  // namespace loxera::capture::win32
