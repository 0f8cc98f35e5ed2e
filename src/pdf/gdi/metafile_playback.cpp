#include "pdf/gdi/metafile_playback.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "pdf/gdi/pdf_document_gdi.h"
#include "pdf/gdi/pdf_font_truetype.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_errors.h"

namespace loxera::pdf {
namespace {

using namespace gdi;

constexpr int kMaxSavedStates = 10;
// Control point distance of a quarter ellipse drawn as one cubic Bézier curve, per radius.
constexpr float kBezierArc = 0.5522848f;

// The device context state that records change and drawing records read.
struct DcState {
    std::int32_t move_x = 0;  // current position: the last move-to or line-to point
    std::int32_t move_y = 0;
    bool move_pending = false;
    SizeL window_extent;
    SizeL viewport_extent;
    PointL window_origin;
    PointL viewport_origin;
    bool pen_null = false;
    ColourRef pen_colour = 0;
    std::uint32_t pen_style = kPsSolid;
    float pen_width = 0;  // surface units
    bool brush_null = false;
    ColourRef brush_colour = 0;
    ColourRef text_colour = 0;
    std::uint32_t text_align = 0;
    std::uint32_t background_mode = 0;
    ColourRef background_colour = 0;
    std::int16_t font_angle = 0;  // whole degrees
    std::int16_t font_ascent = 0;
    std::int16_t font_descent = 0;
    std::int16_t font_em_height = 0;
    fonts::LogicalFont font;
};

struct ObjectSlot {
    enum class Kind { None = 0, Pen = 1, Brush = 2, Font = 6 };
    Kind kind = Kind::None;
    ColourRef colour = 0;
    std::uint32_t pen_style = 0;
    float pen_width = 0;
    bool brush_null = false;
    std::int16_t font_angle = 0;
    std::int16_t font_ascent = 0;
    std::int16_t font_descent = 0;
    std::int16_t font_em_height = 0;
    fonts::LogicalFont font;
};

struct StockBrushOrPen {
    bool is_pen;
    bool null;
    ColourRef colour;
};
constexpr StockBrushOrPen kStockObjects[] = {
    {false, false, rgb(255, 255, 255)},
    {false, false, rgb(170, 170, 170)},
    {false, false, rgb(128, 128, 128)},
    {false, false, rgb(102, 102, 102)},
    {false, false, rgb(0, 0, 0)},
    {false, true, 0},
    {true, false, rgb(255, 255, 255)},
    {true, false, rgb(0, 0, 0)},
    {true, true, 0},
};

// Dash patterns of the pen styles, in points.
std::vector<std::int32_t> DashOf(std::uint32_t style) {
    switch (style) {
        case kPsDash:
            return {4, 4};
        case kPsDot:
            return {1, 1};
        case kPsDashDot:
            return {4, 1, 1, 1};
        case kPsDashDotDot:
            return {4, 1, 1, 1, 1, 1};
        default:
            return {};
    }
}

// The playback of one surface: the caches of what the content stream holds already, the
// pending path, the object table and the device context states.
class TPdfEnum {
public:
    TPdfEnum(TPdfCanvas& canvas, const MetaFile& metafile, float scale)
        : canvas_(canvas), document_(GdiDocument(canvas)) {
        DcState& state = states_[0];
        state.window_extent = {metafile.width, metafile.height};
        state.viewport_extent = {
            static_cast<std::int32_t>(std::nearbyint(metafile.width * scale)),
            static_cast<std::int32_t>(std::nearbyint(metafile.height * scale))};
    }

    // Handles one record; false stops the playback.
    bool Handle(const Record& record) {
        if (stroke_pending_ && !std::holds_alternative<EmrLineTo>(record)) {
            canvas_.Stroke();
            stroke_pending_ = false;
        }
        const bool go_on = std::visit([this](const auto& r) { return On(r); }, record);
        const std::uint32_t type = record_type(record);
        if (type == EmrHeader::kType || (type >= 9 && type <= 12)) {
            Map();
        }
        return go_on;
    }

    // Strokes a path that the last record left open.
    void Finish() {
        if (stroke_pending_) {
            canvas_.Stroke();
            stroke_pending_ = false;
        }
    }

private:
    DcState& State() { return states_[static_cast<std::size_t>(state_index_)]; }

