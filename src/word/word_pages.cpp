#include "word/word_pages.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "base/message_ids.h"
#include "base/number_format.h"
#include "base/os.h"
#include "base/rounding.h"
#include "base/user_error.h"
#include "image/bmp.h"
#include "image/image_file.h"
#include "layout/resolution_stamp.h"
#include "layout/scale_bar.h"
#include "pdf/fonts/font_system.h"
#include "pdf/fonts/utf16.h"

namespace loxera {

namespace {

constexpr double kA4PortraitWidthCm = 21.0;
constexpr double kA4PortraitHeightCm = 29.7;

// Fills the rectangle x0..x1-1, y0..y1-1, clipped to the page.
void fill(Bitmap& page, int x0, int y0, int x1, int y1, Rgb colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, page.width());
    y1 = std::min(y1, page.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            page.set_pixel(x, y, colour);
        }
    }
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Black text on an opaque white cell, the drawing surface's default text mode; (x, y) is the
// top-left corner of the text cell.
void draw_text(Bitmap& page, int x, int y, const std::string& text,
               const fonts::RealizedFont& font) {
    const fonts::TextMetrics& metrics = font.text_metrics();
    const int baseline = y + metrics.ascent;
    int pen = x;
    for (const char16_t unit : fonts::utf8_to_utf16(text)) {
        const fonts::GlyphImage glyph = font.render(unit);
        fill(page, pen, y, pen + glyph.advance, y + metrics.height, kWhite);
        for (int gy = 0; gy < glyph.rows; ++gy) {
            const int py = baseline - glyph.top + gy;
            for (int gx = 0; gx < glyph.width; ++gx) {
                const int px = pen + glyph.left + gx;
                if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) {
                    continue;
                }
                const int cover = glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx];
                const Rgb under = page.pixel(px, py);
                const auto ink = [cover](std::uint8_t c) {
                    return static_cast<std::uint8_t>(c * (255 - cover) / 255);
                };
                page.set_pixel(px, py, Rgb{ink(under.r), ink(under.g), ink(under.b)});
            }
        }
        pen += glyph.advance;
    }
}

}  // namespace

namespace {

// The scale bar of a page image starts this many pixels from its left edge.
constexpr int kWordBarLeft = 10;

// The one margin of all four sides, `shown` as the message quotes it: 0 cm or more, and less than
// half the width of the A4 page (its shorter side), so that something is left to print.
void check_word_margin(double margin_cm, const std::string& shown) {
    if (margin_cm < 0) {
        throw about(
            InputField::WordMargin,
            GridRefused(msg::kNegativeWordMargin,
                        "The field \"Word margin\" must be 0 cm or more; it holds " + shown + ".",
                        {shown}));
    }
    if (!(kA4PortraitWidthCm - 2 * margin_cm > 0)) {
        const std::string margin = format_general(margin_cm, '.');
        const std::string page = format_general(kA4PortraitWidthCm, '.');
        throw about(InputField::WordMargin,
                    GridRefused(msg::kNoPrintableWidth,
                                "The margins (" + margin + " cm and " + margin +
                                    " cm) leave no printable width on a page " + page + " cm wide.",
                                {margin, margin, page}));
    }
}

// The scale bar's values that can be judged before any page is made: a distance that is a number
// must be greater than 0 (one that is no number is the page's conversion error), the bar must end
// within the printable width of a page image, and the page font must draw the unit.
void check_word_scale_bar(const ScaleBarInput& bar, const WordInputs& inputs) {
    if (!bar.show) {
        return;
    }
    if (bar.distance.holds_value()) {
        scale_bar_distance(bar.distance);
    }
    if (inputs.ratio > 0 && std::isfinite(inputs.ratio)) {  // else the grid refuses the ratio
        const double printable_cm = kA4PortraitWidthCm - 2 * inputs.margin_cm;
        const double printable_px = printable_cm * kPointsPerCm * inputs.ratio;
        check_scale_bar_fits(bar.panel_width, printable_cm, [&](int width) {
            return width * inputs.ratio + kWordBarLeft <= printable_px;
        });
    }
    check_unit_drawable(bar.unit);
}

}  // namespace

WordInputs read_word_inputs(const WordExportRequest& request) {
    const WordInputs inputs{request.margin.value(), request.ratio.value(), request.overlap.value()};
    check_word_margin(inputs.margin_cm, request.margin.typed());
    check_word_scale_bar(request.scale_bar, inputs);
    return inputs;
}

FieldValue<int> typed_whole_overlap(std::string_view text) {
    std::string typed(text);
    if (const auto value = parse_int(text)) {
        return {*value, std::move(typed)};
    }
    const UserError error = about(
        InputField::Overlap,
        UserError(msg::kOverlapNotWhole,
                  "The field \"Overlap (cm)\" must hold a whole number for Word; it holds \"" +
                      typed + "\".",
                  {typed}));
    return FieldValue<int>::refused(std::move(typed), std::move(error));
}

