#include "layout/page_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/rounding.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

TEST(PdfSettingsFile, ResetWritesTheDefaultsInPlaceAndKeepsTheLabelSection) {
    const TempDir dir;
    write_file(dir / "pdf.ini", "[label]\nwidth=0,9\nheight=0,6\n[orientation]\nitemindex=1\n");
    IniFile file(dir / "pdf.ini", ',');
    write_reset_values(file);
    EXPECT_EQ(read_file(dir / "pdf.ini"),
              "[label]\nwidth=0,9\nheight=0,6\n"
              "[orientation]\nitemindex=0\n"
              // New sections are set off by a blank line.
              "\n[page]\nmargin-top=1\nmargin-bottom=1\nmargin-left=1\nmargin-right=1\n"
              "\n[top]\nleft=10\ntop=0,7\n"
              "\n[bottom]\nleft=10\ntop=28\n"
              "\n[left]\nleft=0,7\ntop=14\n"
              "\n[right]\nleft=20\ntop=14\n"
              "\n[number_first_right]\nleft=0,7\ntop=28\n"
              "\n[number_first_left]\nleft=20,3\ntop=28\n");
}

TEST(PdfSettingsFile, NamesMatchWhateverTheirCapitals) {
    for (const char* text : {"[Bottom]\nLeft=3.5\nTOP=27\n[PAGE]\nmargin-bottom=2,5\n",
                             "\n[bottom]\nleft=3,5\ntop=27\n[page]\nMargin-Bottom=2.5\n"}) {
        SCOPED_TRACE(text);
        const TempDir dir;
        write_file(dir / "pdf.ini", text);
        const IniFile file(dir / "pdf.ini");
        EXPECT_EQ(read_box(file, kBottomSection).left, 3.5);
        EXPECT_EQ(read_box(file, kBottomSection).top, 27);
        EXPECT_EQ(read_margins(file).bottom, 2.5);
    }
}

TEST(PdfSettingsFile, MissingOrBadValuesReadAsZero) {
    const TempDir dir;
    write_file(dir / "pdf.ini", "[page]\nmargin-top=abc\nmargin-left=\n[label]\nwidth=1cm\n");
    const IniFile file(dir / "pdf.ini");
    const Margins m = read_margins(file);
    EXPECT_EQ(m.top, 0);
    EXPECT_EQ(m.left, 0);
    EXPECT_EQ(m.right, 0);
    EXPECT_EQ(read_label_size(file).width, 0);
    EXPECT_EQ(read_label_size(file).height, 0);
    const IniFile missing(dir / "none.ini");
    EXPECT_EQ(read_box(missing, kNumberLeftSection).left, 0);
    EXPECT_EQ(read_orientation(missing), 0);
}

TEST(PdfSettingsFile, OrientationIsHeldWithinMinusOneAndOne) {
    struct Case {
        const char* stored;
        int read;
    };
    for (const Case& c :
         {Case{"5", 1}, Case{"-3", -1}, Case{"-1", -1}, Case{"1", 1}, Case{"x", 0}}) {
        const TempDir dir;
        write_file(dir / "pdf.ini", std::string("[orientation]\nitemindex=") + c.stored + "\n");
        EXPECT_EQ(read_orientation(IniFile(dir / "pdf.ini")), c.read) << c.stored;
    }
}

TEST(PdfSettingsFile, SaveScalesTheMiniatureToTheSelectedPage) {
    struct Case {
        int orientation;
        double across_cm, down_cm;
    };
    for (const Case& c : {Case{0, 21, 29.7}, Case{1, 29.7, 21}}) {
        SCOPED_TRACE(c.orientation);
        const TempDir dir;
        IniFile file(dir / "pdf.ini");
        Miniature m = design_miniature(c.orientation);
        m.margin_top = 30;
        m.margin_left = 40;
        m.label(FreeLabel::Right) = {100, 200, 20, 18};
        m.label(FreeLabel::Number) = {0, 50, 18, 20};  // at the left edge
        save_miniature(file, m);

        const double per_px_across = c.across_cm / m.client_width;
        const double per_px_down = c.down_cm / m.client_height;
        EXPECT_NEAR(read_margins(file).top, 30 * per_px_down, 1e-12);
        EXPECT_NEAR(read_margins(file).left, 40 * per_px_across, 1e-12);
        EXPECT_NEAR(read_box(file, kRightSection).left, 100 * per_px_across, 1e-12);
        EXPECT_NEAR(read_box(file, kRightSection).top, 200 * per_px_down, 1e-12);
        // The mirrored box: page width less the box width, as it sits at the left edge.
        EXPECT_NEAR(read_box(file, kNumberLeftSection).left, c.across_cm - 18 * per_px_across,
                    1e-12);
        EXPECT_EQ(read_box(file, kNumberLeftSection).top, read_box(file, kNumberRightSection).top);
        EXPECT_EQ(read_orientation(file), c.orientation);
    }
}