    // Surface units to points (Algorithms of the mapping: extents, origins, world offsets).
    void Map(const XForm* transform = nullptr) {
        const DcState& state = State();
        const float k = canvas_.BaseFactor();
        const auto ratio = [](std::int32_t viewport, std::int32_t window) {
            return window == 0 ? 1.0f : static_cast<float>(viewport) / static_cast<float>(window);
        };
        const auto origin = [](std::int32_t viewport_origin, std::int32_t window_extent,
                               std::int32_t viewport_extent) {
            if (viewport_extent == 0) {
                return 0.0f;
            }
            return std::nearbyint(static_cast<float>(viewport_origin) * window_extent /
                                  static_cast<float>(viewport_extent));
        };
        float factor_x = ratio(state.viewport_extent.cx, state.window_extent.cx) * k;
        float factor_y = k * ratio(state.viewport_extent.cy, state.window_extent.cy);
        float offset_x =
            (origin(state.viewport_origin.x, state.window_extent.cx, state.viewport_extent.cx) -
             static_cast<float>(state.window_origin.x)) *
            k;
        float offset_y =
            (origin(state.viewport_origin.y, state.window_extent.cy, state.viewport_extent.cy) -
             static_cast<float>(state.window_origin.y)) *
            k;
        if (transform != nullptr) {
            offset_x = offset_x * transform->m11 + transform->dx * factor_x;
            offset_y = offset_y * transform->m22 + transform->dy * factor_y;
            factor_x *= transform->m11;
            factor_y *= transform->m22;
        }
        canvas_.FactorX = factor_x;
        canvas_.FactorY = factor_y;
        canvas_.OffsetY = canvas_.WorldOffsetY + canvas_.PageHeight() - offset_y;
        canvas_.OffsetX = offset_x + canvas_.WorldOffsetX;
    }

    float X(std::int32_t x) const {
        return static_cast<float>(x) * canvas_.FactorX + canvas_.OffsetX;
    }
    float Y(std::int32_t y) const {
        return canvas_.OffsetY - static_cast<float>(y) * canvas_.FactorY;
    }
    void MoveToI(std::int32_t x, std::int32_t y) { canvas_.MoveTo(X(x), Y(y)); }
    void LineToI(std::int32_t x, std::int32_t y) { canvas_.LineTo(X(x), Y(y)); }

    struct Box {
        float x, y, w, h;
    };
    Box MapRect(const RectL& r) const {
        const float w = static_cast<float>(std::abs(r.right - r.left)) * canvas_.FactorX;
        const float h = static_cast<float>(std::abs(r.bottom - r.top)) * canvas_.FactorY;
        return {X(r.left), Y(r.top) - h, w, h};
    }

    void NeedPen() {
        const DcState& state = State();
        if (state.pen_null) {
            stroke_colour_ = -1;
            dash_ = -1;
            line_width_ = -1;
            return;
        }
        if (static_cast<std::int64_t>(state.pen_colour) != stroke_colour_) {
            canvas_.SetRGBStrokeColor(static_cast<PdfColor>(state.pen_colour));
            stroke_colour_ = state.pen_colour;
        }
        if (static_cast<std::int64_t>(state.pen_style) != dash_) {
            canvas_.SetDash(DashOf(state.pen_style), 0);
            dash_ = state.pen_style;
        }
        if (state.pen_width != line_width_) {
            canvas_.SetLineWidth(state.pen_width * canvas_.FactorX);
            line_width_ = state.pen_width;
        }
    }

    void SetFillColour(ColourRef colour) {
        if (static_cast<std::int64_t>(colour) != fill_colour_) {
            canvas_.SetRGBFillColor(static_cast<PdfColor>(colour));
            fill_colour_ = colour;
        }
    }

    void NeedBrushAndPen() {
        Finish();
        NeedPen();
        if (!State().brush_null) {
            SetFillColour(State().brush_colour);
        }
    }

    void CloseShape() {
        if (State().brush_null) {
            canvas_.Stroke();
        } else if (State().pen_null) {
            canvas_.Fill();
        } else {
            canvas_.FillStroke();
        }
    }

