#include "layout/grid_preview.h"

#include <algorithm>

namespace loxera {

double preview_scale(int map_width, int map_height) {
    const int longest = std::max(map_width, map_height);
    return longest > kPreviewLongestSide ? static_cast<double>(kPreviewLongestSide) / longest : 1.0;
}

std::vector<PreviewLine> preview_lines(const PageGrid& grid, int map_width, int map_height,
                                       double scale) {
    std::vector<PreviewLine> lines;
    const double bottom = map_height * scale;
    const double right = map_width * scale;
    for (const GridSpan& row : grid.rows()) {
        const double top = row.start * scale;
        for (const GridSpan& column : grid.columns()) {
            const double left = column.start * scale;
            lines.push_back({left, top, left, bottom});
        }
        lines.push_back({0, top, right, top});
    }
    return lines;
}

double preview_pen_width(double scale) {
    return std::max(1.0, kPreviewPenWidth * scale);
}

}  // namespace loxera
