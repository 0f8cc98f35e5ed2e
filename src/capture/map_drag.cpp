#include "capture/map_drag.h"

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
    devices.mouse.mouse_event(flags, normalised_coordinate(x, size.width),
                              normalised_coordinate(y, size.height));
}

}  // namespace

long normalised_coordinate(int pixel, int screen_extent) {
    return static_cast<long>(round_whole(pixel * (kNormalisedRange / screen_extent)));
}

void DragMap(DragDevices& devices, int x1, int y1, int x2, int y2) {
    send(devices, kMouseAbsolute | kMouseMove | kMouseLeftDown, x1, y1);
    devices.pacing.sleep_ms(10);
    send(devices, kMouseAbsolute | kMouseMove, x1 + sign_towards(x1, x2),
         y1 + sign_towards(y1, y2));
    devices.pacing.sleep_ms(10);
    send(devices, kMouseAbsolute | kMouseMove, x1, y1);
    devices.pacing.sleep_ms(300);
    send(devices, kMouseAbsolute | kMouseMove, x2, y2);
    devices.pacing.sleep_ms(600);
    send(devices, kMouseAbsolute | kMouseLeftUp, x2, y2);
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
