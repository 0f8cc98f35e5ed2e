#include "capture/stop_place.h"

#include <algorithm>

namespace loxera::capture {

namespace {

bool overlaps(const Area& area, int left, int top) {
    return left < area.x + area.width && area.x < left + kStopWindowWidth &&
           top < area.y + area.height && area.y < top + kStopWindowHeight;
}

}  // namespace

StopPlace stop_window_place(const Area& area, ScreenSize screen) {
    const int right = std::max(0, screen.width - kStopWindowWidth);
    const int bottom = std::max(0, screen.height - kStopWindowHeight);
    const StopPlace corners[] = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    for (const StopPlace& corner : corners) {
        if (!overlaps(area, corner.left, corner.top)) {
            return corner;
        }
    }
    const int area_right = std::min(area.x + area.width, screen.width);
    const int area_bottom = std::min(area.y + area.height, screen.height);
    return {std::max(0, area_right - kStopWindowWidth), std::max(0, area_bottom - kStopWindowHeight),
            true};
}

}  // namespace loxera::capture
