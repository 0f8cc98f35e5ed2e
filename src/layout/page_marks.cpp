#include "layout/page_marks.h"

#include "base/ini_file.h"
#include "base/rounding.h"
#include "layout/page_settings.h"
#include "pdf/gdi/metafile_canvas.h"

namespace loxera {

namespace {
constexpr pdf::gdi::ColourRef kBoxColour = pdf::gdi::rgb(235, 235, 235);
constexpr int kBoxFontPoints = 15;
// The two lines of the bar stand this many page-canvas units apart.
constexpr int kBarLineGap = 2;

std::int32_t canvas_units(long long value) {
    return static_cast<std::int32_t>(value);
}
}  // namespace

PageLabelBoxes read_page_label_boxes(const IniFile& file) {
    return {read_box(file, kNumberLeftSection),
            read_box(file, kNumberRightSection),
            read_box(file, kLeftSection),
            read_box(file, kRightSection),
            read_box(file, kTopSection),
            read_box(file, kBottomSection),
            read_label_size(file)};
}

void draw_label_box(pdf::gdi::MetaFileCanvas& surface, const BoxPosition& box, const BoxSize& size,
                    int number, RoundingRule rule) {
    const auto a = canvas_units(cm_to_pixels(box.left, rule));
    const auto b = canvas_units(cm_to_pixels(box.top, rule));
    const auto h = canvas_units(cm_to_pixels(size.height, rule));
    const auto w = canvas_units(cm_to_pixels(size.width, rule));
    surface.set_brush_colour(kBoxColour);
    surface.set_font_size(kBoxFontPoints);
    surface.text_rect({a, b, a + w, b + h}, a, b, std::to_string(number));
}

void draw_scale_bar(pdf::gdi::MetaFileCanvas& surface, const ScaleBarValues& values,
                    std::string_view distance_text, const PageSize& page, const Margins& margins,
                    long long row_shift, RoundingRule rule) {
    const auto x0 = canvas_units(cm_to_pixels(margins.left, rule));
    const auto yb = canvas_units(cm_to_pixels(page.height - margins.bottom, rule) -
                                 points_to_pixels(static_cast<double>(row_shift), rule));
    const auto x1 = canvas_units(x0 + round_whole(values.bar_length, rule));
    surface.text_out(x0, yb, std::string(distance_text) + values.unit);
    surface.move_to(x0, yb);
    surface.line_to(x1, yb);
    surface.move_to(x0, yb - kBarLineGap);
    surface.line_to(x1, yb - kBarLineGap);
}

}  // namespace loxera
