#include "pdf/gdi/truetype_tables.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/fonts/font_system.h"

namespace loxera::pdf::gdi {
namespace {

std::string be16(std::uint32_t value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

std::string be32(std::uint32_t value) {
    return be16(value >> 16) + be16(value & 0xFFFF);
}

struct Segment {
    std::uint16_t start, end, delta;
    std::vector<std::uint16_t> glyphs;  // empty: glyph = code + delta
};

// A format-4 subtable built from the segments (the last should end at 0xFFFF as fonts do).
std::string format4(const std::vector<Segment>& segments) {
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
    const std::string body = be16(2 * n) + be16(0) + be16(0) + be16(0) + ends + be16(0) + starts +
                             deltas + range_offsets + glyph_array;
    return be16(4) + be16(static_cast<std::uint32_t>(6 + body.size())) + be16(0) + body;
}

// A format-6 subtable: codes from `first` on map to the glyphs.
std::string format6(std::uint16_t first, const std::vector<std::uint16_t>& glyphs) {
    std::string body = be16(first) + be16(static_cast<std::uint32_t>(glyphs.size()));
    for (std::uint16_t g : glyphs) {
        body += be16(g);
    }
    return be16(6) + be16(static_cast<std::uint32_t>(6 + body.size())) + be16(0) + body;
}

// A format-12 subtable with one group: codes `first` to `last` map to glyphs from `glyph` on.
std::string format12(std::uint32_t first, std::uint32_t last, std::uint32_t glyph) {
    return be16(12) + be16(0) + be32(28) + be32(0) + be32(1) + be32(first) + be32(last) +
           be32(glyph);
}

struct Subtable {
    std::uint16_t platform, encoding;
    std::string bytes;
};

// A TrueType font of empty glyphs, made in memory.
struct FontSpec {
    std::vector<Subtable> cmaps{};
    std::uint16_t units_per_em = 2048;
    std::uint16_t glyphs = 8;
    // The long metrics of "hmtx"; the glyphs after them take the last advance.
    std::vector<std::uint16_t> advances = {500, 1366, 1024};
    // Records of name identifier 6: platform, encoding and the string's bytes.
    std::vector<Subtable> postscript_names{};
    // A "post" table naming glyphs 1 and 2 "A" and "B".
    bool glyph_names = false;
};

std::string build_font(const FontSpec& spec) {
    std::vector<std::pair<std::string, std::string>> tables;  // tag order

    std::string cmap = be16(0) + be16(static_cast<std::uint32_t>(spec.cmaps.size()));
    std::string subtables;
    for (const Subtable& s : spec.cmaps) {
        const auto offset = 4 + 8 * spec.cmaps.size() + subtables.size();
        cmap += be16(s.platform) + be16(s.encoding) + be32(static_cast<std::uint32_t>(offset));
        subtables += s.bytes;
    }
    tables.emplace_back("cmap", cmap + subtables);
    tables.emplace_back("glyf", std::string(4, '\0'));
    tables.emplace_back("head", be32(0x10000) + be32(0x10000) + be32(0) + be32(0x5F0F3CF5) +
                                    be16(0) + be16(spec.units_per_em) + std::string(16, '\0') +
                                    be16(0) + be16(0) + be16(1000) + be16(1000) + be16(0) +
                                    be16(8) + be16(2) + be16(0) + be16(0));
    tables.emplace_back("hhea", be32(0x10000) + be16(800) + be16(0xFF38) + be16(0) + be16(2000) +
                                    std::string(6, '\0') + be16(1) + std::string(12, '\0') +
                                    be16(0) +
                                    be16(static_cast<std::uint32_t>(spec.advances.size())));
    std::string hmtx;
    for (std::uint16_t advance : spec.advances) {
        hmtx += be16(advance) + be16(0);
    }
    hmtx += std::string(2 * (spec.glyphs - spec.advances.size()), '\0');
    tables.emplace_back("hmtx", hmtx);
    tables.emplace_back("loca", std::string(2 * (spec.glyphs + 1u), '\0'));
    tables.emplace_back("maxp", be32(0x10000) + be16(spec.glyphs) + std::string(8, '\0') + be16(2) +
                                    std::string(18, '\0'));
    std::string name = be16(0) + be16(static_cast<std::uint32_t>(spec.postscript_names.size())) +
                       be16(static_cast<std::uint32_t>(6 + 12 * spec.postscript_names.size()));
    std::string strings;
    for (const Subtable& s : spec.postscript_names) {
        name += be16(s.platform) + be16(s.encoding) + be16(s.platform == 3 ? 0x409 : 0) + be16(6) +
                be16(static_cast<std::uint32_t>(s.bytes.size())) +
                be16(static_cast<std::uint32_t>(strings.size()));
        strings += s.bytes;
    }
    tables.emplace_back("name", name + strings);
    if (spec.glyph_names) {
        // format 2; 36 and 37 are "A" and "B" among the standard Macintosh names
        std::string post = be32(0x20000) + std::string(28, '\0') + be16(spec.glyphs);
        for (std::uint16_t glyph = 0; glyph < spec.glyphs; ++glyph) {
            post += be16(glyph == 1 ? 36 : glyph == 2 ? 37 : 0);
        }
        tables.emplace_back("post", post);
    }

    const auto count = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1;
    std::uint32_t log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    std::string font =
        be32(0x10000) + be16(count) + be16(16 * power) + be16(log) + be16(16 * (count - power));
    std::string data;
    for (const auto& [tag, bytes] : tables) {
        const auto offset = static_cast<std::uint32_t>(12 + 16 * count + data.size());
        font += tag + be32(0) + be32(offset) + be32(static_cast<std::uint32_t>(bytes.size()));
        data += bytes;
        data.resize((data.size() + 3) / 4 * 4, '\0');
    }
    return font + data;
}

// A FreeType face over font bytes that it keeps.
class MemoryFace {
public:
    explicit MemoryFace(std::string bytes) : bytes_(std::move(bytes)) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            return;
        }
        library_.reset(library);
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                               static_cast<FT_Long>(bytes_.size()), 0, &face) == 0) {
            face_.reset(face);
        }
    }
    FT_Face get() const { return face_.get(); }

