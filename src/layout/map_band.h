#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/row_reader.h"
#include "layout/page_grid.h"

namespace loxera {

// The rows of the map that one row of pages needs, read downwards from the map file: the band
// moves down the map row of pages by row of pages, keeping the rows that the next band shares
// with the last (the overlap), skipping those that no band needs (a negative overlap) and
// releasing the rest. Only the band is ever held.
class MapBand {
public:
    // `map`: the map's rows, none read yet. The band does not own it.
    explicit MapBand(RowReader& map);

    int map_width() const { return map_.width(); }
    int map_height() const { return map_.height(); }

    // Holds the map rows top .. top + height - 1 that lie on the map. `top` never moves up.
    void hold(int top, int height);

    // The page image of a window within the rows held: the window's pixels of the map on white,
    // the parts outside the map left white.
    Bitmap page_image(const PageWindow& window) const;

private:
    RowReader& map_;
    int first_ = 0;  // map row of rows_.front()
    std::deque<std::vector<std::uint8_t>> rows_;
    std::vector<std::uint8_t> skipped_;
};

}  // namespace loxera
