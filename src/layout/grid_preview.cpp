#include "layout/grid_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "image/bitmap.h"
#include "image/row_reader.h"

namespace loxera {

double preview_scale(int map_width, int map_height) {
    const int longest = std::max(map_width, map_height);
    return longest > kPreviewLongestSide ? static_cast<double>(kPreviewLongestSide) / longest : 1.0;
}

Bitmap scaled_preview_picture(RowReader& map, double scale) {
    const auto scaled = [scale](int size) {
        return std::max(1, static_cast<int>(std::lround(size * scale)));
    };
    if (map.width() == 0 || map.height() == 0) {
        return {};
    }
    Bitmap picture(scaled(map.width()), scaled(map.height()));
    const auto picture_width = static_cast<std::size_t>(picture.width());
    // The picture column of every map column; a map column falls on exactly one picture column.
    std::vector<std::size_t> column_of(static_cast<std::size_t>(map.width()));
    std::vector<std::uint64_t> columns_per_pixel(picture_width, 0);
    for (int x = 0; x < map.width(); ++x) {
        const auto column =
            static_cast<std::size_t>(static_cast<long long>(x) * picture.width() / map.width());
        column_of[static_cast<std::size_t>(x)] = column;
        ++columns_per_pixel[column];
    }
    std::vector<std::uint64_t> sums(picture_width * 3);
    std::vector<std::uint8_t> row(map.row_bytes());
    for (int y = 0; y < picture.height(); ++y) {
        const auto last =
            static_cast<int>(static_cast<long long>(y + 1) * map.height() / picture.height());
        const int first = map.next_row();
        std::fill(sums.begin(), sums.end(), 0);
        while (map.next_row() < last) {
            map.read_row(row.data());
            for (int x = 0; x < map.width(); ++x) {
                std::uint64_t* sum = &sums[3 * column_of[static_cast<std::size_t>(x)]];
                sum[0] += row[3 * x];
                sum[1] += row[3 * x + 1];
                sum[2] += row[3 * x + 2];
            }
        }
        const auto rows = static_cast<std::uint64_t>(std::max(1, last - first));
        std::uint8_t* out = picture.row(y);
        for (std::size_t column = 0; column < picture_width; ++column) {
            const std::uint64_t count =
                std::max<std::uint64_t>(1, columns_per_pixel[column] * rows);
            for (std::size_t channel = 0; channel < 3; ++channel) {
                out[3 * column + channel] =
                    static_cast<std::uint8_t>((sums[3 * column + channel] + count / 2) / count);
            }
        }
    }
    return picture;
}

PreviewPicture make_preview_picture(RowReader* map, int map_width, int map_height) {
    PreviewPicture preview;
    preview.map_width = map_width;
    preview.map_height = map_height;
    preview.scale = preview_scale(map_width, map_height);
    if (map != nullptr) {
        preview.picture = scaled_preview_picture(*map, preview.scale);
    }
    return preview;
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
