#include "pdf/pdf_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_errors.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_image.h"
#include "pdf_test_support.h"

namespace loxera::pdf {
namespace {

using test::ContentOf;
using test::kCreated;
using test::ParsePdf;
using test::SaveToText;

struct OperatorCase {
    const char* name;
    std::function<void(TPdfCanvas&)> draw;
    const char* expected;
};

TEST(PdfCanvasTest, OperatorsWriteOneLineEach) {
    const std::vector<std::int32_t> dotted = {1, 1};
    const std::vector<std::int32_t> starts_with_zero = {0, 3};
    const OperatorCase cases[] = {
        {"GSave", [](TPdfCanvas& c) { c.GSave(); }, "q\n"},
        {"GRestore", [](TPdfCanvas& c) { c.GRestore(); }, "Q\n"},
        {"ConcatToCTM", [](TPdfCanvas& c) { c.ConcatToCTM(595.5f, 0, 0, 820, 0, 21.5f); },
         "595.5 0 0 820 0 21.5 cm\n"},
        {"SetLineWidth", [](TPdfCanvas& c) { c.SetLineWidth(0.75f); }, "0.75 w\n"},
        {"SetDash dotted", [&](TPdfCanvas& c) { c.SetDash(dotted, 0); }, "[1 1 ] 0 d\n"},
        {"SetDash solid", [](TPdfCanvas& c) { c.SetDash({}, 0); }, "[] 0 d\n"},
        {"SetDash zero first", [&](TPdfCanvas& c) { c.SetDash(starts_with_zero, 2); }, "[] 2 d\n"},
        {"MoveTo", [](TPdfCanvas& c) { c.MoveTo(56.7f, 800); }, "56.7 800 m\n"},
        {"LineTo", [](TPdfCanvas& c) { c.LineTo(225, 692); }, "225 692 l\n"},
        {"CurveTo", [](TPdfCanvas& c) { c.CurveTo(1, 2.5f, -3, 4, 0.004f, 6.126f); },
         "1 2.5 -3 4 0 6.13 c\n"},
        {"Rectangle", [](TPdfCanvas& c) { c.Rectangle(0, 21.5f, 595.5f, 820); },
         "0 21.5 595.5 820 re\n"},
        {"ClosePath", [](TPdfCanvas& c) { c.ClosePath(); }, "h\n"},
        {"NewPath", [](TPdfCanvas& c) { c.NewPath(); }, "n\n"},
        {"Stroke", [](TPdfCanvas& c) { c.Stroke(); }, "S\n"},
        {"Fill", [](TPdfCanvas& c) { c.Fill(); }, "f\n"},
        {"FillStroke", [](TPdfCanvas& c) { c.FillStroke(); }, "B\n"},
        {"Clip", [](TPdfCanvas& c) { c.Clip(); }, "W\n"},
        {"SetRGBFillColor", [](TPdfCanvas& c) { c.SetRGBFillColor(PdfRGB(235, 235, 235)); },
         "0.92 0.92 0.92 rg\n"},
        {"SetRGBStrokeColor", [](TPdfCanvas& c) { c.SetRGBStrokeColor(PdfRGB(0, 0, 0)); },
         "0 0 0 RG\n"},
        {"SetFontAndSize", [](TPdfCanvas& c) { c.SetFontAndSize("F0", 8.25f); }, "/F0 8.25 Tf\n"},
        {"SetTextMatrix", [](TPdfCanvas& c) { c.SetTextMatrix(1, 0, 0, 1, 72, 720.5f); },
         "1 0 0 1 72 720.5 Tm\n"},
        {"ExecuteXObject", [](TPdfCanvas& c) { c.ExecuteXObject("img0_0"); }, "/img0_0 Do\n"},
    };
    for (const OperatorCase& c : cases) {
        TPdfDocument document(0, kCreated);
        TPdfPage& page = document.AddPage();
        c.draw(document.Canvas());
        EXPECT_EQ(ContentOf(page), c.expected) << c.name;
    }
}

TEST(PdfCanvasTest, WithoutPageNothingIsWritten) {
    TPdfDocument document(0, kCreated);
    TPdfCanvas& canvas = document.Canvas();
    canvas.MoveTo(1, 2);
    canvas.SetRGBFillColor(PdfRGB(1, 2, 3));
    canvas.SetDash({}, 0);
    EXPECT_EQ(canvas.ContentWriter(), nullptr);
    EXPECT_THROW(canvas.GetPage(), EPdfInvalidOperation);

    TPdfPage& page = document.AddPage();
    EXPECT_EQ(ContentOf(page), "");

    TPdfCanvas orphan(nullptr);
    try {
        orphan.GetDoc();
        FAIL() << "a canvas without document gave one";
    } catch (const EPdfInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "GetDoc");
    }
}

TEST(PdfCanvasTest, DrawingGoesToTheCurrentPage) {
    TPdfDocument document(0, kCreated);
    TPdfPage& first = document.AddPage();
    document.Canvas().Stroke();
    TPdfPage& second = document.AddPage();
    document.Canvas().Fill();
    EXPECT_EQ(ContentOf(first), "S\n");
    EXPECT_EQ(ContentOf(second), "f\n");
    document.Canvas().SetPage(first);
    document.Canvas().ClosePath();
    EXPECT_EQ(ContentOf(first), "S\nh\n");
}

class CanvasImageTest : public ::testing::Test {
protected:
    CanvasImageTest() : document(0, kCreated) {
        document.AddPage();
        Bitmap bitmap(4, 3);
        image = &document.AddXObject("img0_0", std::make_unique<TPdfImage>(document, bitmap));
    }
    TPdfDocument document;
    TPdfXObject* image;
};

TEST_F(CanvasImageTest, DrawXObjectPaintsAndAddsOneResourcePerPage) {
    TPdfPage& first = *document.Pages()[0];
    document.Canvas().DrawXObject(0, 21.5f, 595.5f, 820, "img0_0");
    document.Canvas().DrawXObject(10, 20, 30, 40, "img0_0");
    EXPECT_EQ(ContentOf(first),
              "q\n595.5 0 0 820 0 21.5 cm\n/img0_0 Do\nQ\n"
              "q\n30 0 0 40 10 20 cm\n/img0_0 Do\nQ\n");
    TPdfPage& second = document.AddPage();
    document.Canvas().DrawXObject(0, 0, 1, 1, "img0_0");

    const auto parsed = ParsePdf(SaveToText(document));
    const std::string resources = "/XObject <<\n/img0_0 6 0 R\n>>";
    EXPECT_NE(parsed.objects.at(first.ObjectNumber()).find(resources), std::string::npos);
    EXPECT_NE(parsed.objects.at(second.ObjectNumber()).find(resources), std::string::npos);
}

TEST_F(CanvasImageTest, DrawXObjectFailures) {
    try {
        document.Canvas().DrawXObject(0, 0, 1, 1, "img9_9");
        FAIL() << "drew an image that is not filed";
    } catch (const EPdfInvalidValue& error) {
        EXPECT_STREQ(error.what(), "DrawXObject: unknown img9_9");
    }
    document.Pages()[0]->ValueAs<TPdfDictionary>("Resources")->RemoveItem("XObject");
    try {
        document.Canvas().DrawXObject(0, 0, 1, 1, "img0_0");
        FAIL() << "drew an image on a page without XObject resources";
    } catch (const EPdfInvalidValue& error) {
        EXPECT_STREQ(error.what(), "DrawXObject: no XObject");
    }
    EXPECT_EQ(ContentOf(*document.Pages()[0]), "");
}

class StubFont : public TPdfFont {
public:
    explicit StubFont(TPdfDocument& document)
        : TPdfFont(&document.Xref().Register(std::make_unique<TPdfDictionary>())) {}
    void Complete() override {}
};

TEST(PdfCanvasTest, SetPDFFontWritesTfOnlyOnChange) {
    TPdfDocument document(0, kCreated);
    TPdfPage& page = document.AddPage();
    TPdfFont& font = document.AddFont(std::make_unique<StubFont>(document));
    TPdfFont& other = document.AddFont(std::make_unique<StubFont>(document));
    TPdfCanvas& canvas = document.Canvas();

    canvas.SetPDFFont(nullptr, 8);
    canvas.SetPDFFont(&font, 8.25f);
    canvas.SetPDFFont(&font, 8.25f);
    canvas.SetPDFFont(&font, 15);
    canvas.SetPDFFont(&other, 15);
    canvas.SetPDFFont(&font, 300);
    EXPECT_EQ(ContentOf(page), "/F0 8.25 Tf\n/F0 15 Tf\n/F1 15 Tf\n/F0 300 Tf\n");
    auto& fonts = *page.ValueAs<TPdfDictionary>("Resources")->ValueAs<TPdfDictionary>("Font");
    ASSERT_EQ(fonts.ItemCount(), 2u);
    EXPECT_EQ(fonts.ValueByName("F0"), &font.Data());
    EXPECT_EQ(fonts.ValueByName("F1"), &other.Data());

    try {
        canvas.SetPDFFont(&font, 300.5f);
        FAIL() << "accepted a font size above 300";
    } catch (const EPdfInvalidValue& error) {
        EXPECT_STREQ(error.what(), "SetFontSize");
    }
    EXPECT_EQ(ContentOf(page), "/F0 8.25 Tf\n/F0 15 Tf\n/F1 15 Tf\n/F0 300 Tf\n/F0 300.5 Tf\n");

    // Every page starts without a current font.
    TPdfPage& next = document.AddPage();
    canvas.SetPDFFont(&font, 15);
    EXPECT_EQ(ContentOf(next), "/F0 15 Tf\n");
}

}  // namespace
}  // namespace loxera::pdf
