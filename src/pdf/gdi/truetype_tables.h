#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

// Readers of the TrueType tables the PDF fonts need. Every reader takes the raw table bytes as
// the font gives them (16-bit values big-endian) and checks every offset against the table's
// size: a damaged table yields fewer characters or none, never a read outside the table.
namespace loxera::pdf::gdi {

// One character of the font's character map: a UTF-16 code, its glyph and the glyph's advance
// width in thousandths of an em.
struct WideChar {
    std::uint16_t code = 0;
    std::uint16_t width = 0;
    std::uint16_t glyph = 0;
};

// Every character of the format-4 subtable of platform 3, encoding 1 (Unicode BMP), or encoding
// 0 (symbol) when there is no encoding 1, in code order. Empty when there is no such usable
// subtable.
std::vector<WideChar> read_character_map(std::string_view cmap);

// Sets the widths of the characters from "hmtx", with the number of horizontal metrics from
// "hhea" and the units per em from "head". A glyph beyond the metrics takes the last advance
// width; glyph 0 keeps width 0; so do all characters when units per em has none of the bits 4
// to 14 set.
void read_widths(std::vector<WideChar>& characters, std::string_view head, std::string_view hhea,
                 std::string_view hmtx);

// The PostScript name (name identifier 6) from a "name" table, or none.
std::optional<std::string> read_postscript_name(std::string_view name);

// An advance width in font units in thousandths of an em, rounded half up; 0 when units per em
// has none of the bits 4 to 14 set (below 16, or 32768 alone).
std::uint16_t em_thousandths(std::uint16_t advance, std::uint16_t units_per_em);

// Every character that the face's Windows Unicode map (platform 3, encoding 1), or its Windows
// symbol map (3, 0) when it has no Unicode one, maps to a glyph, in code order, with the glyph's
// advance width in thousandths of an em. Empty when that map is not in format 4. The face's
// active character map is the same before and after.
std::vector<WideChar> read_character_map(FT_FaceRec_* face);

// The face's PostScript name, or none.
std::optional<std::string> read_postscript_name(FT_FaceRec_* face);

}  // namespace loxera::pdf::gdi
