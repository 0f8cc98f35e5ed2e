#include "layout/map_band.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace loxera {

MapBand::MapBand(RowReader& map) : map_(map) {}

void MapBand::hold(int top, int height) {
    if (top < first_) {
        throw std::logic_error("MapBand::hold: a band cannot move up");
    }
    const int bottom = std::min(map_height(), top + std::max(0, height));
    while (!rows_.empty() && first_ < top) {
        rows_.pop_front();
        ++first_;
    }
    if (rows_.empty()) {
        first_ = std::max(first_, std::min(top, map_height()));
        skipped_.resize(map_.row_bytes());
        while (map_.next_row() < first_) {
            map_.read_row(skipped_.data());
        }
    }
    while (first_ + static_cast<int>(rows_.size()) < bottom) {
        std::vector<std::uint8_t> row(map_.row_bytes());
        map_.read_row(row.data());
        rows_.push_back(std::move(row));
    }
}

Bitmap MapBand::page_image(const PageWindow& window) const {
    Bitmap page(window.width, window.height);
    const int columns = std::min(window.width, map_width() - window.x);
    if (columns <= 0) {
        return page;
    }
    for (int y = 0; y < window.height; ++y) {
        const int map_y = window.y + y;
        if (map_y >= map_height()) {
            break;
        }
        const int index = map_y - first_;
        if (index < 0 || index >= static_cast<int>(rows_.size())) {
            throw std::logic_error("MapBand::page_image: the window reaches past the band");
        }
        std::memcpy(
            page.row(y),
            rows_[static_cast<std::size_t>(index)].data() + static_cast<std::size_t>(window.x) * 3,
            static_cast<std::size_t>(columns) * 3);
    }
    return page;
}

}  // namespace loxera
