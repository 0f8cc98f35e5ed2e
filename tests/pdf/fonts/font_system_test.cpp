#include "pdf/fonts/font_system.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>

namespace loxera::fonts {
namespace {

// Reference values read from the Liberation font files' own tables (units per em 2048), scaled
// to the realised size: at height -1000 one pixel is one thousandth of an em.

const FontSystem& fonts() {
    static const FontSystem system;
    return system;
}

LogicalFont logical(std::u16string face, int height, int weight = 400, bool italic = false) {
    LogicalFont font;
    font.set_face_name(std::move(face));
    font.height = height;
    font.weight = weight;
    font.italic = italic ? 1 : 0;
    return font;
}

TEST(FontSystem, ListsTrueTypeFamiliesSortedOnceEach) {
    const std::vector<std::string> families = fonts().truetype_families();
    for (const char* expected : {"Liberation Sans", "Liberation Serif", "Liberation Mono",
                                 "DejaVu Sans", "DejaVu Sans Condensed"}) {
        EXPECT_NE(std::find(families.begin(), families.end(), expected), families.end())
            << expected;
    }
    for (std::size_t i = 1; i < families.size(); ++i) {
        EXPECT_LT(strcasecmp(families[i - 1].c_str(), families[i].c_str()), 0)
            << families[i - 1] << " / " << families[i];
    }
    for (const std::string& name : families) {
        EXPECT_NE(name.front(), '@') << name;
    }
}

TEST(FontSystem, SubstitutesMetricCompatibleFamilies) {
    EXPECT_EQ(fonts().substitute("Arial"), "Liberation Sans");
    EXPECT_EQ(fonts().substitute("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(fonts().substitute("Courier New"), "Liberation Mono");
    EXPECT_EQ(fonts().substitute("Liberation Serif"), "Liberation Serif");
}

TEST(FontSystem, RealisesAtThousandUnitsPerEm) {
    const auto font = fonts().realize(logical(u"Liberation Sans", -1000));
    EXPECT_EQ(font->family(), "Liberation Sans");

    const TextMetrics& text = font->text_metrics();
    EXPECT_EQ(text.ascent, 905);   // win ascent 1854
    EXPECT_EQ(text.descent, 212);  // win descent 434
    EXPECT_EQ(text.height, 1117);
    EXPECT_EQ(text.internal_leading, 117);
    EXPECT_TRUE(text.variable_pitch);

    const OutlineMetrics& outline = font->outline_metrics();
    EXPECT_EQ(outline.ascent, 728);    // typo ascender 1491
    EXPECT_EQ(outline.descent, -210);  // typo descender -431
    EXPECT_EQ(outline.italic_angle, 0);
    EXPECT_EQ(outline.font_box.left, -203);
    EXPECT_EQ(outline.font_box.bottom, -303);
    EXPECT_EQ(outline.font_box.right, 1050);
    EXPECT_EQ(outline.font_box.top, 910);
}

TEST(FontSystem, AdvancesOfCharacters) {
    struct Case {
        std::u16string face;
        int weight;
        bool italic;
        char32_t code;
        int advance;
    };
    const Case cases[] = {
        {u"Liberation Sans", 400, false, U' ', 278},
        {u"Liberation Sans", 400, false, U'm', 833},
        {u"Liberation Sans", 400, false, U'A', 667},
        {u"Liberation Sans", 400, false, U'ř', 333},
        {u"Liberation Sans", 400, false, U'€', 556},
        {u"Liberation Sans", 400, false, U'\uE123', 0},  // no glyph
        {u"Liberation Sans", 700, true, U'm', 889},      // the bold italic face
        {u"Liberation Mono", 400, false, U'm', 600},
        {u"Liberation Mono", 400, false, U' ', 600},
    };
    for (const Case& c : cases) {
        const auto font = fonts().realize(logical(c.face, -1000, c.weight, c.italic));
        EXPECT_EQ(font->advance(c.code), c.advance) << static_cast<unsigned>(c.code);
    }
}

TEST(FontSystem, StylesAndPitch) {
    const auto bold_italic = fonts().realize(logical(u"Liberation Sans", -1000, 700, true));
    EXPECT_EQ(bold_italic->outline_metrics().italic_angle, -12);
    EXPECT_TRUE(bold_italic->text_metrics().variable_pitch);
    const auto mono = fonts().realize(logical(u"Liberation Mono", -1000));
    EXPECT_FALSE(mono->text_metrics().variable_pitch);
}

TEST(FontSystem, HeightsInPixels) {
    // 8 points at 96 pixels per inch: em height 11.
    const auto small = fonts().realize(logical(u"Liberation Sans", -11));
    EXPECT_EQ(small->text_metrics().ascent, 10);
    EXPECT_EQ(small->text_metrics().descent, 2);
    EXPECT_EQ(small->text_metrics().internal_leading, 1);
    EXPECT_EQ(small->advance(U'm'), 9);  // 1706 * 11 / 2048 = 9.16
    // A positive height is the cell height: 1117 gives an em of about 1000 again.
    const auto cell = fonts().realize(logical(u"Liberation Sans", 1117));
    EXPECT_EQ(cell->text_metrics().height, 1117);
    EXPECT_EQ(cell->advance(U'm'), 833);
}

TEST(FontSystem, ReadsRawTables) {
    const auto font = fonts().realize(logical(u"Liberation Sans", -1000));
    const std::string head = font->table("head");
    ASSERT_EQ(head.size(), 54u);
    // unitsPerEm, big-endian at offset 18
    EXPECT_EQ((static_cast<unsigned char>(head[18]) << 8) | static_cast<unsigned char>(head[19]),
              2048);
    for (const char* tag : {"cmap", "hmtx", "hhea", "name"}) {
        EXPECT_FALSE(font->table(tag).empty()) << tag;
    }
    EXPECT_TRUE(font->table("zzzz").empty());
}

TEST(FontSystem, UnknownFaceFallsBackToAnInstalledFace) {
    const auto font = fonts().realize(logical(u"No Such Face Anywhere", -1000));
    EXPECT_FALSE(font->family().empty());
    EXPECT_GT(font->advance(U'm'), 0);
}

}  // namespace
}  // namespace loxera::fonts
