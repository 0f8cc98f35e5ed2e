#include "layout/page_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/message_ids.h"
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
              "\n[right]\nleft=19,4\ntop=14\n"
              "\n[number_first_right]\nleft=0,7\ntop=28\n"
              "\n[number_first_left]\nleft=19,4\ntop=28\n");
}

// Distance of a box of `size` at `at` from the nearest page edge, cm; negative when it sticks
// out.
double inset_of(const BoxPosition& at, const BoxSize& size, const PageSize& page) {
    return std::min(
        {at.left, at.top, page.width - at.left - size.width, page.height - at.top - size.height});
}

// The template beside the executable and the Reset values are one set: the same margins and box
// positions, portrait, and every box (of the template's size) where printers print.
TEST(PdfSettingsFile, TemplateAndResetValuesKeepEveryBoxInsideThePrintableArea) {
    const TempDir dir;
    const IniFile shipped(LOXERA_PDF_INI_TEMPLATE);
    const BoxSize size = read_label_size(shipped);
    ASSERT_GT(size.width, 0);
    ASSERT_GT(size.height, 0);
    IniFile reset(dir / "pdf.ini", ',');
    write_reset_values(reset);
    const PageSize portrait = page_size_for_orientation(Orientation::Portrait);
    struct Case {
        const char* name;
        const IniFile* file;
    };
    for (const Case& c : {Case{"template", &shipped}, Case{"reset", &reset}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_orientation(*c.file), Orientation::Portrait);
        for (const char* section : kBoxSections) {
            EXPECT_GE(inset_of(read_box(*c.file, section), size, portrait), kPrintableInset)
                << section;
        }
        // Odd pages carry the mirror image of the even pages' number box.
        const BoxPosition right = read_box(*c.file, kNumberRightSection);
        const BoxPosition left = read_box(*c.file, kNumberLeftSection);
        EXPECT_NEAR(left.left, portrait.width - right.left - size.width, 1e-12);
        EXPECT_EQ(left.top, right.top);
        EXPECT_NO_THROW(check_boxes_on_page(*c.file, "pdf.ini", portrait));
    }
    for (const char* section : kBoxSections) {
        EXPECT_EQ(read_box(shipped, section).left, read_box(reset, section).left) << section;
        EXPECT_EQ(read_box(shipped, section).top, read_box(reset, section).top) << section;
    }
    const Margins a = read_margins(shipped), b = read_margins(reset);
    EXPECT_EQ(std::vector<double>({a.top, a.bottom, a.left, a.right}),
              std::vector<double>({b.top, b.bottom, b.left, b.right}));
}

// A box that would stick out of the page of the orientation is refused with the file, the
// section, the key and the value as the file has it; a box flush with an edge is on the page.
TEST(PdfSettingsFile, BoxesOffThePageAreRefusedByFileSectionKeyAndValue) {
    struct Case {
        const char* name;
        std::string contents;
        int orientation;
        std::vector<std::string> refused;  // section, key, value; empty: accepted
    };
    const std::string label = "[label]\nwidth=0,9\nheight=0,6\n";
    const std::vector<Case> cases = {
        {"past the right edge",
         label + "[right]\nleft=20,3\ntop=14\n",
         0,
         {"right", "left", "20,3"}},
        {"flush with the right edge", label + "[right]\nleft=20.1\ntop=14\n", 0, {}},
        {"flush with the bottom edge", label + "[bottom]\nleft=10\ntop=29,1\n", 0, {}},
        {"past the bottom edge",
         label + "[Bottom]\nleft=10\ntop=29.2\n",
         0,
         {"bottom", "top", "29.2"}},
        {"left of the page", label + "[left]\nleft=-0,1\ntop=14\n", 0, {"left", "left", "-0,1"}},
        {"above the page", label + "[top]\nleft=10\ntop=-1\n", 0, {"top", "top", "-1"}},
        {"portrait bottom on a landscape page",
         label + "[number_first_right]\nleft=0.7\ntop=28\n",
         1,
         {"number_first_right", "top", "28"}},
        {"landscape right edge on a portrait page",
         label + "[number_first_left]\nleft=28\ntop=1\n",
         0,
         {"number_first_left", "left", "28"}},
        {"the same on a landscape page", label + "[number_first_left]\nleft=28\ntop=1\n", 1, {}},
        // Without [label] the boxes have no size; their corner must still be on the page.
        {"no label size", "[right]\nleft=21\ntop=29.7\n", 0, {}},
        {"no label size, corner off",
         "[right]\nleft=21.01\ntop=1\n",
         0,
         {"right", "left", "21.01"}},
        {"nothing stored", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        write_file(dir / "pdf.ini", c.contents);
        const std::string name = (dir / "pdf.ini").string();
        const PageSize page = page_size_for_orientation(orientation_of_item(c.orientation));
        try {
            check_boxes_on_page(IniFile(name), name, page);
            EXPECT_TRUE(c.refused.empty()) << "accepted";
        } catch (const BoxOffPage& error) {
            ASSERT_FALSE(c.refused.empty()) << error.what();
            EXPECT_EQ(error.id(), msg::kBoxOffPage);
            std::vector<std::string> expected{name};
            expected.insert(expected.end(), c.refused.begin(), c.refused.end());
            EXPECT_EQ(error.values(), expected);
            EXPECT_NE(
                std::string(error.what())
                    .find(name + ": [" + c.refused[0] + "] " + c.refused[1] + "=" + c.refused[2]),
                std::string::npos)
                << error.what();
        }
    }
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
    EXPECT_EQ(read_orientation(missing), Orientation::Portrait);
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
        EXPECT_EQ(read_orientation_item(IniFile(dir / "pdf.ini")), c.read) << c.stored;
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
        Miniature m = design_miniature(orientation_of_item(c.orientation));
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
        EXPECT_EQ(read_orientation_item(file), c.orientation);
    }
}