private:
    struct LibraryDeleter {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDeleter {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    std::string bytes_;
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;  // released before the library
};

struct Expected {
    std::uint16_t code, glyph, width;
};

TEST(CharacterMap, WhichMapIsReadAndWhatItGives) {
    // A..C by delta to glyphs 1..3; ř to glyph 5 and the code after it to no glyph through the
    // glyph array; 0xFFFF + 1 wraps to no glyph.
    const std::string unicode = format4({{0x41, 0x43, static_cast<std::uint16_t>(1 - 0x41), {}},
                                         {0x159, 0x15A, 0, {5, 0}},
                                         {0xFFFF, 0xFFFF, 1, {}}});
    const std::string symbol = format4(
        {{0xF041, 0xF042, static_cast<std::uint16_t>(1 - 0xF041), {}}, {0xFFFF, 0xFFFF, 1, {}}});
    // Glyph 1 advances 1366 units, glyph 2 1024; glyphs 3 and 5 lie beyond the three long
    // metrics and take the last, 1024: at 2048 units per em 667 and 500 thousandths.
    const std::vector<Expected> from_unicode = {
        {0x41, 1, 667}, {0x42, 2, 500}, {0x43, 3, 500}, {0x159, 5, 500}};
    const std::vector<Expected> from_symbol = {{0xF041, 1, 667}, {0xF042, 2, 500}};

    struct Case {
        const char* what;
        FontSpec font;
        std::vector<Expected> characters;
    };
    const Case cases[] = {
        {"Unicode map", {.cmaps = {{3, 1, unicode}}}, from_unicode},
        {"Unicode map before a symbol map listed first",
         {.cmaps = {{3, 0, symbol}, {3, 1, unicode}}},
         from_unicode},
        {"symbol map when there is no Unicode one", {.cmaps = {{3, 0, symbol}}}, from_symbol},
        // FreeType makes the 32-bit Unicode map the face's active one; it is set back after
        {"symbol map beside a 32-bit Unicode map",
         {.cmaps = {{3, 0, symbol}, {3, 10, format12(0x41, 0x42, 1)}}},
         from_symbol},
        {"no map", {}, {}},
        // FreeType makes a Unicode map of its own for a face without any, from the glyph names
        {"no map but glyph names", {.glyph_names = true}, {}},
        {"a Unicode map in format 6, although a format-4 symbol map follows",
         {.cmaps = {{3, 0, symbol}, {3, 1, format6(0x41, {1, 2})}}},
         {}},
        {"maps of other platforms only",
         {.cmaps = {{0, 3, unicode}, {1, 0, format6(0x41, {1})}}},
         {}},
        {"1000 units per em",
         {.cmaps = {{3, 1, unicode}}, .units_per_em = 1000},
         {{0x41, 1, 1366}, {0x42, 2, 1024}, {0x43, 3, 1024}, {0x159, 5, 1024}}},
    };
    for (const Case& c : cases) {
        const MemoryFace face(build_font(c.font));
        ASSERT_NE(face.get(), nullptr) << c.what;
        const FT_CharMap active = face.get()->charmap;
        const std::vector<WideChar> read = read_character_map(face.get());
        ASSERT_EQ(read.size(), c.characters.size()) << c.what;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].code, c.characters[i].code) << c.what << " " << i;
            EXPECT_EQ(read[i].glyph, c.characters[i].glyph) << c.what << " " << i;
            EXPECT_EQ(read[i].width, c.characters[i].width) << c.what << " " << i;
        }
        EXPECT_EQ(face.get()->charmap, active) << c.what;  // the face's own choice is kept
    }
}

