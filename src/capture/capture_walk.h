#pragma once

#include <string>

#include "tiles/tile_files.h"

namespace loxera::capture {

// The capture area in screen pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A map drag from the press point to the release point, in screen pixels.
struct Drag {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const Drag&, const Drag&) = default;
};

// "col-" + column + "_row" + row + ".png": the names the merge reads the tiles by.
using loxera::tile_file_name;

// The estimate of a run in whole seconds, (N x M - 1) x (2 x T + 1): per drag, the two interval
// waits around it and one second for the drag itself. Computed wide so that callers can reject
// what the 32-bit countdown cannot hold.
long long time_estimate_seconds(long long rows, long long cols, long long interval_s);

// A run's length as the start box shows it: "2:05", and "1:02:05" from an hour up.
std::string duration_text(long long seconds);

// "7/25": the number of the tile being captured in visiting order, a slash and the total.
std::string progress_text(int column, int visit, int rows, int cols);
long long progress_counter(int column, int visit, int rows);

// The drag that brings the next tile of the same column under the area. With a band, the release
// point moves in by it, so that the two tiles share that many rows.
Drag next_row_drag(Direction direction, int column, const Area& area, int band = 0);
// The drag that brings the first tile of the next column under the area; with a band the tiles
// share that many columns.
Drag next_column_drag(Direction direction, const Area& area, int band = 0);

}  // namespace loxera::capture
