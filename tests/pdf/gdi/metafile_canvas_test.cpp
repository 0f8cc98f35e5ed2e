#include "pdf/gdi/metafile_canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "pdf/fonts/utf16.h"

namespace loxera::pdf::gdi {
namespace {

const fonts::FontSystem& fonts() {
    static const fonts::FontSystem system;
    return system;
}

std::string hex(ColourRef colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

std::string rect(const RectL& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// One line per record, for comparing recordings with a readable table.
std::string describe(const Record& record) {
    const std::string type = std::to_string(record_type(record));
    if (const auto* pen = std::get_if<EmrCreatePen>(&record)) {
        return "pen " + std::to_string(pen->handle) + " style " + std::to_string(pen->style) +
               " width " + std::to_string(pen->width.x) + " " + hex(pen->colour);
    }
    if (const auto* brush = std::get_if<EmrCreateBrushIndirect>(&record)) {
        return "brush " + std::to_string(brush->handle) + " style " + std::to_string(brush->style) +
               " " + hex(brush->colour);
    }
    if (const auto* font = std::get_if<EmrExtCreateFontIndirectW>(&record)) {
        return "font " + std::to_string(font->handle) + " " +
               fonts::utf16_to_utf8(font->font.face_name) + " " +
               std::to_string(font->font.height) + " " + std::to_string(font->font.weight) +
               (font->font.italic ? " italic" : "");
    }
    if (const auto* select = std::get_if<EmrSelectObject>(&record)) {
        return "select " + std::to_string(select->handle);
    }
    if (const auto* remove = std::get_if<EmrDeleteObject>(&record)) {
        return "delete " + std::to_string(remove->handle);
    }
    if (const auto* move = std::get_if<EmrMoveToEx>(&record)) {
        return "move " + std::to_string(move->point.x) + "," + std::to_string(move->point.y);
    }
    if (const auto* line = std::get_if<EmrLineTo>(&record)) {
        return "line " + std::to_string(line->point.x) + "," + std::to_string(line->point.y);
    }
    if (const auto* colour = std::get_if<EmrSetTextColor>(&record)) {
        return "textcolour " + hex(colour->colour);
    }
    if (const auto* colour = std::get_if<EmrSetBkColor>(&record)) {
        return "bkcolour " + hex(colour->colour);
    }
    if (const auto* mode = std::get_if<EmrSetBkMode>(&record)) {
        return "bkmode " + std::to_string(mode->mode);
    }
    if (const auto* align = std::get_if<EmrSetTextAlign>(&record)) {
        return "align " + std::to_string(align->mode);
    }
    if (const auto* text = std::get_if<EmrExtTextOutW>(&record)) {
        return "text " + fonts::utf16_to_utf8(text->text) + " at " +
               std::to_string(text->reference.x) + "," + std::to_string(text->reference.y) +
               " options " + std::to_string(text->options) + " rect " + rect(text->rectangle) +
               " bounds " + rect(text->bounds);
    }
    if (const auto* header = std::get_if<EmrHeader>(&record)) {
        return "header handles " + std::to_string(header->handles);
    }
    return "record " + type;
}

// Records the drawing and returns the complete recording, one line per record.
template <typename Draw>
std::vector<std::string> recording(Draw draw, std::optional<MetaFile>* keep = nullptr) {
    MetaFile metafile;
    metafile.width = 794;
    metafile.height = 1123;
    {
        MetaFileCanvas canvas(metafile, fonts());
        draw(canvas);
    }
    std::vector<std::string> lines;
    for (const Record& record : metafile.records) {
        lines.push_back(describe(record));
    }
    if (keep != nullptr) {
        *keep = std::move(metafile);
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(MetaFileCanvas, EmptySurfaceIsHeaderAndEnd) {
    std::optional<MetaFile> metafile;
    EXPECT_EQ(recording([](MetaFileCanvas&) {}, &metafile),
              (Lines{"header handles 1", "record 14"}));
    const auto& header = std::get<EmrHeader>(metafile->records.front());
    EXPECT_EQ(header.device_pixels, (SizeL{794, 1123}));
}

TEST(MetaFileCanvas, PenIsCreatedWhenALineNeedsItAndReplacedWhenChanged) {
    const Lines lines = recording([](MetaFileCanvas& canvas) {
        canvas.move_to(100, 200);
        canvas.line_to(300, 200);
        canvas.line_to(300, 250);  // same pen: nothing new
        canvas.set_pen_colour(rgb(255, 0, 0));
        canvas.set_pen_width(3);
        canvas.line_to(0, 0);
        canvas.set_pen_style(kPsDot);
        canvas.line_to(5, 5);  // handle 1 is free again
        canvas.set_pen_style(kPsNull);
        canvas.line_to(6, 6);  // the stock null pen
    });
    EXPECT_EQ(lines,
              (Lines{"header handles 3", "move 100,200", "pen 1 style 0 width 1 000000", "select 1",
                     "line 300,200", "line 300,250", "pen 2 style 0 width 3 0000FF", "select 2",
                     "delete 1", "line 0,0", "pen 1 style 2 width 3 0000FF", "select 1", "delete 2",
                     "line 5,5", "select 2147483656", "delete 1", "line 6,6", "record 14"}));
}

TEST(MetaFileCanvas, TextOutWithTheDefaultFont) {
    std::optional<MetaFile> metafile;
    const Lines lines = recording(
        [](MetaFileCanvas& canvas) {
            canvas.text_out(40, 1000, "500 m");
            canvas.text_out(40, 1020, "12");  // same font, brush and colour
        },
        &metafile);
    // Liberation Sans at em height 11: ascent 10 + descent 2; "500 m" advances 6 6 6 3 9.
    EXPECT_EQ(lines, (Lines{"header handles 3", "font 1 Liberation Sans -11 400", "select 1",
                            "brush 2 style 0 FFFFFF", "select 2",
                            "text 500 m at 40,1000 options 0 rect 0,0,-1,-1 bounds 40,1000,69,1011",
                            "text 12 at 40,1020 options 0 rect 0,0,-1,-1 bounds 40,1020,51,1031",
                            "record 14"}));
    const auto& text = std::get<EmrExtTextOutW>(metafile->records[5]);
    EXPECT_EQ(text.advances, (std::vector<std::int32_t>{6, 6, 6, 3, 9}));
}

TEST(MetaFileCanvas, TextRectFillsWithASolidBrushAndClipsToTheRectangle) {
    const Lines lines = recording([](MetaFileCanvas& canvas) {
        canvas.set_brush_colour(rgb(235, 235, 235));
        canvas.set_font_size(15);
        canvas.text_rect({50, 60, 150, 90}, 50, 60, "12");
        canvas.set_brush_style(kBsNull);
        canvas.set_text_colour(rgb(0, 0, 255));
        canvas.text_rect({50, 60, 60, 70}, 50, 60, "12");
    });
    EXPECT_EQ(
        lines,
        (Lines{"header handles 4", "font 1 Liberation Sans -20 400", "select 1",
               "brush 2 style 0 EBEBEB", "select 2", "bkcolour EBEBEB",
               "text 12 at 50,60 options 6 rect 50,60,150,90 bounds 50,60,149,89",
               "brush 3 style 1 EBEBEB", "select 3", "delete 2", "bkmode 1", "textcolour FF0000",
               // clear brush: only clipping, bounds are the text's within the rectangle
               "text 12 at 50,60 options 4 rect 50,60,60,70 bounds 50,60,59,69", "record 14"}));
}

TEST(MetaFileCanvas, FontSizesAndStyles) {
    struct Case {
        int points;
        int height;
    };
    for (const Case c : {Case{8, -11}, Case{15, -20}, Case{10, -13}, Case{9, -12}}) {
        MetaFile metafile;
        MetaFileCanvas canvas(metafile, fonts());
        canvas.set_font_size(c.points);
        EXPECT_EQ(canvas.font_height(), c.height) << c.points;
    }
    const Lines lines = recording([](MetaFileCanvas& canvas) {
        canvas.set_font_face("Liberation Serif");
        canvas.set_font_weight(700);
        canvas.set_font_italic(true);
        canvas.set_text_align(kTaRight | kTaBaseline);
        canvas.text_out(100, 100, "m");
    });
    // right and baseline aligned: the box ends at x and stands on the baseline
    // (Liberation Serif Bold Italic at em 11: "m" advances 9, ascent 10, height 12)
    EXPECT_EQ(lines[1], "font 1 Liberation Serif -11 700 italic");
    EXPECT_EQ(lines[5], "align 26");
    EXPECT_EQ(lines[6], "text m at 100,100 options 0 rect 0,0,-1,-1 bounds 91,90,99,101");
}

TEST(MetaFileCanvas, ShapesUseTheSixteenBitFormsWhenTheyFit) {
    std::optional<MetaFile> metafile;
    const Lines lines = recording(
        [](MetaFileCanvas& canvas) {
            canvas.rectangle({1, 2, 3, 4});
            canvas.ellipse({1, 2, 3, 4});
            const PointL small[] = {{0, 0}, {10, 0}, {10, 10}};
            const PointL large[] = {{0, 0}, {40000, 0}, {10, 10}};
            canvas.polygon(small);
            canvas.polygon(large);
            canvas.polyline(small);
            canvas.polyline(large);
            canvas.polyline({});  // nothing to draw
        },
        &metafile);
    EXPECT_EQ(lines, (Lines{"header handles 3", "pen 1 style 0 width 1 000000", "select 1",
                            "brush 2 style 0 FFFFFF", "select 2", "record 43", "record 42",
                            "record 86", "record 3", "record 87", "record 4", "record 14"}));
    const auto& polygon = std::get<EmrPolygon>(metafile->records[8]);
    EXPECT_EQ(polygon.bounds, (RectL{0, 0, 40000, 10}));
    EXPECT_EQ(polygon.points.size(), 3u);
}

TEST(MetaFileCanvas, SurrogatePairsGetOneAdvanceAndAZero) {
    std::optional<MetaFile> metafile;
    recording([](MetaFileCanvas& canvas) { canvas.text_out(0, 0, "a\xF0\x9F\x97\xBA"); },
              &metafile);
    const auto& text = std::get<EmrExtTextOutW>(metafile->records[5]);
    EXPECT_EQ(text.text.size(), 3u);
    ASSERT_EQ(text.advances.size(), 3u);
    EXPECT_EQ(text.advances[2], 0);
}

}  // namespace
}  // namespace loxera::pdf::gdi
