#include "pdf/gdi/truetype_tables.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <utility>

#include "platform/fonts/font_system.h"
#include "platform/fonts/utf16.h"

namespace loxera::pdf::gdi {
namespace {

std::string be16(std::uint32_t value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

struct Segment {
    std::uint16_t start, end, delta;
    std::vector<std::uint16_t> glyphs;  // empty: glyph = code + delta
};

// A "cmap" table with one subtable record pointing at a format-4 subtable built from the
// segments (the last segment should end at 0xFFFF as fonts do).
std::string make_cmap(const std::vector<Segment>& segments, std::uint16_t platform = 3,
                      std::uint16_t encoding = 1, std::uint16_t format = 4,
                      std::uint32_t offset = 12) {
    const std::size_t n = segments.size();
    std::string ends, starts, deltas, range_offsets, glyph_array;
    std::size_t glyphs_before = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Segment& s = segments[i];
        ends += be16(s.end);
        starts += be16(s.start);
        deltas += be16(s.delta);
        if (s.glyphs.empty()) {
            range_offsets += be16(0);
        } else {
            // from this range offset entry to the segment's first glyph array entry
            range_offsets += be16(static_cast<std::uint32_t>(2 * (n - i) + 2 * glyphs_before));
            for (std::uint16_t g : s.glyphs) {
                glyph_array += be16(g);
            }
            glyphs_before += s.glyphs.size();
        }
    }
    std::string sub = be16(format) + be16(0) + be16(0) + be16(2 * n) + be16(0) + be16(0) + be16(0) +
                      ends + be16(0) + starts + deltas + range_offsets + glyph_array;
    std::string table = be16(0) + be16(1) + be16(platform) + be16(encoding) + be16(offset >> 16) +
                        be16(offset & 0xFFFF);
    table.resize(offset, '\0');
    return table + sub;
}

TEST(CharacterMap, ReadsDeltaAndGlyphArraySegments) {
    const std::string cmap = make_cmap({
        {0x20, 0x22, static_cast<std::uint16_t>(3 - 0x20), {}},  // space..quote -> 3..5
        {0x0159, 0x015A, 0, {281, 0}},                           // ř -> 281, next has no glyph
        {0xFFFF, 0xFFFF, 1, {}},                                 // 0xFFFF + 1 wraps to 0
    });
    const std::vector<WideChar> chars = read_character_map(cmap);
    ASSERT_EQ(chars.size(), 6u);
    const std::uint16_t expected[][2] = {{0x20, 3},    {0x21, 4},  {0x22, 5},
                                         {0x159, 281}, {0x15A, 0}, {0xFFFF, 0}};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].code, expected[i][0]) << i;
        EXPECT_EQ(chars[i].glyph, expected[i][1]) << i;
    }
}

TEST(CharacterMap, UnusableSubtablesGiveNoCharacters) {
    const std::vector<Segment> segments = {{0x41, 0x41, 0, {}}, {0xFFFF, 0xFFFF, 1, {}}};
    EXPECT_EQ(read_character_map(make_cmap(segments, 3, 0)).size(), 2u);        // symbol fallback
    EXPECT_TRUE(read_character_map(make_cmap(segments, 1, 0)).empty());         // no Windows map
    EXPECT_TRUE(read_character_map(make_cmap(segments, 3, 1, 6)).empty());      // not format 4
    EXPECT_TRUE(read_character_map(make_cmap(segments, 3, 1, 4, 13)).empty());  // odd offset
    EXPECT_TRUE(read_character_map("").empty());
    // cut short inside the segment arrays: reads what is there and nothing beyond
    std::string cut = make_cmap(segments);
    cut.resize(cut.size() - 6);
    EXPECT_LE(read_character_map(cut).size(), 2u);
    // an offset past the end of the table
    std::string outside = make_cmap(segments);
    outside[8] = 0x7F;
    EXPECT_TRUE(read_character_map(outside).empty());
}

TEST(Widths, ScaleAdvancesToThousandthsOfAnEm) {
    std::string head(54, '\0');
    head.replace(18, 2, be16(2048));
    std::string hhea(36, '\0');
    hhea.replace(34, 2, be16(2));  // two horizontal metrics; later glyphs take the last advance
    const std::string hmtx = be16(1000) + be16(0) + be16(1366) + be16(0) + be16(0) + be16(0);
    std::vector<WideChar> chars = {{0x30, 0, 0}, {0x41, 0, 1}, {0x42, 0, 7}};
    read_widths(chars, head, hhea, hmtx);
    EXPECT_EQ(chars[0].width, 0);    // glyph 0 keeps 0
    EXPECT_EQ(chars[1].width, 667);  // 1366 * 1000 / 2048 = 666.99
    EXPECT_EQ(chars[2].width, 667);  // beyond the metrics: the last advance

    // 1000 units per em, which is not a power of two, is scaled all the same
    head.replace(18, 2, be16(1000));
    chars[1].width = 0;
    read_widths(chars, head, hhea, hmtx);
    EXPECT_EQ(chars[1].width, 1366);

    struct Case {
        std::uint16_t units_per_em;
        std::uint16_t width;
    };
    // too small, above the usual 16384 yet scaled, only bit 15 set
    for (const Case c : {Case{8, 0}, Case{20000, 68}, Case{32768, 0}}) {
        head.replace(18, 2, be16(c.units_per_em));
        std::vector<WideChar> one = {{0x41, 0, 1}};
        read_widths(one, head, hhea, hmtx);
        EXPECT_EQ(one[0].width, c.width) << c.units_per_em;
    }
}

