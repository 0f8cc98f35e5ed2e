#include "layout/page_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/number_format.h"
#include "base/rounding.h"

namespace loxera {

long long cm_to_points(double cm, RoundingRule rule) {
    return round_whole(cm * kPointsPerCm, rule);
}

long long cm_to_pixels(double cm, RoundingRule rule) {
    return round_whole(cm * kCanvasUnitsPerCm, rule);
}

long long points_to_pixels(double points, RoundingRule rule) {
    return round_whole(points * kCanvasUnitsPerCm / kPointsPerCm, rule);
}

Orientation orientation_of_item(int item_index) {
    return item_index == 0 ? Orientation::Portrait : Orientation::Landscape;
}

int item_of(Orientation orientation) {
    return orientation == Orientation::Portrait ? 0 : 1;
}

PageSize page_size_for_orientation(Orientation orientation) {
    return orientation == Orientation::Portrait ? PageSize{21, 29.7} : PageSize{29.7, 21};
}

namespace {

std::string number(double value) {
    return format_general(value, '.');
}

// One axis of the cut: the page size and the margins across it, and its names and messages.
struct Axis {
    const char* extent;               // "width" or "height"
    const char* pages;                // "columns" or "rows"
    int no_printable_message;         // the margins leave nothing of the extent
    int overlap_not_smaller_message;  // the overlap is not smaller than the printable extent
    int too_many_pages_message;       // more than kMaxGridEntries columns or rows
    double page_cm;
    double margin_a_cm;
    double margin_b_cm;
};

[[noreturn]] void refuse(int id, const std::string& english, std::vector<std::string> values = {},
                         InputField field = InputField::None) {
    throw about(field, GridRefused(id, english, std::move(values)));
}

// Lengths in centimetres beyond this are nonsense and would overflow the whole-number conversions.
constexpr double kLargestCm = 1e6;
// Map pixel lengths beyond this do not fit the 32-bit tables.
constexpr double kLargestPx = std::numeric_limits<int>::max();

// `at_least_zero`: a negative value is out of range too (a margin would push the image off the
// page).
void check_cm(double value, const char* what, int id, bool at_least_zero = false,
              InputField field = InputField::None) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestCm || (at_least_zero && value < 0)) {
        refuse(id, std::string("The ") + what + " of " + number(value) + " cm is out of range.",
               {number(value)}, field);
    }
}

int to_table_int(long long value, const Axis& axis) {
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        refuse(msg::kPageWindowsTooLarge,
               std::string("The page windows are too large for the map: a page ") + axis.extent +
                   " exceeds the largest image size. Lower the ratio.");
    }
    return static_cast<int>(value);
}

// A length in centimetres as map pixels, by the conversion the settings ask for.
double cm_to_map_px(double cm, const GridSettings& settings, RoundingRule rule) {
    const double points =
        settings.whole_points ? static_cast<double>(cm_to_points(cm, rule)) : cm * kPointsPerCm;
    return points * settings.ratio;
}

// Printable size in map pixels, after checking that the cut along this axis can advance.
double printable_px(const Axis& axis, const GridSettings& settings, RoundingRule rule,
                    double overlap_px) {
    const double printable_cm = axis.page_cm - (axis.margin_a_cm + axis.margin_b_cm);
    const double px = cm_to_map_px(printable_cm, settings, rule);
    if (!(px > 0)) {
        refuse(axis.no_printable_message,
               "The margins (" + number(axis.margin_a_cm) + " cm and " + number(axis.margin_b_cm) +
                   " cm) leave no printable " + axis.extent + " on a page " + number(axis.page_cm) +
                   " cm " + axis.extent + ".",
               {number(axis.margin_a_cm), number(axis.margin_b_cm), number(axis.page_cm)});
    }
    if (!(px > overlap_px)) {
        refuse(axis.overlap_not_smaller_message,
               "The overlap is not smaller than the printable " + std::string(axis.extent) +
                   " of a page (" + number(px) + " map pixels against an overlap of " +
                   number(overlap_px) + "). Lower the overlap.",
               {number(px), number(overlap_px)});
    }
    if (px > kLargestPx) {
        refuse(msg::kPageWindowsTooLarge,
               std::string("The page windows are too large for the map: the printable ") +
                   axis.extent + " is " + number(px) + " map pixels. Lower the ratio.");
    }
    return px;
}

// The column table (or the row table) of a map `map_size` pixels long.
std::vector<GridSpan> build_spans(int map_size, double page_px, double overlap_px, const Axis& axis,
                                  RoundingRule rule) {
    std::vector<GridSpan> spans;
    long long done = 0;  // where the previous window ends without its overlap
    while (done < map_size) {
        if (static_cast<int>(spans.size()) == kMaxGridEntries) {
            refuse(axis.too_many_pages_message,
                   "The map needs more than " + std::to_string(kMaxGridEntries) + " page " +
                       axis.pages + " at these settings. Raise the ratio or lower the overlap.",
                   {std::to_string(kMaxGridEntries)});
        }
        long long start = round_whole(static_cast<double>(done) - overlap_px, rule);
        if (start < 0) {
            start = 0;
        }
        if (start >= map_size) {
            break;  // the gap of a negative overlap reaches past the map's end
        }
        long long size = round_whole(page_px, rule);
        if (map_size < done + size) {
            size = round_whole(static_cast<double>(map_size - done) + overlap_px, rule);
            if (size <= 0) {
                break;  // what is left of the map lies in the gap
            }
        }
        spans.push_back({to_table_int(start, axis), to_table_int(size, axis)});
        done = round_whole(static_cast<double>(start) + page_px, rule);
    }
    return spans;
}

