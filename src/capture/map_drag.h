#pragma once

#include "base/rounding.h"
#include "capture/countdown.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture {

// A pixel coordinate of the primary screen as mouse_event's absolute coordinates take it:
// v x (65535 / screen extent), rounded under `rule`.
long normalised_coordinate(int pixel, int screen_extent, RoundingRule rule);

// Time the drag blocks the message queue, in milliseconds: the sum of its sleeps. It is the one
// second that the time estimate counts for every drag.
inline constexpr int kDragBlockedMs = 1000;

// What a map drag needs: the mouse, the clock, the screen's size (read anew for every event), the
// STOP window and the countdown it shows, and the run's rounding, under whose rule in force each
// event's coordinates are rounded.
struct DragDevices {
    MouseInput& mouse;
    ScreenFacts& screen;
    Pacing& pacing;
    StopWindow& stop_window;
    CaptureState& state;
    const Rounding& rounding;
};

// Pans the map under the pointer with a gesture that the common web-map libraries follow: presses
// the left button at (x1, y1); makes a first short step towards (x2, y2), beyond every library's
// drag threshold, and lets it arrive on its own; moves the rest of the way in even steps with
// short pauses; holds still at (x2, y2) long enough that no kinetic or inertial panning is left;
// releases there and gives the map time to settle.
//
// Libraries that pan by the distance from the press (Leaflet, MapLibre GL) pan exactly; those
// that start panning only at their first drag event (OpenLayers) lose the first step, the same
// few pixels at every drag, which the self-aligning capture measures and learns.
//
// Blocks kDragBlockedMs without handling window messages, then takes that time off the countdown
// that the STOP window's timer missed, and shows the STOP window.
void DragMap(DragDevices& devices, int x1, int y1, int x2, int y2);

// The pixels of the first step, and the pauses of the gesture.
inline constexpr int kDragFirstStep = 4;
inline constexpr int kDragSteps = 6;
inline constexpr int kDragPressMs = 50;
inline constexpr int kDragFirstStepMs = 50;
inline constexpr int kDragStepMs = 40;
inline constexpr int kDragHoldMs = 300;
inline constexpr int kDragSettleMs = 360;
static_assert(kDragPressMs + kDragFirstStepMs + kDragSteps * kDragStepMs + kDragHoldMs +
                  kDragSettleMs ==
              kDragBlockedMs);

// Waits `seconds` whole seconds in 100 ms slices, handling pending window messages after each
// slice so that the STOP window's timer and clicks run. Returns at once for 0 or less. Does not
// look at the stop flag.
void Pauza(Pacing& pacing, int seconds);

}  // namespace loxera::capture
