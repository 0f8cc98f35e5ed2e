#include "capture/map_drag.h"

#include <algorithm>
#include <cstdlib>

#include "base/rounding.h"

namespace loxera::capture {

namespace {

constexpr double kNormalisedRange = 65535.0;

int sign_towards(int from, int to) {
    return (to > from) - (to < from);
}

void send(DragDevices& devices, unsigned flags, int x, int y) {
    // The screen may change between events (a resolution switch); mouse_event users read it anew.
    const ScreenSize size = devices.screen.primary_screen_size();
    const RoundingRule rule = devices.rounding.rule();
    devices.mouse.mouse_event(flags, normalised_coordinate(x, size.width, rule),
                              normalised_coordinate(y, size.height, rule));
}

}  // namespace

long normalised_coordinate(int pixel, int screen_extent, RoundingRule rule) {
    return static_cast<long>(round_whole(pixel * (kNormalisedRange / screen_extent), rule));
}

void DragMap(DragDevices& devices, int x1, int y1, int x2, int y2) {
    const int sx = sign_towards(x1, x2);
    const int sy = sign_towards(y1, y2);
    // The first step stays short of the release point even for a drag of a few pixels.
    const int first_x = x1 + sx * std::min(kDragFirstStep, std::abs(x2 - x1));
    const int first_y = y1 + sy * std::min(kDragFirstStep, std::abs(y2 - y1));

    send(devices, kMouseAbsolute | kMouseMove | kMouseLeftDown, x1, y1);
    devices.pacing.sleep_ms(kDragPressMs);
    // Alone, so that the map sees it as the start of the drag before the motion goes on.
    send(devices, kMouseAbsolute | kMouseMove, first_x, first_y);
    devices.pacing.sleep_ms(kDragFirstStepMs);
    for (int step = 1; step <= kDragSteps; ++step) {
        send(devices, kMouseAbsolute | kMouseMove, first_x + (x2 - first_x) * step / kDragSteps,
             first_y + (y2 - first_y) * step / kDragSteps);
        devices.pacing.sleep_ms(kDragStepMs);
    }
    // Still before the release: the libraries measure the speed over the last ~100-160 ms.
    devices.pacing.sleep_ms(kDragHoldMs);
    send(devices, kMouseAbsolute | kMouseLeftUp, x2, y2);
    devices.pacing.sleep_ms(kDragSettleMs);
    devices.state.remaining_ms -= kDragBlockedMs;
    devices.stop_window.show();
}

void Pauza(Pacing& pacing, int seconds) {
    for (int slice = 0; slice < seconds * 10; ++slice) {
        pacing.sleep_ms(100);
        pacing.process_events();
    }
}

}  // namespace loxera::capture