TEST(PdfSettingsFile, LoadPlacesTheResetValuesOnThePortraitMiniature) {
    const TempDir dir;
    IniFile file(dir / "pdf.ini");
    write_reset_values(file);
    Miniature m = design_miniature(Orientation::Portrait);
    load_miniature(file, m, RoundingRule::HalfEven);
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

// The readout of a drag tells what Save would write: scaled by the page of the orientation,
// to 0.01 cm, with the locale's separator.
TEST(PdfSettingsFile, DragReadoutScalesByTheSelectedPage) {
    const Miniature portrait = design_miniature(Orientation::Portrait);
    const Miniature landscape = design_miniature(Orientation::Landscape);
    EXPECT_DOUBLE_EQ(across_cm(portrait, 417), 21);
    EXPECT_DOUBLE_EQ(down_cm(portrait, 515), 29.7);
    EXPECT_DOUBLE_EQ(across_cm(landscape, 515), 29.7);
    EXPECT_DOUBLE_EQ(down_cm(landscape, 417), 21);
    struct Case {
        double cm;
        char separator;
        const char* text;
    };
    for (const Case& c : {Case{199 * 21.0 / 417, ',', "10,02"}, Case{28, '.', "28"},
                          Case{0.704, ',', "0,7"}, Case{0.006, '.', "0.01"}, Case{0, ',', "0"}}) {
        EXPECT_EQ(readout_cm(c.cm, c.separator), c.text) << c.cm;
    }
}

// The Reset layout turned to landscape and back: labels near an edge keep their distance from it
// in centimetres, the top label stays centred, margins keep their centimetres; back in portrait
// everything is within a pixel of where it was.
TEST(PdfSettingsFile, TurningKeepsLabelsAtTheirEdgesAndMarginsInCentimetres) {
    Miniature m = design_miniature(Orientation::Portrait);
    m.label(FreeLabel::Top) = {199, 12, 20, 18};
    m.label(FreeLabel::Bottom) = {199, 486, 20, 18};
    m.label(FreeLabel::Left) = {14, 243, 20, 18};
    m.label(FreeLabel::Right) = {385, 243, 20, 18};
    m.label(FreeLabel::Number) = {14, 486, 18, 20};
    m.margin_top = m.margin_bottom = 17;  // 1 cm of 29.7 on 515 px
    m.margin_left = m.margin_right = 20;  // 1 cm of 21 on 417 px
    const Miniature portrait = m;

    turn_miniature(m, Orientation::Landscape);
    EXPECT_EQ(m.client_width, 515);
    EXPECT_EQ(m.client_height, 417);
    EXPECT_EQ(m.orientation, Orientation::Landscape);
    struct Case {
        FreeLabel label;
        int left, top;  // on the landscape miniature
    };
    for (const Case& c : {
             // centred across (its centre 209 of 417 -> 258 of 515), 0.7 cm from the top
             Case{FreeLabel::Top, 248, 14},
             // 11 px = 0.63 cm above the bottom edge stays 0.63 cm = 12.6 px above it
             Case{FreeLabel::Bottom, 248, 386},
             // 0.7 cm from the left edge, halfway down
             Case{FreeLabel::Left, 12, 195},
             // 12 px = 0.6 cm from the right edge stays 0.6 cm = 10.5 px from it
             Case{FreeLabel::Right, 485, 195},
             Case{FreeLabel::Number, 12, 387},
         }) {
        SCOPED_TRACE(static_cast<int>(c.label));
        EXPECT_EQ(m.label(c.label).left, c.left);
        EXPECT_EQ(m.label(c.label).top, c.top);
    }
    // 1 cm is 19.86 px down and 17.34 px across the landscape miniature.
    EXPECT_EQ(m.margin_top, 19);
    EXPECT_EQ(m.margin_bottom, 19);
    EXPECT_EQ(m.margin_left, 17);
    EXPECT_EQ(m.margin_right, 17);

    turn_miniature(m, Orientation::Portrait);
    EXPECT_EQ(m.client_width, 417);
    for (int i = 0; i < kFreeLabelCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m.labels[i].left, portrait.labels[i].left, 1);
        EXPECT_EQ(m.labels[i].top, portrait.labels[i].top);
    }
    // Whole pixels both ways: a margin may come back a pixel narrower (0.05 cm).
    EXPECT_NEAR(m.margin_top, 17, 1);
    EXPECT_NEAR(m.margin_left, 20, 1);
}