// Map pixels along one axis that no span covers. The spans start in increasing order.
int uncovered(const std::vector<GridSpan>& spans, int map_size) {
    long long left_out = 0;
    long long covered_to = 0;
    for (const GridSpan& span : spans) {
        left_out += std::max(0LL, std::min<long long>(span.start, map_size) - covered_to);
        covered_to = std::max(covered_to, static_cast<long long>(span.start) + span.size);
    }
    left_out += std::max(0LL, map_size - covered_to);
    return static_cast<int>(left_out);
}

}  // namespace

PageGrid::PageGrid(int map_width, int map_height, const GridSettings& settings, RoundingRule rule)
    : settings_(settings), rule_(rule), map_width_(map_width), map_height_(map_height) {
    if (!(settings.ratio > 0) || !std::isfinite(settings.ratio)) {
        refuse(msg::kRatioRefused,
               "The ratio must be a number greater than 0, not " + number(settings.ratio) + ".",
               {number(settings.ratio)}, InputField::Ratio);
    }
    check_cm(settings.overlap_cm, "overlap", msg::kOverlapCmRefused, false, InputField::Overlap);
    check_cm(settings.margins.top, "top margin", msg::kMarginCmRefused, true);
    check_cm(settings.margins.bottom, "bottom margin", msg::kMarginCmRefused, true);
    check_cm(settings.margins.left, "left margin", msg::kMarginCmRefused, true);
    check_cm(settings.margins.right, "right margin", msg::kMarginCmRefused, true);
    overlap_px_ = cm_to_map_px(settings.overlap_cm, settings, rule);
    if (std::fabs(overlap_px_) > kLargestPx) {
        refuse(msg::kOverlapPxRefused,
               "The overlap of " + number(overlap_px_) +
                   " map pixels is too large. Lower the overlap or the ratio.",
               {number(overlap_px_)}, InputField::Overlap);
    }
    const Axis across{"width",
                      "columns",
                      msg::kNoPrintableWidth,
                      msg::kOverlapNotSmallerThanWidth,
                      msg::kTooManyPageColumns,
                      settings.page.width,
                      settings.margins.left,
                      settings.margins.right};
    const Axis down{"height",
                    "rows",
                    msg::kNoPrintableHeight,
                    msg::kOverlapNotSmallerThanHeight,
                    msg::kTooManyPageRows,
                    settings.page.height,
                    settings.margins.top,
                    settings.margins.bottom};
    width_px_ = printable_px(across, settings, rule, overlap_px_);
    height_px_ = printable_px(down, settings, rule, overlap_px_);
    columns_ = build_spans(map_width, width_px_, overlap_px_, across, rule);
    rows_ = build_spans(map_height, height_px_, overlap_px_, down, rule);
    if (map_width > 0 && map_height > 0 && (columns_.empty() || rows_.empty())) {
        refuse(msg::kMapInTheGaps,
               "With an overlap of " + number(settings.overlap_cm) +
                   " cm no part of the map lies on a page: the gaps between the pages are wider "
                   "than the map. Raise the overlap.",
               {number(settings.overlap_cm)}, InputField::Overlap);
    }
}

int PageGrid::left_out_columns() const {
    return uncovered(columns_, map_width_);
}

int PageGrid::left_out_rows() const {
    return uncovered(rows_, map_height_);
}

PageWindow PageGrid::window(int row, int column) const {
    const GridSpan& c = columns_.at(static_cast<std::size_t>(column));
    const GridSpan& r = rows_.at(static_cast<std::size_t>(row));
    return {c.start, r.start, c.size, r.size};
}

Neighbours PageGrid::neighbours(int row, int column) const {
    const int n = page_number(row, column);
    Neighbours result;
    if (column > 0) {
        result.left = n - 1;
    }
    if (column < column_count() - 1) {
        result.right = n + 1;
    }
    if (row > 0) {
        result.above = n - column_count();
    }
    if (row < row_count() - 1) {
        result.below = n + column_count();
    }
    return result;
}

long long PageGrid::row_shift(int row) const {
    const int height = rows_.at(static_cast<std::size_t>(row)).size;
    return round_whole((height_px_ - height) / settings_.ratio, rule_);
}

Placement PageGrid::placement(int row, int column) const {
    const PageWindow w = window(row, column);
    Placement p;
    p.x = static_cast<float>(cm_to_points(settings_.margins.left, rule_));
    p.y = static_cast<float>(cm_to_points(settings_.margins.bottom, rule_) + row_shift(row));
    p.width = static_cast<float>(round_whole(w.width / settings_.ratio, rule_));
    p.height = static_cast<float>(round_whole(w.height / settings_.ratio, rule_));
    return p;
}

}  // namespace loxera