    void FillRectangle(const RectL& rect) {
        canvas_.NewPath();
        SetFillColour(State().brush_colour);
        const Box box = MapRect(rect);
        canvas_.Rectangle(box.x, box.y, box.w, box.h);
        canvas_.Fill();
    }

    ObjectSlot* Slot(std::uint32_t handle) {
        if (handle == 0 || handle > objects_.size()) {
            return nullptr;
        }
        return &objects_[handle - 1];
    }

    bool On(const EmrHeader& r) {
        objects_.assign(r.handles, ObjectSlot{});
        return true;
    }

    bool On(const EmrCreatePen& r) {
        if (ObjectSlot* slot = Slot(r.handle)) {
            *slot = ObjectSlot{};
            slot->kind = ObjectSlot::Kind::Pen;
            slot->colour = r.colour;
            slot->pen_style = r.style;
            slot->pen_width = static_cast<float>(r.width.x);
        }
        return true;
    }

    bool On(const EmrCreateBrushIndirect& r) {
        if (ObjectSlot* slot = Slot(r.handle)) {
            *slot = ObjectSlot{};
            slot->kind = ObjectSlot::Kind::Brush;
            slot->colour = r.colour;
            slot->brush_null = r.style == kBsNull;
        }
        return true;
    }

    bool On(const EmrExtCreateFontIndirectW& r) {
        ObjectSlot* slot = Slot(r.handle);
        if (slot == nullptr) {
            return true;
        }
        const auto face = document_.FontDevice().realize(r.font);
        const fonts::TextMetrics& metrics = face->text_metrics();
        *slot = ObjectSlot{};
        slot->kind = ObjectSlot::Kind::Font;
        const std::int32_t tenths =
            r.font.orientation != 0 ? r.font.orientation : r.font.escapement;
        slot->font_angle = static_cast<std::int16_t>(tenths / 10);
        slot->font_ascent = static_cast<std::int16_t>(metrics.ascent);
        slot->font_descent = static_cast<std::int16_t>(metrics.descent);
        slot->font_em_height = static_cast<std::int16_t>(metrics.height - metrics.internal_leading);
        slot->font = r.font;
        return true;
    }

    bool On(const EmrDeleteObject& r) {
        if (ObjectSlot* slot = Slot(r.handle)) {
            *slot = ObjectSlot{};
        }
        return true;
    }

    bool On(const EmrSelectObject& r) {
        DcState& state = State();
        if (r.handle & kStockObject) {
            const std::uint32_t index = r.handle & ~kStockObject;
            if (index < std::size(kStockObjects)) {
                const StockBrushOrPen& stock = kStockObjects[index];
                if (stock.is_pen) {
                    state.pen_null = stock.null;
                    state.pen_colour = stock.null ? state.pen_colour : stock.colour;
                } else {
                    state.brush_null = stock.null;
                    state.brush_colour = stock.null ? state.brush_colour : stock.colour;
                }
            }
            return true;
        }
        const ObjectSlot* slot = Slot(r.handle);
        if (slot == nullptr || slot->kind == ObjectSlot::Kind::None) {
            return false;  // the rest of this drawing is not rendered
        }
        switch (slot->kind) {
            case ObjectSlot::Kind::Pen:
                state.pen_colour = slot->colour;
                state.pen_style = slot->pen_style;
                state.pen_width = slot->pen_width;
                state.pen_null = slot->pen_width == 0;
                break;
            case ObjectSlot::Kind::Brush:
                state.brush_colour = slot->colour;
                state.brush_null = slot->brush_null;
                break;
            case ObjectSlot::Kind::Font:
                state.font_angle = slot->font_angle;
                state.font_ascent = slot->font_ascent;
                state.font_descent = slot->font_descent;
                state.font_em_height = slot->font_em_height;
                state.font = slot->font;
                break;
            case ObjectSlot::Kind::None:
                break;
        }
        return true;
    }