// Labels and margins that do not fit the turned miniature are kept inside it.
TEST(PdfSettingsFile, TurningKeepsEverythingInsideTheNewClientArea) {
    Miniature m = design_miniature(Orientation::Landscape);  // 515 x 417
    m.label(FreeLabel::Right) = {495, 399, 20, 18};   // flush with the right and bottom edges
    m.label(FreeLabel::Bottom) = {900, 900, 20, 18};  // off the miniature altogether
    m.label(FreeLabel::Top) = {-30, -30, 20, 18};
    m.margin_top = 400;
    m.margin_left = 500;
    turn_miniature(m, Orientation::Portrait);  // 417 x 515
    for (const LabelRect& label : m.labels) {
        EXPECT_GE(label.left, 0);
        EXPECT_GE(label.top, 0);
        EXPECT_LE(label.left + label.width, 417);
        EXPECT_LE(label.top + label.height, 515);
    }
    EXPECT_EQ(m.label(FreeLabel::Right).left, 417 - 20);
    EXPECT_EQ(m.label(FreeLabel::Right).top, 515 - 18);
    EXPECT_EQ(m.label(FreeLabel::Top).left, 0);
    EXPECT_LE(m.margin_top, 515);
    EXPECT_LE(m.margin_left, 417);
}

// Converted to landscape as the settings window turns it (and back), the Reset layout keeps
// every box of the template's size where printers print.
TEST(PdfSettingsFile, ConvertingTheResetLayoutKeepsEveryBoxInsideThePrintableArea) {
    const TempDir dir;
    IniFile file(dir / "pdf.ini");
    write_reset_values(file);
    const BoxSize box{0.9, 0.6};
    for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        SCOPED_TRACE(item_of(orientation));
        convert_orientation(file, orientation, RoundingRule::HalfEven);
        EXPECT_EQ(read_orientation(file), orientation);
        const PageSize page = page_size_for_orientation(orientation);
        for (const char* section : kBoxSections) {
            EXPECT_GE(inset_of(read_box(file, section), box, page), kPrintableInset) << section;
        }
        // Margins keep their centimetres to within a pixel of the miniature (about 0.06 cm).
        const Margins margins = read_margins(file);
        for (const double margin : {margins.top, margins.bottom, margins.left, margins.right}) {
            EXPECT_NEAR(margin, 1, 0.06);
        }
    }
}

TEST(PdfSettingsFile, ConvertingToTheSameShapeWritesNothing) {
    const TempDir dir;
    for (const char* stored : {"-1", "1"}) {
        const std::string text =
            std::string("[orientation]\nitemindex=") + stored + "\n[bottom]\nleft=10\ntop=28\n";
        write_file(dir / "pdf.ini", text);
        IniFile file(dir / "pdf.ini");
        convert_orientation(file, Orientation::Landscape, RoundingRule::HalfEven);
        EXPECT_EQ(read_file(dir / "pdf.ini"), text) << stored;
    }
}

}  // namespace
}  // namespace loxera
