#include "capture/capture_walk.h"

namespace loxera::capture {

long long time_estimate_seconds(long long rows, long long cols, long long interval_s) {
    return (rows * cols - 1) * (2 * interval_s + 1);
}

long long progress_counter(int column, int visit, int rows) {
    return static_cast<long long>(column - 1) * rows + visit;
}

std::string duration_text(long long seconds) {
    const auto two_digits = [](long long value) {
        return (value < 10 ? "0" : "") + std::to_string(value);
    };
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    const std::string tail = two_digits(seconds % 60);
    if (hours == 0) {
        return std::to_string(minutes) + ":" + tail;
    }
    return std::to_string(hours) + ":" + two_digits(minutes) + ":" + tail;
}

std::string progress_text(int column, int visit, int rows, int cols) {
    return std::to_string(progress_counter(column, visit, rows)) + "/" +
           std::to_string(static_cast<long long>(rows) * cols);
}

Drag next_row_drag(Direction direction, int column, const Area& area, int band) {
    // Dragging the content down by one tile height shows what lies above the area.
    const Drag down{area.x, area.y, area.x, area.y + area.height - band};
    const Drag up{area.x, area.y + area.height, area.x, area.y + band};
    const bool odd = column % 2 == 1;
    if (direction == Direction::UpLeft) {
        return odd ? down : up;
    }
    return odd ? up : down;
}

Drag next_column_drag(Direction direction, const Area& area, int band) {
    if (direction == Direction::UpLeft) {
        return {area.x, area.y, area.x + area.width - band, area.y};
    }
    return {area.x + area.width, area.y, area.x + band, area.y};
}

}  // namespace loxera::capture
