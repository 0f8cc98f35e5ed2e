#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/gdi/metafile.h"
#include "pdf/fonts/font_system.h"

namespace loxera::pdf::gdi {

// The drawing surface of a PDF page: a canvas in the manner of a GDI device context that records
// what is drawn into a MetaFile instead of painting it. Coordinates are integers in surface units
// (1/96 inch, origin at the top-left page corner, y downward).
//
// Like GDI canvases of the classic toolkits, the font, pen and brush are properties that reach
// the recording only when a drawing call needs them: the call then creates the new object,
// selects it and deletes the one it replaces. Defaults: face "Liberation Sans" at height -11
// (8 points), weight 400, not italic; black solid pen of width 1; white solid brush; black text;
// top-left alignment.
//
// The canvas writes an EMR_HEADER when it is created and completes the recording (handle count,
// EMR_EOF) when it is destroyed; the MetaFile must outlive the canvas and is complete only then.
class MetaFileCanvas {
public:
    // `fonts` is the reference device that gives text its metrics; it must outlive the canvas.
    MetaFileCanvas(MetaFile& metafile, const fonts::FontSystem& fonts);
    ~MetaFileCanvas();
    MetaFileCanvas(const MetaFileCanvas&) = delete;
    MetaFileCanvas& operator=(const MetaFileCanvas&) = delete;

    // Font. A size in points sets the height to -round(points * 96 / 72).
    void set_font_face(std::string_view utf8_face);
    void set_font_size(int points);
    void set_font_height(int pixels);
    void set_font_weight(int weight);
    void set_font_italic(bool italic);
    int font_height() const { return font_.height; }

    void set_pen_colour(ColourRef colour);
    void set_pen_width(int width);
    void set_pen_style(PenStyle style);
    void set_brush_colour(ColourRef colour);
    void set_brush_style(BrushStyle style);
    void set_text_colour(ColourRef colour);
    void set_text_align(std::uint32_t flags);

    // Text with its reference point at (x, y), placed by the text alignment.
    void text_out(int x, int y, std::string_view utf8);
    // Text at (x, y) clipped to the rectangle, which is first filled with the brush unless the
    // brush is clear.
    void text_rect(const RectL& rect, int x, int y, std::string_view utf8);
    // Width of a text in surface units with the current font.
    int text_width(std::string_view utf8);

    void move_to(int x, int y);
    void line_to(int x, int y);
    // Shapes are outlined with the pen and filled with the brush; right and bottom exclusive.
    void rectangle(const RectL& box);
    void ellipse(const RectL& box);
    void polygon(std::span<const PointL> points);
    void polyline(std::span<const PointL> points);

    // Saves the device state (objects, colours, alignment) and restores the last saved one.
    // After a restore the next drawing call selects its objects anew.
    void save_dc();
    void restore_dc();

private:
    struct Pen {
        ColourRef colour = 0;
        int width = 1;
        PenStyle style = kPsSolid;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    struct Brush {
        ColourRef colour = rgb(255, 255, 255);
        BrushStyle style = kBsSolid;
        friend bool operator==(const Brush&, const Brush&) = default;
    };
    // An object selected into the recorded device: its handle (0 for a stock object) and what
    // it was made from; not valid until the first drawing call that needs it.
    template <typename T>
    struct Selected {
        bool valid = false;
        std::uint32_t handle = 0;
        T value{};
    };

    void record(Record record) { metafile_.records.push_back(std::move(record)); }
    std::uint32_t allocate_handle();
    void replace_selection(std::uint32_t& selected_handle, std::uint32_t new_handle);
    void need_pen();
    void need_brush();
    const fonts::RealizedFont& need_font();
    void need_text_state();
    void text(const RectL* rect, int x, int y, std::string_view utf8);

    MetaFile& metafile_;
    const fonts::FontSystem& fonts_;
    std::vector<bool> handle_used_{true};  // entry 0 is never handed out
    std::uint32_t handles_ = 1;            // highest handle given + 1

    fonts::LogicalFont font_;
    Pen pen_;
    Brush brush_;
    ColourRef text_colour_ = 0;
    std::uint32_t text_align_ = kTaTop | kTaLeft;

    Selected<fonts::LogicalFont> selected_font_;
    std::unique_ptr<fonts::RealizedFont> realized_font_;
    Selected<Pen> selected_pen_;
    Selected<Brush> selected_brush_;
    // What the recorded device holds; a fresh device has black text, top-left alignment,
    // an opaque background mode and a white background.
    ColourRef device_text_colour_ = 0;
    std::uint32_t device_text_align_ = kTaTop | kTaLeft;
    std::uint32_t device_bk_mode_ = kOpaque;
    ColourRef device_bk_colour_ = rgb(255, 255, 255);
    struct DeviceState {
        ColourRef text_colour;
        std::uint32_t text_align;
        std::uint32_t bk_mode;
        ColourRef bk_colour;
    };
    std::vector<DeviceState> saved_;
};

}  // namespace loxera::pdf::gdi