    bool On(const EmrSetTextColor& r) {
        State().text_colour = r.colour;
        return true;
    }
    bool On(const EmrSetBkColor& r) {
        State().background_colour = r.colour;
        return true;
    }
    bool On(const EmrSetBkMode& r) {
        State().background_mode = r.mode;
        return true;
    }
    bool On(const EmrSetTextAlign& r) {
        State().text_align = r.mode;
        return true;
    }
    bool On(const EmrSetWindowExtEx& r) {
        State().window_extent = r.extent;
        return true;
    }
    bool On(const EmrSetViewportExtEx& r) {
        State().viewport_extent = r.extent;
        return true;
    }
    bool On(const EmrSetWindowOrgEx& r) {
        State().window_origin = r.origin;
        return true;
    }
    bool On(const EmrSetViewportOrgEx& r) {
        State().viewport_origin = r.origin;
        return true;
    }

    bool On(const EmrMoveToEx& r) {
        DcState& state = State();
        state.move_x = r.point.x;
        state.move_y = r.point.y;
        state.move_pending = true;
        return true;
    }

    // A line starts at the pending move; a line that continues no open path starts where the
    // previous line ended (the current position), so that every "l" has its start point.
    bool On(const EmrLineTo& r) {
        NeedPen();
        DcState& state = State();
        if (state.move_pending || !stroke_pending_) {
            MoveToI(state.move_x, state.move_y);
            state.move_pending = false;
        }
        LineToI(r.point.x, r.point.y);
        state.move_x = r.point.x;
        state.move_y = r.point.y;
        stroke_pending_ = true;
        return true;
    }

    template <std::uint32_t Type>
    bool On(const EmrPoints<Type>& r) {
        constexpr bool polygon = Type == EmrPolygon::kType || Type == EmrPolygon16::kType;
        if ((State().brush_null && State().pen_null) || r.points.empty()) {
            return true;
        }
        NeedBrushAndPen();
        MoveToI(r.points.front().x, r.points.front().y);
        for (std::size_t i = 1; i < r.points.size(); ++i) {
            LineToI(r.points[i].x, r.points[i].y);
        }
        if (polygon) {
            canvas_.ClosePath();
            CloseShape();
        } else {
            canvas_.Stroke();
        }
        return true;
    }

    bool On(const EmrRectangle& r) {
        NeedBrushAndPen();
        const Box box = MapRect(r.box);
        canvas_.Rectangle(box.x, box.y, box.w, box.h);
        CloseShape();
        return true;
    }

    bool On(const EmrEllipse& r) {
        NeedBrushAndPen();
        const Box box = MapRect(r.box);
        Ellipse(box);
        CloseShape();
        return true;
    }

    bool On(const EmrRoundRect& r) {
        NeedBrushAndPen();
        const Box box = MapRect(r.box);
        const float rx = std::min(box.w, static_cast<float>(r.corner.cx) * canvas_.FactorX) / 2;
        const float ry = std::min(box.h, static_cast<float>(r.corner.cy) * canvas_.FactorY) / 2;
        const float cx = rx * kBezierArc;
        const float cy = ry * kBezierArc;
        const float left = box.x, right = box.x + box.w, bottom = box.y, top = box.y + box.h;
        canvas_.MoveTo(left + rx, top);
        canvas_.LineTo(right - rx, top);
        canvas_.CurveTo(right - rx + cx, top, right, top - ry + cy, right, top - ry);
        canvas_.LineTo(right, bottom + ry);
        canvas_.CurveTo(right, bottom + ry - cy, right - rx + cx, bottom, right - rx, bottom);
        canvas_.LineTo(left + rx, bottom);
        canvas_.CurveTo(left + rx - cx, bottom, left, bottom + ry - cy, left, bottom + ry);
        canvas_.LineTo(left, top - ry);
        canvas_.CurveTo(left, top - ry + cy, left + rx - cx, top, left + rx, top);
        canvas_.ClosePath();
        CloseShape();
        return true;
    }

    void Ellipse(const Box& box) {
        const float rx = box.w / 2, ry = box.h / 2;
        const float cx = box.x + rx, cy = box.y + ry;
        const float kx = rx * kBezierArc, ky = ry * kBezierArc;
        canvas_.MoveTo(cx + rx, cy);
        canvas_.CurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
        canvas_.CurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
        canvas_.CurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
        canvas_.CurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    }

    bool On(const EmrSaveDC&) {
        if (state_index_ == kMaxSavedStates) {
            throw EPdfInvalidOperation("SaveDC");
        }
        states_[static_cast<std::size_t>(state_index_ + 1)] = State();
        ++state_index_;
        return true;
    }

