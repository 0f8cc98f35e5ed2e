#pragma once

#include <vector>

#include "image/bitmap.h"

#include "layout/page_grid.h"

namespace loxera {

class RowReader;

// What the preview shows: the map reduced to at most kPreviewLongestSide on its longest side
// (`scale` times the map's size; the map itself when it is small enough), and the map's size.
struct PreviewPicture {
    Bitmap picture;
    int map_width = 0;
    int map_height = 0;
    double scale = 1;
};

// Where the export shows the cut while it asks for confirmation. The window implements it; the
// command line and the tests have none or record.
class GridPreview {
public:
    virtual ~GridPreview() = default;
    // Shows the picture with the grid lines over it.
    virtual void show_grid(const PreviewPicture& picture, const PageGrid& grid) = 0;
    virtual void hide_preview() = 0;
};

// The preview never holds a picture larger than this on its longest side: a larger map is drawn
// on a scaled copy, so the preview never needs a second full-size copy of the map.
inline constexpr int kPreviewLongestSide = 2048;
// Width of the grid lines on a full-size picture, pixels.
inline constexpr double kPreviewPenWidth = 10;

// Scale of the preview picture against the map: 1 up to kPreviewLongestSide, less above it.
double preview_scale(int map_width, int map_height);

// The map shrunk by `scale` (at most 1) to round(size x scale) pixels, at least 1 on each side
// (an empty map gives an empty picture): every picture pixel is the mean of the map pixels that
// fall on it. It reads the map's rows once from the top and holds nothing of full size besides
// the result, so a large map is never held whole.
Bitmap scaled_preview_picture(RowReader& map, double scale);

// The preview picture of a map of the given size read from `map` (none: an empty map).
PreviewPicture make_preview_picture(RowReader* map, int map_width, int map_height);

struct PreviewLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const PreviewLine&, const PreviewLine&) = default;
};

// The grid lines on a picture `scale` times the map's size: per page row, the left edge of every
// page window from the row's top down to the map's bottom, then the row's top edge across the
// whole map. The map's own left and top edges are among them.
std::vector<PreviewLine> preview_lines(const PageGrid& grid, int map_width, int map_height,
                                       double scale);

// The line width that matches the full-size width of 10 pixels on the scaled picture, at least 1.
double preview_pen_width(double scale);

}  // namespace loxera
