// Pages drawn on their surfaces, written to a file and read back by qpdf and poppler.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "pdf/gdi/test_document.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace loxera::pdf {
namespace {

using loxera::test::CommandResult;

class GdiReaders : public ::testing::Test {
protected:
    // Two pages: a map page's label, scale lines and box, and Czech text in another face.
    void SetUp() override {
        TPdfDocumentGDI pdf(0, kDate);
        pdf.AddPage();
        gdi::MetaFileCanvas& first = pdf.PageCanvas();
        first.text_out(57, 1000, "500 m");
        first.move_to(57, 1020);
        first.line_to(181, 1020);
        first.text_out(57, 300, "Příliš žluťoučký kůň úpěl");
        first.set_brush_colour(gdi::rgb(235, 235, 235));
        first.set_font_size(15);
        first.text_rect({40, 40, 100, 80}, 40, 40, "12");
        pdf.AddPage();
        gdi::MetaFileCanvas& second = pdf.PageCanvas();
        second.set_font_face("Liberation Serif");
        second.set_font_weight(700);
        second.text_out(100, 100, "Česká mapa");
        pdf.WriteToFile(path_, kDate);
    }

    test::TempDir folder_;
    std::filesystem::path path_ = folder_ / "atlas.pdf";
};

TEST_F(GdiReaders, QpdfFindsNoErrors) {
    const CommandResult check = loxera::test::run_command("qpdf --check " + path_.string());
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos)
        << check.output;
}

TEST_F(GdiReaders, PopplerExtractsTheTextsThroughTheUnicodeMaps) {
    const CommandResult text =
        loxera::test::run_command("pdftotext -enc UTF-8 " + path_.string() + " -");
    ASSERT_EQ(text.status, 0) << text.output;
    for (const char* expected : {"500 m", "12", "Příliš žluťoučký kůň úpěl", "Česká mapa"}) {
        EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
    }
}

TEST_F(GdiReaders, PopplerListsTheFonts) {
    const CommandResult fonts = loxera::test::run_command("pdffonts " + path_.string());
    ASSERT_EQ(fonts.status, 0) << fonts.output;
    for (const char* expected :
         {"LiberationSans                       TrueType          WinAnsi",
          "LiberationSans                       CID TrueType      Identity-H",
          "LiberationSerif,Bold                 TrueType          WinAnsi",
          "LiberationSerif,Bold                 CID TrueType      Identity-H"}) {
        EXPECT_NE(fonts.output.find(expected), std::string::npos) << expected << "\n"
                                                                  << fonts.output;
    }
}

}  // namespace
}  // namespace loxera::pdf