    // One level back, whatever the record asks for.
    bool On(const EmrRestoreDC&) {
        if (state_index_ == 0) {
            throw EPdfInvalidOperation("RestoreDC");
        }
        --state_index_;
        Map();
        return true;
    }

    bool On(const EmrSetWorldTransform& r) {
        Map(&r.xform);
        return true;
    }

    bool On(const EmrExtTextOutW& r) {
        const DcState& state = State();
        const float size = state.font.height < 0
                               ? static_cast<float>(-state.font.height) * canvas_.FactorY
                               : static_cast<float>(state.font_em_height) * canvas_.FactorY;
        SetFont(canvas_, state.font, size);

        std::int64_t width = 0;
        if (!r.advances.empty()) {
            for (std::int32_t advance : r.advances) {
                width += advance;
            }
        } else {
            width = std::lround(TextWidth(canvas_, r.text) / canvas_.FactorX);
        }
        std::int64_t shift = 0;
        if ((state.text_align & kTaCenter) == kTaCenter) {
            shift = width / 2;
        } else if (state.text_align & kTaRight) {
            shift = width;
        }
        std::int32_t lift = -state.font_ascent;
        if ((state.text_align & kTaBaseline) == kTaBaseline) {
            lift = 0;
        } else if (state.text_align & kTaBottom) {
            lift = state.font_descent;
        }

        if ((r.options & kEtoOpaque) && !state.brush_null && state.font_angle == 0) {
            RectL bounds = r.bounds;
            if (bounds.left > bounds.right) {
                std::swap(bounds.left, bounds.right);
            }
            if (bounds.top > bounds.bottom) {
                std::swap(bounds.top, bounds.bottom);
            }
            FillRectangle(bounds);
        }
        SetFillColour(state.text_colour);

        const RectL& clip = r.rectangle;
        const bool clipped = clip.right > clip.left && clip.bottom > clip.top;
        if (clipped) {
            canvas_.GSave();
            MoveToI(clip.left, clip.top);
            LineToI(clip.left, clip.bottom - 1);
            LineToI(clip.right - 1, clip.bottom - 1);
            LineToI(clip.right - 1, clip.top);
            canvas_.ClosePath();
            canvas_.Clip();
            canvas_.NewPath();
        }
        if (TPdfWrite* out = canvas_.ContentWriter()) {
            out->Add("BT\n");
            out->AddWithSpace(static_cast<float>(r.reference.x - shift) * canvas_.FactorX +
                              canvas_.OffsetX);
            out->AddWithSpace(canvas_.OffsetY -
                              static_cast<float>(r.reference.y - lift) * canvas_.FactorY);
            out->Add("Td\n");
        }
        ShowText(canvas_, r.text);
        if (TPdfWrite* out = canvas_.ContentWriter()) {
            out->Add("ET\n");
        }
        if (clipped) {
            canvas_.GRestore();
        }
        return true;
    }

    bool On(const EmrEof&) { return true; }

    TPdfCanvas& canvas_;
    TPdfDocumentGDI& document_;
    std::int64_t stroke_colour_ = -1;
    std::int64_t fill_colour_ = -1;
    std::int64_t dash_ = -1;
    float line_width_ = -1;
    bool stroke_pending_ = false;
    std::vector<ObjectSlot> objects_;
    int state_index_ = 0;
    std::array<DcState, kMaxSavedStates + 1> states_;
};

}  // namespace

void RenderMetaFile(TPdfCanvas& canvas, const MetaFile& metafile, float scale, float x_offset,
                    float y_offset) {
    canvas.WorldOffsetX = x_offset;
    canvas.WorldOffsetY = y_offset;
    // Every page's playback starts without a current font, so its first text writes "Tf".
    canvas.GetPage().SetCurrentFont(nullptr);
    canvas.GetPage().SetCurrentFontSize(0);
    TPdfEnum playback(canvas, metafile, scale);
    canvas.GSave();
    try {
        for (const Record& record : metafile.records) {
            if (!playback.Handle(record)) {
                break;
            }
        }
        playback.Finish();
    } catch (...) {
        canvas.GRestore();
        throw;
    }
    canvas.GRestore();
}

}  // namespace loxera::pdf
