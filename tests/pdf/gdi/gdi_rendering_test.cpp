#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "image/bitmap.h"
#include "pdf/gdi/metafile_playback.h"
#include "pdf/gdi/pdf_document_gdi.h"
#include "pdf/gdi/pdf_font_truetype.h"
#include "pdf/gdi/test_document.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_errors.h"
#include "pdf/pdf_image.h"
#include "pdf/pdf_output.h"
#include "support/temp_dir.h"

namespace loxera::pdf {
namespace {

using gdi::MetaFileCanvas;
using gdi::RectL;
using gdi::rgb;

TEST(GdiRendering, LineWithTheDefaultPen) {
    Document doc;
    doc.surface.move_to(100, 200);
    doc.surface.line_to(300, 200);
    EXPECT_EQ(doc.Render(), "q\n0 0 0 RG\n[] 0 d\n0.75 w\n75 692 m\n225 692 l\nS\nQ\n");
}

TEST(GdiRendering, LinePathsAndTheirStartPoints) {
    struct Case {
        const char* name;
        void (*draw)(MetaFileCanvas&);
        const char* content;
    };
    const Case cases[] = {
        {"two move/line pairs share one pen setting",
         [](MetaFileCanvas& s) {
             s.move_to(100, 200);
             s.line_to(300, 200);
             s.move_to(100, 198);
             s.line_to(300, 198);
         },
         "q\n0 0 0 RG\n[] 0 d\n0.75 w\n75 692 m\n225 692 l\nS\n75 693.5 m\n225 693.5 l\nS\nQ\n"},
        {"a move to the origin",
         [](MetaFileCanvas& s) {
             s.move_to(0, 0);
             s.line_to(10, 10);
         },
         "q\n0 0 0 RG\n[] 0 d\n0.75 w\n0 842 m\n7.5 834.5 l\nS\nQ\n"},
        {"consecutive lines continue one path",
         [](MetaFileCanvas& s) {
             s.move_to(0, 0);
             s.line_to(10, 0);
             s.line_to(10, 10);
         },
         "q\n0 0 0 RG\n[] 0 d\n0.75 w\n0 842 m\n7.5 842 l\n7.5 834.5 l\nS\nQ\n"},
        {"a line without a move starts where the previous line ended",
         [](MetaFileCanvas& s) {
             s.move_to(0, 0);
             s.line_to(10, 0);
             s.set_pen_width(2);  // a new pen between the lines ends the path
             s.line_to(10, 10);
         },
         "q\n0 0 0 RG\n[] 0 d\n0.75 w\n0 842 m\n7.5 842 l\nS\n1.5 w\n7.5 842 m\n7.5 834.5 l\nS\n"
         "Q\n"},
        {"the first line of a surface starts at the origin",
         [](MetaFileCanvas& s) { s.line_to(10, 10); },
         "q\n0 0 0 RG\n[] 0 d\n0.75 w\n0 842 m\n7.5 834.5 l\nS\nQ\n"},
        {"pen colour and style",
         [](MetaFileCanvas& s) {
             s.set_pen_colour(rgb(255, 0, 0));
             s.set_pen_style(gdi::kPsDot);
             s.move_to(0, 0);
             s.line_to(4, 0);
         },
         "q\n1 0 0 RG\n[1 1 ] 0 d\n0.75 w\n0 842 m\n3 842 l\nS\nQ\n"},
    };
    for (const Case& c : cases) {
        Document doc;
        c.draw(doc.surface);
        EXPECT_EQ(doc.Render(), c.content) << c.name;
    }
}

TEST(GdiRendering, TextInARectangleWithASolidBrush) {
    Document doc;
    doc.surface.set_brush_colour(rgb(235, 235, 235));
    doc.surface.set_font_size(15);
    doc.surface.text_rect({100, 200, 180, 230}, 100, 200, "12");
    // Liberation Sans at em 20: ascent 18, so the baseline lies 18 units below the top.
    EXPECT_EQ(doc.Render(),
              "q\n/F0 15 Tf\nn\n0.92 0.92 0.92 rg\n75 670.25 59.25 21.75 re\nf\n0 0 0 rg\n"
              "q\n75 692 m\n75 670.25 l\n134.25 670.25 l\n134.25 692 l\nh\nW\nn\n"
              "BT\n75 678.5 Td\n(12) Tj\nET\nQ\nQ\n");
}

TEST(GdiRendering, TheFontLastChosenInAClippedTextStaysThePagesFont) {
    // The clipped text ends with the companion; the next text selects the single-byte font again.
    Document doc;
    doc.surface.set_font_size(15);
    doc.surface.text_rect({0, 0, 40, 30}, 0, 0, "1\xC5\x99");  // 1ř
    doc.surface.text_out(0, 100, "2");
    const std::string content = doc.Render();
    EXPECT_NE(content.find("(1) Tj\n/F1 15 Tf\n<0119> Tj\nET\nQ\n/F0 15 Tf\nBT\n"),
              std::string::npos)
        << content;
}

TEST(GdiRendering, PlainTextHasNoFillAndNoClipping) {
    Document doc;
    doc.surface.set_text_colour(rgb(0, 0, 255));
    doc.surface.text_out(40, 100, "a(b)\\");
    EXPECT_EQ(doc.Render(),
              "q\n/F0 8.25 Tf\n0 0 1 rg\nBT\n30 759.5 Td\n(a\\(b\\)\\\\) Tj\nET\nQ\n");
}

TEST(GdiRendering, TextAlignmentShiftsTheStartPoint) {
    struct Case {
        std::uint32_t align;
        const char* td;
    };
    // "mm" at em 11: advances 9 + 9 = 18 units; ascent 10, descent 2.
    const Case cases[] = {
        {gdi::kTaTop | gdi::kTaLeft, "75 84.5 Td"},        // 842 - (1000 + 10) * 0.75
        {gdi::kTaBaseline, "75 92 Td"},                    // on the reference point
        {gdi::kTaBottom, "75 93.5 Td"},                    // one descent above it
        {gdi::kTaRight | gdi::kTaBaseline, "61.5 92 Td"},  // 18 units to the left
        {gdi::kTaCenter | gdi::kTaBaseline, "68.25 92 Td"},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.surface.set_text_align(c.align);
        doc.surface.text_out(100, 1000, "mm");
        EXPECT_NE(doc.Render().find(std::string("BT\n") + c.td + "\n(mm) Tj\n"), std::string::npos)
            << c.align;
    }
}

TEST(GdiRendering, MapPageOfTheExport) {
    Document doc;
    Bitmap bitmap(2, 2);
    auto image = std::make_unique<TPdfImage>(doc.pdf, bitmap);
    doc.pdf.AddXObject("img0_0", std::move(image));
    doc.pdf.Canvas().DrawXObject(0, 21.5f, 595.5f, 820, "img0_0");

    MetaFileCanvas& s = doc.surface;
    s.text_out(57, 1000, "30km");  // scale bar label under the image
    s.move_to(57, 1000);
    s.line_to(181, 1000);
    s.move_to(57, 998);
    s.line_to(181, 998);
    for (const auto& [left, number] : {std::pair{40, "1"}, std::pair{500, "3"}}) {
        s.set_brush_colour(rgb(235, 235, 235));
        s.set_font_size(15);
        s.text_rect({left, 40, left + 40, 70}, left, 40, number);
    }
    EXPECT_EQ(doc.Render(),
              "q\n595.5 0 0 820 0 21.5 cm\n/img0_0 Do\nQ\n"
              "q\n/F0 8.25 Tf\n0 0 0 rg\nBT\n42.75 84.5 Td\n(30km) Tj\nET\n"
              "0 0 0 RG\n[] 0 d\n0.75 w\n42.75 92 m\n135.75 92 l\nS\n"
              "42.75 93.5 m\n135.75 93.5 l\nS\n"
              "/F0 15 Tf\nn\n0.92 0.92 0.92 rg\n30 790.25 29.25 21.75 re\nf\n0 0 0 rg\n"
              "q\n30 812 m\n30 790.25 l\n59.25 790.25 l\n59.25 812 l\nh\nW\nn\n"
              "BT\n30 798.5 Td\n(1) Tj\nET\nQ\n"
              "n\n0.92 0.92 0.92 rg\n375 790.25 29.25 21.75 re\nf\n0 0 0 rg\n"
              "q\n375 812 m\n375 790.25 l\n404.25 790.25 l\n404.25 812 l\nh\nW\nn\n"
              "BT\n375 798.5 Td\n(3) Tj\nET\nQ\n"
              "Q\n");
    // one font and its descriptor, numbered after pages, contents and images
    ASSERT_EQ(doc.pdf.Fonts().size(), 1u);
    EXPECT_EQ(doc.Font(0).Data().ObjectNumber(), 7);
}

TEST(GdiRendering, PagesWithoutSurfaceKeepTheirContent) {
    TPdfDocumentGDI pdf(0, kDate);
    TPdfPage& first = pdf.AddPage();
    pdf.Canvas().GSave();
    pdf.Canvas().GRestore();
    TPdfPage& second = pdf.AddPage();
    pdf.PageCanvas().move_to(0, 0);
    pdf.PageCanvas().line_to(1, 1);
    Save(pdf);
    EXPECT_EQ(Content(first), "q\nQ\n");
    EXPECT_NE(Content(second).find("0.75 841.25 l"), std::string::npos);
}

TEST(GdiRendering, SavedStatesAreLimitedAndMustBeBalanced) {
    test::TempDir folder;
    struct Case {
        int saves;
        int restores;
        bool written;
    };
    for (const Case c : {Case{10, 10, true}, Case{11, 0, false}, Case{1, 2, false}}) {
        Document doc;
        for (int i = 0; i < c.saves; ++i) {
            doc.surface.save_dc();
        }
        for (int i = 0; i < c.restores; ++i) {
            doc.surface.restore_dc();
        }
        SCOPED_TRACE(std::to_string(c.saves) + " " + std::to_string(c.restores));
        if (c.written) {
            EXPECT_NO_THROW(doc.pdf.WriteToFile(folder / "states.pdf", kDate));
        } else {
            EXPECT_THROW(doc.pdf.WriteToFile(folder / "states.pdf", kDate), EPdfInvalidOperation);
        }
    }
}

TEST(GdiRendering, SelectingAMissingObjectStopsThePlaybackOfThatPage) {
    TPdfDocumentGDI pdf(0, kDate);
    TPdfPage& page = pdf.AddPage();
    gdi::MetaFile metafile;
    metafile.width = 793;
    metafile.height = 1123;
    metafile.records = {gdi::EmrHeader{{793, 1123}, 3}, gdi::EmrMoveToEx{{0, 0}},
                        gdi::EmrLineTo{{4, 0}},         gdi::EmrSelectObject{2},
                        gdi::EmrLineTo{{8, 0}},         gdi::EmrEof{}};
    RenderMetaFile(pdf.Canvas(), metafile, 1, 0, 0);
    EXPECT_EQ(Content(page), "q\n0 0 0 RG\n[] 0 d\n0 w\n0 842 m\n3 842 l\nS\nQ\n");
}

// Plays a recording of 800 x 1120 surface units: a header, then the records.
std::string Play(std::vector<gdi::Record> records, float scale = 1, float x_offset = 0,
                 float y_offset = 0) {
    TPdfDocumentGDI pdf(0, kDate);
    TPdfPage& page = pdf.AddPage();
    gdi::MetaFile metafile;
    metafile.width = 800;
    metafile.height = 1120;
    metafile.records.emplace_back(gdi::EmrHeader{{800, 1120}, 2});
    for (gdi::Record& record : records) {
        metafile.records.push_back(std::move(record));
    }
    metafile.records.emplace_back(gdi::EmrEof{});
    RenderMetaFile(pdf.Canvas(), metafile, scale, x_offset, y_offset);
    return Content(page);
}

TEST(GdiRendering, ExtentsOriginsTransformsAndSavedStatesMapThePoints) {
    using namespace gdi;
    struct Case {
        const char* name;
        std::vector<Record> records;  // before a line from (0, 0) to (10, 10)
        float scale, x_offset, y_offset;
        const char* path;
    };
    const Case cases[] = {
        {"window origin", {EmrSetWindowOrgEx{{10, 20}}}, 1, 0, 0, "-7.5 857 m\n0 849.5 l\n"},
        {"viewport origin", {EmrSetViewportOrgEx{{20, 40}}}, 1, 0, 0, "15 812 m\n22.5 804.5 l\n"},
        {"window extent twice the surface",
         {EmrSetWindowExtEx{{1600, 2240}}},
         1,
         0,
         0,
         "0 842 m\n3.75 838.25 l\n"},
        // the viewport origin is taken in window units, rounded
        {"viewport origin under a larger window",
         {EmrSetWindowExtEx{{1000, 1400}}, EmrSetViewportOrgEx{{21, 40}}},
         1,
         0,
         0,
         "19.5 804.5 m\n25.5 798.5 l\n"},
        {"world transform scales and shifts, shear ignored",
         {EmrSetWorldTransform{{2, 5, 7, 3, 10, 20}}},
         1,
         0,
         0,
         "7.5 827 m\n22.5 804.5 l\n"},
        {"a restored state brings its mapping back",
         {EmrSaveDC{}, EmrSetWindowOrgEx{{10, 20}}, EmrRestoreDC{-1}},
         1,
         0,
         0,
         "0 842 m\n7.5 834.5 l\n"},
        {"scale and world offsets", {}, 2, 10, 20, "10 862 m\n25 847 l\n"},
    };
    for (const Case& c : cases) {
        std::vector<Record> records = c.records;
        records.push_back(EmrMoveToEx{{0, 0}});
        records.push_back(EmrLineTo{{10, 10}});
        const std::string content = Play(records, c.scale, c.x_offset, c.y_offset);
        EXPECT_NE(content.find(c.path), std::string::npos) << c.name << "\n" << content;
    }
}

TEST(GdiRendering, StockObjectsSetTheBrushAndThePen) {
    struct Case {
        std::vector<std::uint32_t> stock;  // indices selected in this order
        const char* content;
    };
    // A fresh state has a black pen of width 0 and a black brush; the box is (0, 0, 4, 4).
    const Case cases[] = {
        {{0}, "0 0 0 RG\n[] 0 d\n0 w\n1 1 1 rg\n0 839 3 3 re\nB\n"},
        {{2}, "0 0 0 RG\n[] 0 d\n0 w\n0.5 0.5 0.5 rg\n0 839 3 3 re\nB\n"},
        {{3}, "0 0 0 RG\n[] 0 d\n0 w\n0.4 0.4 0.4 rg\n0 839 3 3 re\nB\n"},
        {{0, 4}, "0 0 0 RG\n[] 0 d\n0 w\n0 0 0 rg\n0 839 3 3 re\nB\n"},
        {{5}, "0 0 0 RG\n[] 0 d\n0 w\n0 839 3 3 re\nS\n"},  // null brush: outline only
        {{6}, "1 1 1 RG\n[] 0 d\n0 w\n0 0 0 rg\n0 839 3 3 re\nB\n"},
        {{8}, "0 0 0 rg\n0 839 3 3 re\nf\n"},  // null pen: filled only
        {{8, 7}, "0 0 0 RG\n[] 0 d\n0 w\n0 0 0 rg\n0 839 3 3 re\nB\n"},
        {{9, 17}, "0 0 0 RG\n[] 0 d\n0 w\n0 0 0 rg\n0 839 3 3 re\nB\n"},  // other stock objects
    };
    for (const Case& c : cases) {
        std::vector<gdi::Record> records;
        for (std::uint32_t index : c.stock) {
            records.push_back(gdi::EmrSelectObject{gdi::kStockObject | index});
        }
        records.push_back(gdi::EmrRectangle{{0, 0, 4, 4}});
        EXPECT_EQ(Play(records), std::string("q\n") + c.content + "Q\n") << c.stock.front();
    }
}

TEST(GdiRendering, SurfaceRecordsThatTheExportDoesNotUse) {
    Document doc;
    doc.surface.set_pen_style(gdi::kPsNull);
    doc.surface.set_brush_colour(rgb(255, 0, 0));
    doc.surface.rectangle({0, 0, 40, 20});
    doc.surface.set_pen_style(gdi::kPsSolid);
    doc.surface.set_brush_style(gdi::kBsNull);
    const gdi::PointL triangle[] = {{0, 0}, {40, 0}, {0, 40}};
    doc.surface.polygon(triangle);
    EXPECT_EQ(doc.Render(),
              "q\n1 0 0 rg\n0 827 30 15 re\nf\n"  // null pen: filled only
              "0 0 0 RG\n[] 0 d\n0.75 w\n0 842 m\n30 842 l\n0 812 l\nh\nS\n"  // clear brush
              "Q\n");
}

}  // namespace
}  // namespace loxera::pdf
