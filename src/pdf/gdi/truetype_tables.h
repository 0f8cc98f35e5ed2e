#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FT_FaceRec_;

// What the PDF fonts read of a TrueType face beyond its metrics: the characters of its Windows
// character map with their glyphs and widths (from "cmap" and "hmtx"), and its PostScript name
// (from "name"), all through FreeType.
namespace loxera::pdf::gdi {

// One character of the font's character map: a UTF-16 code, its glyph and the glyph's advance
// width in thousandths of an em.
struct WideChar {
    std::uint16_t code = 0;
    std::uint16_t width = 0;
    std::uint16_t glyph = 0;
};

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