TEST(PdfSettingsFile, LoadPlacesTheResetValuesOnThePortraitMiniature) {
    const TempDir dir;
    IniFile file(dir / "pdf.ini");
    write_reset_values(file);
    Miniature m = design_miniature(0);
    const RoundingRule saved = rounding_rule();
    set_rounding_rule(RoundingRule::HalfEven);
    load_miniature(file, m);
    set_rounding_rule(saved);
    // 417 x 10 / 21 = 198.57, 515 x 0.7 / 29.7 = 12.14, 515 x 28 / 29.7 = 485.52,
    // 417 x 1 / 21 = 19.86, 515 x 1 / 29.7 = 17.34
    EXPECT_EQ(m.label(FreeLabel::Top).left, 199);
    EXPECT_EQ(m.label(FreeLabel::Top).top, 12);
    EXPECT_EQ(m.label(FreeLabel::Number).top, 486);
    EXPECT_EQ(m.label(FreeLabel::Number).left, 14);
    EXPECT_EQ(m.label(FreeLabel::Number).width, 18);  // sizes stay
    EXPECT_EQ(m.margin_left, 20);
    EXPECT_EQ(m.margin_right, 20);
    EXPECT_EQ(m.margin_top, 17);
}

TEST(PdfSettingsFile, DragCaptionsScaleByThePortraitPageWithTheLocaleSeparator) {
    EXPECT_EQ(free_label_caption(100, 297, 210, 297, ','), "x=10\r\ny=29,7\r\n");
    // In landscape the client is 297 wide, and the caption still scales by 21 across.
    EXPECT_EQ(free_label_caption(297, 105, 297, 210, '.'), "x=21\r\ny=14.85\r\n");
    EXPECT_EQ(margin_width_caption(15, 210, ','), "1,5");
    EXPECT_EQ(margin_height_caption(30, 297, '.'), "3");
}

// The template's positions are saved for portrait; turned to landscape as the settings window
// turns them, the boxes below the page and beyond its right edge come back onto it.
TEST(PdfSettingsFile, ConvertingToTheOtherOrientationPutsEveryBoxOnThePage) {
    const TempDir dir;
    IniFile file(dir / "pdf.ini");
    write_reset_values(file);
    const BoxSize box{0.9, 0.6};
    const char* sections[] = {kTopSection,   kBottomSection,      kLeftSection,
                              kRightSection, kNumberRightSection, kNumberLeftSection};
    struct Case {
        int orientation;
        double width_cm, height_cm;
    };
    for (const Case& c : {Case{1, 29.7, 21}, Case{0, 21, 29.7}}) {
        SCOPED_TRACE(c.orientation);
        convert_orientation(file, c.orientation);
        EXPECT_EQ(read_orientation(file), c.orientation);
        for (const char* section : sections) {
            const BoxPosition at = read_box(file, section);
            EXPECT_GE(at.left, 0) << section;
            EXPECT_GE(at.top, 0) << section;
            EXPECT_LE(at.left + box.width, c.width_cm) << section;
            EXPECT_LE(at.top + box.height, c.height_cm) << section;
        }
    }
    // Portrait again: the bottom box was pulled to 20 px above the landscape miniature's bottom
    // (397 px), which scales back by the portrait page.
    EXPECT_NEAR(read_box(file, kBottomSection).top, 397 * 29.7 / 515, 1e-12);
}

TEST(PdfSettingsFile, ConvertingPullsOnlyTheBoxesBeyondTheNewEdges) {
    const TempDir dir;
    IniFile file(dir / "pdf.ini");
    write_reset_values(file);
    convert_orientation(file, 1);
    // Bottom at 28 cm is 486 px on the portrait miniature, beyond the landscape height of 417.
    EXPECT_NEAR(read_box(file, kBottomSection).top, 397 * 21.0 / 417, 1e-12);
    EXPECT_NEAR(read_box(file, kNumberRightSection).top, 397 * 21.0 / 417, 1e-12);
    // Right at 20 cm is 397 px across, inside the landscape width of 515: it keeps its pixels.
    EXPECT_NEAR(read_box(file, kRightSection).left, 397 * 29.7 / 515, 1e-12);
    EXPECT_NEAR(read_box(file, kTopSection).left, 199 * 29.7 / 515, 1e-12);
    EXPECT_NEAR(read_margins(file).top, 17 * 21.0 / 417, 1e-12);
}

TEST(PdfSettingsFile, ConvertingToTheSameShapeWritesNothing) {
    const TempDir dir;
    for (const char* stored : {"-1", "1"}) {
        const std::string text =
            std::string("[orientation]\nitemindex=") + stored + "\n[bottom]\nleft=10\ntop=28\n";
        write_file(dir / "pdf.ini", text);
        IniFile file(dir / "pdf.ini");
        convert_orientation(file, 1);
        EXPECT_EQ(read_file(dir / "pdf.ini"), text) << stored;
    }
}

}  // namespace
}  // namespace loxera
