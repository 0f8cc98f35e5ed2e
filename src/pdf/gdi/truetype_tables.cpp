#include "pdf/gdi/truetype_tables.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace loxera::pdf::gdi {
namespace {

// The character map the PDF fonts read: the face's first Windows Unicode map, or its first Windows
// symbol map when it has no Unicode one; none when that map is not in format 4. (The Unicode map
// that FreeType makes from the glyph names of a face without any has no format: none either.)
FT_CharMap windows_charmap(FT_Face face) {
    FT_CharMap unicode = nullptr;
    FT_CharMap symbol = nullptr;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id != 3) {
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

}  // namespace loxera::pdf::gdi
