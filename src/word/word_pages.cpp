#include "word/word_pages.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "base/number_format.h"
#include "base/rounding.h"
#include "image/bmp.h"
#include "layout/resolution_stamp.h"
#include "layout/scale_bar.h"
#include "pdf/gdi/metafile_canvas.h"
#include "platform/fonts/font_system.h"
#include "platform/fonts/utf16.h"

namespace loxera {

namespace {

constexpr double kA4PortraitWidthCm = 21.0;
constexpr double kA4PortraitHeightCm = 29.7;

int typed_whole(std::string_view text) {
    if (const auto value = parse_int(text)) {
        return *value;
    }
    throw std::runtime_error("'" + std::string(text) + "' is not a valid integer value");
}

void fill_white(Bitmap& page, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, page.width());
    y1 = std::min(y1, page.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            page.set_pixel(x, y, Rgb{255, 255, 255});
        }
    }
}

void fill_black(Bitmap& page, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, page.width());
    y1 = std::min(y1, page.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            page.set_pixel(x, y, Rgb{0, 0, 0});
        }
    }
}

// Black text on an opaque white cell, the drawing surface's default text mode; (x, y) is the
// top-left corner of the text cell.
void draw_text(Bitmap& page, int x, int y, const std::string& text,
               const platform::RealizedFont& font) {
    const platform::TextMetrics& metrics = font.text_metrics();
    const int baseline = y + metrics.ascent;
    int pen = x;
    for (const char16_t unit : platform::utf8_to_utf16(text)) {
        const platform::GlyphImage glyph = font.render(unit);
        fill_white(page, pen, y, pen + glyph.advance, y + metrics.height);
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

WordInputs read_word_inputs(const WordExportRequest& request) {
    return {typed_real(request.margin), typed_real(request.ratio), typed_whole(request.overlap)};
}

GridSettings word_grid_settings(const WordInputs& inputs) {
    GridSettings settings;
    settings.page = {kA4PortraitWidthCm, kA4PortraitHeightCm};
    settings.margins = {inputs.margin_cm, inputs.margin_cm, inputs.margin_cm, inputs.margin_cm};
    settings.ratio = inputs.ratio;
    settings.overlap_cm = inputs.overlap_cm;
    settings.whole_points = false;
    return settings;
}

int word_page_resolution(double ratio) {
    const long long dpi = round_whole(72 * ratio);
    if (dpi < 1 || dpi > 1000000) {
        throw GridRefused("The ratio " + format_general(ratio, '.') +
                          " gives no usable page resolution.");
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

void cut_page_window(Bitmap& page, const Bitmap& rows, int first_row, int map_height,
                     const PageWindow& window) {
    if (page.width() != window.width || page.height() != window.height) {
        page = Bitmap(window.width, window.height);
    } else {
        std::memset(page.data(), 0xFF, page.row_bytes() * static_cast<std::size_t>(page.height()));
    }
    const int columns = std::min(window.width, rows.width() - window.x);
    const int last_row = std::min(window.y + window.height, map_height);
    for (int y = std::max(window.y, 0); columns > 0 && y < last_row; ++y) {
        const int band_row = y - first_row;
        if (band_row < 0 || band_row >= rows.height()) {
            throw std::logic_error("a page window needs map rows the band does not hold");
        }
        std::uint8_t* target = page.row(y - window.y);
        if (rows.format() == Bitmap::Format::Rgb24) {
            std::memcpy(target, rows.row(band_row) + static_cast<std::size_t>(window.x) * 3,
                        static_cast<std::size_t>(columns) * 3);
            continue;
        }
        for (int x = 0; x < columns; ++x) {
            page.set_pixel(x, y - window.y, rows.pixel(window.x + x, band_row));
        }
    }
}

void draw_word_scale_bar(Bitmap& page, double length, const std::string& text,
                         const platform::RealizedFont& font) {
    const int h = page.height();
    const int left = 10;
    const int right = static_cast<int>(round_whole(length)) + 10;
    const int top = h - 40;
    const int bottom = h - 35;
    // Rectangle (left, top)-(right, bottom), right and bottom edges excluded, white inside, its
    // 2-pixel outline centred on the edges.
    fill_white(page, left, top, right, bottom);
    fill_black(page, left - 1, top - 1, right + 1, top + 1);
    fill_black(page, left - 1, bottom - 2, right + 1, bottom);
    fill_black(page, left - 1, top - 1, left + 1, bottom);
    fill_black(page, right - 2, top - 1, right, bottom);
    // The line from (left, top) to (right, top), its end point excluded.
    fill_black(page, left, top - 1, right, top + 1);
    draw_text(page, left, h - 55, text, font);
}

struct WordPages::Fonts {
    platform::FontSystem system;
    std::unique_ptr<platform::RealizedFont> face;
};

WordPages::WordPages(const WordExportRequest& request)
    : request_(request),
      map_((load_export_map(request.map_path))),
      inputs_((set_rounding_rule(RoundingRule::Upward), read_word_inputs(request))),
      grid_(map_.width(), map_.height(), word_grid_settings(inputs_)) {
    word_page_resolution(inputs_.ratio);
}

WordPages::~WordPages() = default;

const platform::RealizedFont& WordPages::font() {
    if (fonts_ == nullptr) {
        fonts_ = std::make_unique<Fonts>();
        platform::LogicalFont logical;
        logical.height = pdf::gdi::MetaFileCanvas::kDefaultFontHeight;
        logical.set_face_name(platform::utf8_to_utf16(pdf::gdi::MetaFileCanvas::kDefaultFace));
        fonts_->face = fonts_->system.realize(logical);
    }
    return *fonts_->face;
}

std::string WordPages::make_page_image_file(int row, int column, UserInterface& ui) {
    cut_page_window(page_, map_, 0, map_.height(), grid_.window(row, column));
    stamp_resolution(page_, word_page_resolution(inputs_.ratio), ui);
    const ScaleBarInput& bar = request_.scale_bar;
    if (bar.show) {
        const double distance = typed_real(bar.distance);
        draw_word_scale_bar(
            page_, bar.panel_width * inputs_.ratio,
            word_scale_bar_text(inputs_.ratio, distance, bar.unit, request_.decimal_separator),
            font());
    }
    const std::string path = request_.data_folder + page_image_file_name(column, row);
    write_bmp(path, page_);
    return path;
}

void WordPages::delete_page_image_file(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace loxera
