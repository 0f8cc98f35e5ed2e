#include "pdf/gdi/truetype_tables.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace loxera::pdf::gdi {
namespace {

// Big-endian reads that answer none past the end of the table.
std::optional<std::uint16_t> u16(std::string_view table, std::size_t offset) {
    if (offset + 2 > table.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>((static_cast<unsigned char>(table[offset]) << 8) |
                                      static_cast<unsigned char>(table[offset + 1]));
}

std::optional<std::uint32_t> u32(std::string_view table, std::size_t offset) {
    const auto high = u16(table, offset);
    const auto low = u16(table, offset + 2);
    if (!high || !low) {
        return std::nullopt;
    }
    return (static_cast<std::uint32_t>(*high) << 16) | *low;
}

// The offset of the format-4 Unicode subtable, or none.
std::optional<std::size_t> unicode_subtable(std::string_view cmap) {
    const auto count = u16(cmap, 2);
    if (!count) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> symbol;
    std::optional<std::uint32_t> unicode;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t record = 4 + 8 * i;
        const auto platform = u16(cmap, record);
        const auto encoding = u16(cmap, record + 2);
        const auto offset = u32(cmap, record + 4);
        if (!platform || !encoding || !offset) {
            return std::nullopt;
        }
        if (*platform == 3 && *encoding == 1 && !unicode) {
            unicode = offset;
        } else if (*platform == 3 && *encoding == 0 && !symbol) {
            symbol = offset;
        }
    }
    const std::optional<std::uint32_t> chosen = unicode ? unicode : symbol;
    if (!chosen || *chosen % 2 != 0 || *chosen >= cmap.size() || u16(cmap, *chosen) != 4) {
        return std::nullopt;
    }
    return *chosen;
}

// The character map GDI reads: the face's first Windows Unicode map, or its first Windows symbol
// map when it has no Unicode one; none when that map is not in format 4. FreeType gives a face
// with only a symbol map a Unicode map of its own, made from the glyph names; that one is not in
// the file (it has no format) and is passed over.
FT_CharMap windows_charmap(FT_Face face) {
    FT_CharMap unicode = nullptr;
    FT_CharMap symbol = nullptr;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id != 3 || FT_Get_CMap_Format(map) < 0) {
            continue;
        }
        if (map->encoding_id == 1 && unicode == nullptr) {
            unicode = map;
        } else if (map->encoding_id == 0 && symbol == nullptr) {
            symbol = map;
        }
    }
    const FT_CharMap chosen = unicode != nullptr ? unicode : symbol;
    return chosen != nullptr && FT_Get_CMap_Format(chosen) == 4 ? chosen : nullptr;
}

// Makes a character map the face's active one for as long as it lives, then sets back the one
// that was active before.
class ActiveCharmap {
public:
    ActiveCharmap(FT_Face face, FT_CharMap charmap) : face_(face), previous_(face->charmap) {
        selected_ = FT_Set_Charmap(face, charmap) == 0;
    }
    ~ActiveCharmap() {
        if (previous_ != nullptr) {
            FT_Set_Charmap(face_, previous_);
        } else {
            face_->charmap = nullptr;  // FT_Set_Charmap takes no null map
        }
    }
    ActiveCharmap(const ActiveCharmap&) = delete;
    ActiveCharmap& operator=(const ActiveCharmap&) = delete;

    bool Selected() const { return selected_; }

private:
    FT_Face face_;
    FT_CharMap previous_;
    bool selected_ = false;
};

}  // namespace

std::uint16_t em_thousandths(std::uint16_t advance, std::uint16_t units_per_em) {
    if ((units_per_em & 0x7FF0) == 0) {
        return 0;
    }
    return static_cast<std::uint16_t>(
        (static_cast<std::uint32_t>(advance) * 1000 + units_per_em / 2) / units_per_em);
}

std::vector<WideChar> read_character_map(FT_FaceRec_* face) {
    const FT_CharMap charmap = windows_charmap(face);
    if (charmap == nullptr) {
        return {};
    }
    const ActiveCharmap active(face, charmap);
    if (!active.Selected()) {
        return {};
    }
    std::vector<WideChar> characters;
    FT_UInt glyph = 0;
    // A format-4 map holds 16-bit codes only.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= 0xFFFF;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        FT_Fixed advance = 0;
        // Unscaled: the advance in font units as "hmtx" holds it.
        const std::uint16_t width =
            FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0
                ? em_thousandths(static_cast<std::uint16_t>(advance), face->units_per_EM)
                : 0;
        characters.push_back(
            {static_cast<std::uint16_t>(code), width, static_cast<std::uint16_t>(glyph)});
    }
    return characters;
}