TEST(TrueTypeTables, ReadTheInstalledLiberationSans) {
    const platform::FontSystem fonts;
    platform::LogicalFont logical;
    logical.set_face_name(u"Liberation Sans");
    logical.height = -1000;
    const auto font = fonts.realize(logical);

    std::vector<WideChar> chars = read_character_map(font->table("cmap"));
    read_widths(chars, font->table("head"), font->table("hhea"), font->table("hmtx"));
    auto find = [&](char16_t code) {
        const auto it = std::find_if(chars.begin(), chars.end(),
                                     [code](const WideChar& c) { return c.code == code; });
        return it == chars.end() ? WideChar{} : *it;
    };
    EXPECT_EQ(find(u'A').glyph, 36);
    EXPECT_EQ(find(u'A').width, 667);
    EXPECT_EQ(find(u'ř').glyph, 281);
    EXPECT_EQ(find(u'ř').width, 333);
    EXPECT_EQ(find(u'€').width, 556);
    EXPECT_TRUE(std::is_sorted(chars.begin(), chars.end(),
                               [](const auto& a, const auto& b) { return a.code < b.code; }));
    EXPECT_EQ(chars.size(), 669u);  // counted by an independent reader of the file

    EXPECT_EQ(read_postscript_name(font->table("name")), "LiberationSans");
    EXPECT_EQ(read_postscript_name(font->table("name").substr(0, 20)), std::nullopt);
}

// What the PDF shows of a character: the glyph and width the companion font writes, for every
// code that has one. A code listed twice takes its first entry, as the companion's look-up does.
std::map<std::uint16_t, std::pair<std::uint16_t, std::uint16_t>> shown(
    const std::vector<WideChar>& characters) {
    std::map<std::uint16_t, std::pair<std::uint16_t, std::uint16_t>> result;
    for (const WideChar& c : characters) {
        if (c.glyph != 0 || c.width != 0) {
            result.try_emplace(c.code, c.glyph, c.width);
        }
    }
    return result;
}

// FreeType's character maps, advances and PostScript names give the same as the tables read by
// hand, for every installed TrueType family in the four styles the PDF fonts realise.
TEST(TrueTypeTables, FreeTypeAgreesWithTheTablesOfEveryInstalledFace) {
    const platform::FontSystem fonts;
    const std::vector<std::string> families = fonts.truetype_families();
    ASSERT_FALSE(families.empty());
    std::size_t faces = 0;
    for (const std::string& family : families) {
        for (const auto& [weight, italic] : {std::pair{400, 0}, {700, 0}, {400, 1}, {700, 1}}) {
            platform::LogicalFont logical;
            logical.set_face_name(platform::utf8_to_utf16(family));
            logical.height = -1000;
            logical.weight = weight;
            logical.italic = static_cast<std::uint8_t>(italic);
            const auto font = fonts.realize(logical);
            const std::string label =
                family + " " + std::to_string(weight) + (italic ? " italic" : "");

            std::vector<WideChar> by_hand = read_character_map(font->table("cmap"));
            read_widths(by_hand, font->table("head"), font->table("hhea"), font->table("hmtx"));
            const auto expected = shown(by_hand);
            const std::vector<WideChar> by_freetype = read_character_map(font->freetype_face());
            EXPECT_TRUE(
                std::is_sorted(by_freetype.begin(), by_freetype.end(),
                               [](const auto& a, const auto& b) { return a.code < b.code; }))
                << label;
            const auto actual = shown(by_freetype);
            EXPECT_EQ(actual.size(), by_freetype.size()) << label;
            EXPECT_FALSE(actual.empty()) << label;
            std::size_t reported = 0;
            for (const auto& [code, glyph_width] : expected) {
                const auto found = actual.find(code);
                if ((found == actual.end() || found->second != glyph_width) && reported++ < 5) {
                    ADD_FAILURE() << label << " U+" << std::hex << code << std::dec << ": "
                                  << glyph_width.first << "/" << glyph_width.second << " by hand, "
                                  << (found == actual.end()
                                          ? std::string("none")
                                          : std::to_string(found->second.first) + "/" +
                                                std::to_string(found->second.second));
                }
            }
            for (const auto& [code, glyph_width] : actual) {
                if (!expected.contains(code) && reported++ < 5) {
                    ADD_FAILURE() << label << " U+" << std::hex << code << std::dec
                                  << ": only FreeType maps it, to " << glyph_width.first;
                }
            }
            EXPECT_EQ(read_postscript_name(font->freetype_face()),
                      read_postscript_name(font->table("name")))
                << label;
            // the face keeps the character map that advance() uses
            EXPECT_EQ(font->advance(U'A'), expected.contains(u'A') ? expected.at(u'A').second : 0)
                << label;
            ++faces;
        }
    }
    std::cout << families.size() << " families, " << faces << " faces compared\n";
}

}  // namespace
}  // namespace loxera::pdf::gdi