GridSettings word_grid_settings(const WordInputs& inputs) {
    check_word_margin(inputs.margin_cm, format_general(inputs.margin_cm, '.'));
    GridSettings settings;
    settings.page = {kA4PortraitWidthCm, kA4PortraitHeightCm};
    settings.margins = {inputs.margin_cm, inputs.margin_cm, inputs.margin_cm, inputs.margin_cm};
    settings.ratio = inputs.ratio;
    settings.overlap_cm = inputs.overlap_cm;
    settings.whole_points = false;
    return settings;
}

int word_page_resolution(double ratio, RoundingRule rule) {
    const long long dpi = round_whole(72 * ratio, rule);
    if (dpi < 1 || dpi > 1000000) {
        const std::string text = format_general(ratio, '.');
        throw about(InputField::Ratio,
                    GridRefused(msg::kNoPageResolution,
                                "The ratio " + text + " gives no usable page resolution.", {text}));
    }
    return static_cast<int>(dpi);
}

std::string page_image_file_name(int column, int row) {
    return "neco_c" + std::to_string(column) + "_r" + std::to_string(row) + ".jpg";
}

std::string word_scale_bar_text(double ratio, double distance, const std::string& unit,
                                char decimal_separator) {
    return "= " + format_general(ratio * distance, decimal_separator) + unit;
}

void draw_word_scale_bar(Bitmap& page, double length, const std::string& text,
                         const fonts::RealizedFont& font, RoundingRule rule) {
    const int h = page.height();
    const int left = 10;
    const int right = static_cast<int>(round_whole(length, rule)) + 10;
    const int top = h - 40;
    const int bottom = h - 35;
    // Rectangle (left, top)-(right, bottom), right and bottom edges excluded, white inside, its
    // 2-pixel outline centred on the edges.
    fill(page, left, top, right, bottom, kWhite);
    fill(page, left - 1, top - 1, right + 1, top + 1, kBlack);
    fill(page, left - 1, bottom - 2, right + 1, bottom, kBlack);
    fill(page, left - 1, top - 1, left + 1, bottom, kBlack);
    fill(page, right - 2, top - 1, right, bottom, kBlack);
    // The line from (left, top) to (right, top), its end point excluded.
    fill(page, left, top - 1, right, top + 1, kBlack);
    draw_text(page, left, h - 55, text, font);
}

namespace {

// Every export rounds upward from its start to the end of the run (base/rounding.h); the rule in
// force from now on.
RoundingRule switched_to_upward(Rounding& rounding) {
    rounding.switch_to_upward();
    return rounding.rule();
}

// The folder of the page images, made once the ratio is known to give the pages a resolution.
ScratchFolder page_image_folder(const WordInputs& inputs, RoundingRule rule,
                                const std::string& data_folder) {
    word_page_resolution(inputs.ratio, rule);  // throws for a ratio that gives none
    return ScratchFolder(os::path_of(data_folder), "word");
}

}  // namespace

struct WordPages::Fonts {
    fonts::FontSystem system;
    std::unique_ptr<fonts::RealizedFont> face;
};

WordPages::WordPages(const WordExportRequest& request, Rounding& rounding)
    : request_(request),
      map_(open_image_rows(os::path_of(request.map_path))),
      band_(*map_),
      rule_(switched_to_upward(rounding)),
      inputs_(read_word_inputs(request)),
      grid_(map_->width(), map_->height(), word_grid_settings(inputs_), rule_),
      work_(page_image_folder(inputs_, rule_, request.data_folder)) {}

WordPages::~WordPages() = default;

const fonts::RealizedFont& WordPages::font() {
    if (fonts_ == nullptr) {
        fonts_ = std::make_unique<Fonts>();
        fonts::LogicalFont logical;
        logical.height = fonts::kDefaultFontHeight;
        logical.set_face_name(fonts::utf8_to_utf16(fonts::kDefaultFace));
        fonts_->face = fonts_->system.realize(logical);
    }
    return *fonts_->face;
}

std::string WordPages::make_page_image_file(int row, int column, UserInterface& ui) {
    const PageWindow row_window = grid_.window(row, 0);
    band_.hold(row_window.y, row_window.height);
    Bitmap page = band_.page_image(grid_.window(row, column));
    stamp_resolution(page, word_page_resolution(inputs_.ratio, rule_), ui, rule_);
    const ScaleBarInput& bar = request_.scale_bar;
    if (bar.show) {
        const double distance = scale_bar_distance(bar.distance);
        draw_word_scale_bar(
            page, bar.panel_width * inputs_.ratio,
            word_scale_bar_text(inputs_.ratio, distance, bar.unit, request_.decimal_separator),
            font(), rule_);
    }
    const std::string path =
        os::utf8_of(work_.path() / os::path_of(page_image_file_name(column, row)));
    if (hand_off_ != nullptr) {
        hand_off_->hand(path, std::move(page));
    } else {
        write_bmp(os::path_of(path), page);
    }
    return path;
}

void WordPages::delete_page_image_file(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(os::path_of(path), ignored);
}

}  // namespace loxera