std::optional<std::string> read_postscript_name(FT_FaceRec_* face) {
    const char* name = FT_Get_Postscript_Name(face);
    if (name == nullptr || *name == '\0') {
        return std::nullopt;
    }
    return std::string(name);
}

std::vector<WideChar> read_character_map(std::string_view cmap) {
    const auto subtable = unicode_subtable(cmap);
    if (!subtable) {
        return {};
    }
    const std::size_t base = *subtable;
    const auto seg_count_x2 = u16(cmap, base + 6);
    if (!seg_count_x2) {
        return {};
    }
    const std::size_t segments = *seg_count_x2 / 2;
    const std::size_t ends = base + 14;
    const std::size_t starts = ends + 2 * segments + 2;  // after the reserved pad
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t range_offsets = deltas + 2 * segments;

    std::vector<WideChar> characters;
    for (std::size_t s = 0; s < segments; ++s) {
        const auto end = u16(cmap, ends + 2 * s);
        const auto start = u16(cmap, starts + 2 * s);
        const auto delta = u16(cmap, deltas + 2 * s);
        const std::size_t range_offset_at = range_offsets + 2 * s;
        const auto range_offset = u16(cmap, range_offset_at);
        if (!end || !start || !delta || !range_offset) {
            break;
        }
        for (std::uint32_t c = *start; c <= *end; ++c) {
            std::uint16_t glyph = 0;
            if (*range_offset == 0) {
                glyph = static_cast<std::uint16_t>(c + *delta);
            } else {
                // The glyph index array entry, addressed relative to the range offset itself.
                const auto entry = u16(cmap, range_offset_at + *range_offset + 2 * (c - *start));
                if (entry && *entry != 0) {
                    glyph = static_cast<std::uint16_t>(*entry + *delta);
                }
            }
            characters.push_back({static_cast<std::uint16_t>(c), 0, glyph});
        }
    }
    std::stable_sort(characters.begin(), characters.end(),
                     [](const WideChar& a, const WideChar& b) { return a.code < b.code; });
    return characters;
}

void read_widths(std::vector<WideChar>& characters, std::string_view head, std::string_view hhea,
                 std::string_view hmtx) {
    const auto units_per_em = u16(head, 18);
    const auto metrics_count = u16(hhea, 34);
    // A units per em without any of the bits 4 to 14 (below 16, or 32768 alone) gives no widths.
    if (!units_per_em || (*units_per_em & 0x7FF0) == 0 || !metrics_count || *metrics_count == 0) {
        return;
    }
    for (WideChar& character : characters) {
        if (character.glyph == 0) {
            continue;
        }
        const std::size_t metric = std::min<std::size_t>(character.glyph, *metrics_count - 1);
        const auto advance = u16(hmtx, 4 * metric);
        if (advance) {
            // Rounded to the nearest thousandth of an em.
            character.width = static_cast<std::uint16_t>(
                (static_cast<std::uint32_t>(*advance) * 1000 + *units_per_em / 2) / *units_per_em);
        }
    }
}

std::optional<std::string> read_postscript_name(std::string_view name) {
    const auto count = u16(name, 2);
    const auto strings = u16(name, 4);
    if (!count || !strings) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t record = 6 + 12 * i;
        const auto platform = u16(name, record);
        const auto name_id = u16(name, record + 6);
        const auto length = u16(name, record + 8);
        const auto offset = u16(name, record + 10);
        if (!platform || !name_id || !length || !offset) {
            return std::nullopt;
        }
        const std::size_t start = std::size_t{*strings} + *offset;
        if (*name_id != 6 || start + *length > name.size()) {
            continue;
        }
        const std::string_view bytes = name.substr(start, *length);
        std::string text;
        if (*platform == 3 || *platform == 0) {
            // UTF-16BE; a PostScript name is printable ASCII.
            for (std::size_t k = 1; k < bytes.size(); k += 2) {
                if (bytes[k - 1] == 0) {
                    text.push_back(bytes[k]);
                }
            }
        } else {
            text.assign(bytes);
        }
        if (!text.empty()) {
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace loxera::pdf::gdi