TEST(CharacterMap, WidthsInThousandthsOfAnEm) {
    struct Case {
        std::uint16_t advance, units_per_em, width;
    };
    const Case cases[] = {
        {1366, 2048, 667},   // 666.99
        {1024, 2048, 500},   // exact
        {1366, 1000, 1366},  // 1000 units per em is no power of two
        {16, 256, 63},       // 62.5 rounds up (256 units per em: Droid Sans Fallback)
        {1, 2000, 1},        // 0.5 rounds up
        {0, 2048, 0},       {1366, 20000, 68},  // above the usual 16384 yet scaled
        {1000, 16, 62500},                      // the smallest units per em that is scaled
        {1000, 15, 0},                          // too small
        {1000, 32768, 0},                       // only bit 15
    };
    for (const Case& c : cases) {
        EXPECT_EQ(em_thousandths(c.advance, c.units_per_em), c.width)
            << c.advance << " / " << c.units_per_em;
    }
}

TEST(PostScriptName, FromTheNameTable) {
    struct Case {
        const char* what;
        std::vector<Subtable> records;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"Windows, UTF-16", {{3, 1, std::string("\0L\0o\0x\0-\0B", 10)}}, "Lox-B"},
        {"Macintosh, one byte each", {{1, 0, "LoxMac"}}, "LoxMac"},
        {"none", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        FontSpec spec;
        spec.postscript_names = c.records;
        const MemoryFace face(build_font(spec));
        ASSERT_NE(face.get(), nullptr) << c.what;
        EXPECT_EQ(read_postscript_name(face.get()), c.name) << c.what;
    }
}

TEST(TrueTypeTables, ReadTheInstalledLiberationSans) {
    const fonts::FontSystem fonts;
    fonts::LogicalFont logical;
    logical.set_face_name(u"Liberation Sans");
    logical.height = -1000;
    const auto font = fonts.realize(logical);

    const std::vector<WideChar> chars = read_character_map(font->freetype_face());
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
    // counted by an independent reader of the file: 669 codes in the format-4 map, of which
    // 0xFFFF maps to no glyph
    EXPECT_EQ(chars.size(), 668u);
    // the face still finds characters for its advances
    EXPECT_EQ(font->advance(U'ř'), 333);

    EXPECT_EQ(read_postscript_name(font->freetype_face()), "LiberationSans");
}

}  // namespace
}  // namespace loxera::pdf::gdi
