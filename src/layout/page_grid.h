#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "base/units.h"
#include "base/user_error.h"

namespace loxera {

// Unit conversions of the exports. Each rounds by the given rule, the run's (base/rounding.h);
// during and after an export that is upward.
//   centimetres -> PDF points (1/72 inch)
long long cm_to_points(double cm, RoundingRule rule);
//   centimetres -> page-canvas units, the unit the exports assume on a page's drawing surface
long long cm_to_pixels(double cm, RoundingRule rule);
//   PDF points -> page-canvas units
long long points_to_pixels(double points, RoundingRule rule);

inline constexpr double kCanvasUnitsPerCm = 37.72028521333;
// Room in each of the column and row tables.
inline constexpr int kMaxGridEntries = 501;

// A4 in centimetres, width x height.
struct PageSize {
    double width = 0;
    double height = 0;
};

enum class Orientation { Portrait, Landscape };

// The orientation of an item of the settings window's radio group, as pdf.ini stores it too: 0 is
// portrait, anything else (nothing selected, -1, included) is landscape.
Orientation orientation_of_item(int item_index);
// The radio group's item of the orientation: 0 portrait, 1 landscape.
int item_of(Orientation orientation);

// A4 in the orientation.
PageSize page_size_for_orientation(Orientation orientation);

// Page margins in centimetres.
struct Margins {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// What the cut depends on besides the map.
struct GridSettings {
    PageSize page;
    Margins margins;
    double ratio = 2;       // map pixels per PDF point
    double overlap_cm = 1;  // overlap of neighbouring page windows
    // How centimetres become map pixels: through whole points, cm_to_points(x) x ratio (the PDF
    // export), or directly, x x 28.3464 x ratio unrounded (the Word export).
    bool whole_points = true;
};

// Settings under which no sound grid can be built: the cut would not advance, or it would need
// more than kMaxGridEntries columns or rows. The message names the cause for the user.
class GridRefused : public UserError {
public:
    using UserError::UserError;
};

// One entry of the column table (start = left edge x, size = width w) or of the row table
// (start = top edge y, size = height h), in map pixels.
struct GridSpan {
    int start = 0;
    int size = 0;
    friend bool operator==(const GridSpan&, const GridSpan&) = default;
};

// Rectangle of the merged map shown by one map page, in map pixels. Parts of it may lie outside
// the map; those are white on the page.
struct PageWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PageWindow&, const PageWindow&) = default;
};

// Where a page image goes on its PDF page, in points, origin at the bottom-left page corner.
struct Placement {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Numbers of the map pages around one page; 0 where there is none.
struct Neighbours {
    int left = 0;
    int right = 0;
    int above = 0;
    int below = 0;
};

// The cut of a merged map into page windows. Map pages are numbered from 1 row by row:
// n = row * columns + column + 1.
class PageGrid {
public:
    // Builds the column and row tables under `rule`, which every later rounding of the grid
    // (row shifts, placements) keeps. Throws GridRefused
    // for settings under which the cut cannot advance or needs more than kMaxGridEntries
    // columns or rows, for a negative margin, and for a negative overlap whose gaps leave the
    // whole map out. A map of 0 x 0 pixels gives no pages.
    //
    // A negative overlap leaves gaps: each window starts that many map pixels after the previous
    // one ends (the first one that far from the map's left or top edge), and the map's pixels in
    // a gap are on no page. The cut ends where a window would start past the map's end.
    PageGrid(int map_width, int map_height, const GridSettings& settings, RoundingRule rule);

    const std::vector<GridSpan>& columns() const { return columns_; }
    const std::vector<GridSpan>& rows() const { return rows_; }
    int column_count() const { return static_cast<int>(columns_.size()); }
    int row_count() const { return static_cast<int>(rows_.size()); }
    int page_count() const { return column_count() * row_count(); }

    // Printable size and overlap in map pixels, unrounded.
    double printable_width_px() const { return width_px_; }
    double printable_height_px() const { return height_px_; }
    double overlap_px() const { return overlap_px_; }

    // Columns (rows) of map pixels that lie in no page window: the gaps of a negative overlap.
    // 0 when the windows touch or overlap.
    int left_out_columns() const;
    int left_out_rows() const;

    int page_number(int row, int column) const { return row * column_count() + column + 1; }
    PageWindow window(int row, int column) const;
    Neighbours neighbours(int row, int column) const;
    // Shift s_r of a row's image below the top of the printable area, in points.
    long long row_shift(int row) const;
    Placement placement(int row, int column) const;

private:
    GridSettings settings_;
    RoundingRule rule_;
    int map_width_;
    int map_height_;
    double width_px_;
    double height_px_;
    double overlap_px_;
    std::vector<GridSpan> columns_;
    std::vector<GridSpan> rows_;
};

}  // namespace loxera
