#pragma once

#include "capture/capture_walk.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture {

// The STOP window's client size, in screen pixels.
inline constexpr int kStopWindowWidth = 98;
inline constexpr int kStopWindowHeight = 46;

// Where the STOP window stands during a run.
struct StopPlace {
    int left = 0;
    int top = 0;
    // No screen corner is free of the capture area: the window stands in the area and is hidden
    // around every copy of it.
    bool in_area = false;
};

// The first screen corner (top left, top right, bottom left, bottom right) where the window
// covers no pixel of the capture area, so it is never copied into a tile nor takes a press meant
// for the map. When the area leaves no corner free, the bottom right corner of the area's part
// of the screen: the drags press and release on the area's left and top edges only.
StopPlace stop_window_place(const Area& area, ScreenSize screen);

}  // namespace loxera::capture
