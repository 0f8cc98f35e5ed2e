#pragma once

#include "capture/countdown.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture {

// A pixel coordinate of the primary screen as mouse_event's absolute coordinates take it:
// v x (65535 / screen extent), rounded under the program's rounding rule in force.
long normalised_coordinate(int pixel, int screen_extent);

// Time the drag blocks the message queue, in milliseconds: the sum of its four sleeps.
inline constexpr int kDragBlockedMs = 920;

// What a map drag needs: the mouse, the clock, the screen's size (read anew for every event), the
// STOP window and the countdown it shows.
struct DragDevices {
    MouseInput& mouse;
    ScreenFacts& screen;
    Pacing& pacing;
    StopWindow& stop_window;
    CaptureState& state;
};

// Pans the map under the pointer: presses the left button at (x1, y1), nudges one pixel towards
// (x2, y2) and back so the map application takes it as a drag, moves to (x2, y2) and releases.
// Blocks about 920 ms without handling window messages, then takes that time off the countdown
// that the STOP window's timer missed, and shows the STOP window.
void DragMap(DragDevices& devices, int x1, int y1, int x2, int y2);

// Waits `seconds` whole seconds in 100 ms slices, handling pending window messages after each
// slice so that the STOP window's timer and clicks run. Returns at once for 0 or less. Does not
// look at the stop flag.
void Pauza(Pacing& pacing, int seconds);

}  // namespace loxera::capture
