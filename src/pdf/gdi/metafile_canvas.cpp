#include "pdf/gdi/metafile_canvas.h"

#include <algorithm>
#include <cmath>

#include "base/codepage.h"
#include "pdf/fonts/utf16.h"

namespace loxera::pdf::gdi {
namespace {

constexpr std::uint32_t kStockNullPen = kStockObject | 8;
constexpr RectL kNoRectangle{0, 0, -1, -1};

bool fits_16_bits(std::span<const PointL> points) {
    return std::all_of(points.begin(), points.end(), [](const PointL& p) {
        return p.x >= -32768 && p.x <= 32767 && p.y >= -32768 && p.y <= 32767;
    });
}

RectL points_bounds(std::span<const PointL> points) {
    RectL bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const PointL& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

RectL intersect(const RectL& a, const RectL& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

MetaFileCanvas::MetaFileCanvas(MetaFile& metafile, const fonts::FontSystem& fonts)
    : metafile_(metafile), fonts_(fonts) {
    font_.height = fonts::kDefaultFontHeight;
    font_.weight = 400;
    font_.char_set = 1;  // DEFAULT_CHARSET
    font_.set_face_name(fonts::utf8_to_utf16(fonts::kDefaultFace));
    metafile_.records.clear();
    record(EmrHeader{{metafile_.width, metafile_.height}, 1});
}

MetaFileCanvas::~MetaFileCanvas() {
    std::get<EmrHeader>(metafile_.records.front()).handles = handles_;
    record(EmrEof{});
}

void MetaFileCanvas::set_font_face(std::string_view utf8_face) {
    font_.set_face_name(fonts::utf8_to_utf16(utf8_face));
}

void MetaFileCanvas::set_font_size(int points) {
    // As MulDiv: the quotient rounded half away from zero.
    const double pixels =
        static_cast<double>(points) * fonts::FontSystem::kScreenPixelsPerInch / 72.0;
    font_.height = -static_cast<int>(std::lround(pixels));
}

void MetaFileCanvas::set_font_height(int pixels) {
    font_.height = pixels;
}
void MetaFileCanvas::set_font_weight(int weight) {
    font_.weight = weight;
}
void MetaFileCanvas::set_font_italic(bool italic) {
    font_.italic = italic ? 1 : 0;
}
void MetaFileCanvas::set_pen_colour(ColourRef colour) {
    pen_.colour = colour;
}
void MetaFileCanvas::set_pen_width(int width) {
    pen_.width = width;
}
void MetaFileCanvas::set_pen_style(PenStyle style) {
    pen_.style = style;
}
void MetaFileCanvas::set_brush_colour(ColourRef colour) {
    brush_.colour = colour;
}
void MetaFileCanvas::set_brush_style(BrushStyle style) {
    brush_.style = style;
}
void MetaFileCanvas::set_text_colour(ColourRef colour) {
    text_colour_ = colour;
}
void MetaFileCanvas::set_text_align(std::uint32_t flags) {
    text_align_ = flags;
}

std::uint32_t MetaFileCanvas::allocate_handle() {
    const auto free_slot = std::find(handle_used_.begin(), handle_used_.end(), false);
    const auto handle = static_cast<std::uint32_t>(free_slot - handle_used_.begin());
    if (free_slot == handle_used_.end()) {
        handle_used_.push_back(true);
    } else {
        *free_slot = true;
    }
    handles_ = std::max(handles_, handle + 1);
    return handle;
}

// Selects the new object and deletes the one it replaces, as a canvas does when a property
// changed: the old object is no longer selected when it is deleted.
void MetaFileCanvas::replace_selection(std::uint32_t& selected_handle, std::uint32_t new_handle) {
    record(EmrSelectObject{new_handle});
    if (selected_handle != 0) {
        record(EmrDeleteObject{selected_handle});
        handle_used_[selected_handle] = false;
    }
    selected_handle = new_handle & kStockObject ? 0 : new_handle;
}

void MetaFileCanvas::need_pen() {
    if (selected_pen_.valid && selected_pen_.value == pen_) {
        return;
    }
    std::uint32_t handle = kStockNullPen;
    if (pen_.style != kPsNull) {
        handle = allocate_handle();
        record(EmrCreatePen{handle, pen_.style, {pen_.width, 0}, pen_.colour});
    }
    replace_selection(selected_pen_.handle, handle);
    selected_pen_.valid = true;
    selected_pen_.value = pen_;
}

void MetaFileCanvas::need_brush() {
    if (!(selected_brush_.valid && selected_brush_.value == brush_)) {
        const std::uint32_t handle = allocate_handle();
        record(EmrCreateBrushIndirect{handle, brush_.style, brush_.colour, 0});
        replace_selection(selected_brush_.handle, handle);
        selected_brush_.valid = true;
        selected_brush_.value = brush_;
    }
    // The background of text follows the brush: filled with its colour unless it is clear.
    if (device_bk_colour_ != brush_.colour) {
        record(EmrSetBkColor{brush_.colour});
        device_bk_colour_ = brush_.colour;
    }
    const std::uint32_t mode = brush_.style == kBsNull ? kTransparent : kOpaque;
    if (device_bk_mode_ != mode) {
        record(EmrSetBkMode{mode});
        device_bk_mode_ = mode;
    }
}

const fonts::RealizedFont& MetaFileCanvas::need_font() {
    if (!(selected_font_.valid && selected_font_.value == font_)) {
        const std::uint32_t handle = allocate_handle();
        record(EmrExtCreateFontIndirectW{handle, font_});
        replace_selection(selected_font_.handle, handle);
        selected_font_.valid = true;
        selected_font_.value = font_;
        realized_font_ = fonts_.realize(font_);
    }
    return *realized_font_;
}

void MetaFileCanvas::need_text_state() {
    need_brush();
    if (device_text_colour_ != text_colour_) {
        record(EmrSetTextColor{text_colour_});
        device_text_colour_ = text_colour_;
    }
    if (device_text_align_ != text_align_) {
        record(EmrSetTextAlign{text_align_});
        device_text_align_ = text_align_;
    }
}

void MetaFileCanvas::text_out(int x, int y, std::string_view utf8) {
    text(nullptr, x, y, utf8);
}

void MetaFileCanvas::text_rect(const RectL& rect, int x, int y, std::string_view utf8) {
    text(&rect, x, y, utf8);
}

int MetaFileCanvas::text_width(std::string_view utf8) {
    const fonts::RealizedFont& font = need_font();
    int width = 0;
    for (char32_t code : utf8_decode(utf8)) {
        width += font.advance(code);
    }
    return width;
}

void MetaFileCanvas::text(const RectL* rect, int x, int y, std::string_view utf8) {
    const fonts::RealizedFont& font = need_font();
    need_text_state();

    EmrExtTextOutW out;
    out.reference = {x, y};
    out.text = fonts::utf8_to_utf16(utf8);
    // One advance per UTF-16 unit; the second unit of a surrogate pair advances by nothing.
    for (char32_t code : utf8_decode(utf8)) {
        out.advances.push_back(font.advance(code));
        if (code >= 0x10000) {
            out.advances.push_back(0);
        }
    }

    int width = 0;
    for (std::int32_t advance : out.advances) {
        width += advance;
    }
    const fonts::TextMetrics& metrics = font.text_metrics();
    int left = x;
    if ((text_align_ & kTaCenter) == kTaCenter) {
        left -= width / 2;
    } else if (text_align_ & kTaRight) {
        left -= width;
    }
    int top = y;
    if ((text_align_ & kTaBaseline) == kTaBaseline) {
        top -= metrics.ascent;
    } else if (text_align_ & kTaBottom) {
        top -= metrics.height;
    }
    out.bounds = {left, top, left + width - 1, top + metrics.height - 1};

    if (rect == nullptr) {
        out.rectangle = kNoRectangle;
    } else {
        out.rectangle = *rect;
        out.options = kEtoClipped;
        const RectL inclusive{rect->left, rect->top, rect->right - 1, rect->bottom - 1};
        if (brush_.style != kBsNull) {
            out.options |= kEtoOpaque;
            out.bounds = inclusive;
        } else {
            out.bounds = intersect(out.bounds, inclusive);
        }
    }
    record(std::move(out));
}

void MetaFileCanvas::save_dc() {
    record(EmrSaveDC{});
    saved_.push_back({device_text_colour_, device_text_align_, device_bk_mode_, device_bk_colour_});
}

void MetaFileCanvas::restore_dc() {
    record(EmrRestoreDC{-1});
    if (!saved_.empty()) {
        const DeviceState state = saved_.back();
        saved_.pop_back();
        device_text_colour_ = state.text_colour;
        device_text_align_ = state.text_align;
        device_bk_mode_ = state.bk_mode;
        device_bk_colour_ = state.bk_colour;
    }
    // The device holds the objects selected at the save again, whatever the canvas selected since.
    selected_font_.valid = false;
    selected_pen_.valid = false;
    selected_brush_.valid = false;
}

void MetaFileCanvas::move_to(int x, int y) {
    record(EmrMoveToEx{{x, y}});
}

void MetaFileCanvas::line_to(int x, int y) {
    need_pen();
    record(EmrLineTo{{x, y}});
}

void MetaFileCanvas::rectangle(const RectL& box) {
    need_pen();
    need_brush();
    record(EmrRectangle{box});
}

void MetaFileCanvas::ellipse(const RectL& box) {
    need_pen();
    need_brush();
    record(EmrEllipse{box});
}

void MetaFileCanvas::polygon(std::span<const PointL> points) {
    if (points.empty()) {
        return;
    }
    need_pen();
    need_brush();
    std::vector<PointL> copy(points.begin(), points.end());
    if (fits_16_bits(points)) {
        record(EmrPolygon16{points_bounds(points), std::move(copy)});
    } else {
        record(EmrPolygon{points_bounds(points), std::move(copy)});
    }
}

void MetaFileCanvas::polyline(std::span<const PointL> points) {
    if (points.empty()) {
        return;
    }
    need_pen();
    std::vector<PointL> copy(points.begin(), points.end());
    if (fits_16_bits(points)) {
        record(EmrPolyline16{points_bounds(points), std::move(copy)});
    } else {
        record(EmrPolyline{points_bounds(points), std::move(copy)});
    }
}

}  // namespace loxera::pdf::gdi
