#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/units.h"
#include "pdf/fonts/logical_font.h"

struct FT_FaceRec_;  // FreeType's face record (FT_Face is a pointer to it)

namespace loxera::fonts {

class FontCatalogue;

// What the PDF writer needs of the installed fonts: the TrueType families, and faces realised
// from logical fonts with their metrics and raw tables. A FontCatalogue says which fonts are
// installed and which face serves a request (fontconfig on Linux, the font folders on Windows);
// FreeType realises the faces.
//
// All metrics of a realised face are in device pixels of the realised size, rounded to whole
// numbers; a face realised at height -1000 therefore answers in thousandths of an em.

struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;             // positive, below the baseline
    int internal_leading = 0;    // height - em height
    bool variable_pitch = true;  // false for a fixed-pitch (monospaced) face
};

struct FontBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

struct OutlineMetrics {
    int ascent = 0;        // typographic ascender
    int descent = 0;       // typographic descender, negative below the baseline
    int italic_angle = 0;  // whole degrees, counter-clockwise from vertical (negative leans right)
    FontBox font_box;
};

// The coverage image of one glyph as rendered at the realised size: `width` x `rows` bytes,
// 0 (untouched) to 255 (fully covered), top row first. `left` and `top` place it from the pen
// position on the baseline (top counts upwards); `advance` moves the pen, all in whole pixels.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

// One face realised at one size. Owns its FreeType face; keeps the library alive.
class RealizedFont {
public:
    struct Impl;
    explicit RealizedFont(std::unique_ptr<Impl> impl);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    // The family that was actually realised (may differ from the face name asked for).
    const std::string& family() const;
    const TextMetrics& text_metrics() const;
    const OutlineMetrics& outline_metrics() const;
    // The advance (A + B + C spacing) of a character, in pixels; 0 when the face has no glyph.
    int advance(char32_t code) const;
    // The glyph of a character rasterised with anti-aliasing at the realised em size; an empty
    // image with advance 0 when the face has no glyph for it.
    GlyphImage render(char32_t code) const;
    // The bytes of an sfnt table such as "cmap" or "hmtx"; empty when the face has none.
    std::string table(std::string_view tag) const;
    // The FreeType face behind this font, for readers of what the answers above do not cover
    // (the character maps, glyph advances, names). It lives as long as this object. A reader that
    // selects another character map sets the previous one back before it returns, since
    // advance() and render() look characters up in the map that is active.
    FT_FaceRec_* freetype_face() const;

private:
    std::unique_ptr<Impl> impl_;
};

class FontSystem {
public:
    // The screen resolution the program assumes everywhere, pixels per inch.
    static constexpr int kScreenPixelsPerInch = loxera::kScreenPixelsPerInch;

    // Loads the system's font configuration. Throws std::runtime_error when fontconfig or
    // FreeType cannot be initialised.
    FontSystem();
    // The fonts of a given catalogue, such as a FolderCatalogue over some folders.
    explicit FontSystem(std::shared_ptr<const FontCatalogue> catalogue);
    ~FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // The installed families with TrueType outlines, in UTF-8, sorted case-insensitively, without
    // names beginning with "@", each name once.
    std::vector<std::string> truetype_families() const;

    // The family the system substitutes for a name, such as "Liberation Sans" for "Arial".
    std::string substitute(std::string_view family) const;

    // Realises the face that best matches the logical font's face name, weight and italic flag.
    // Throws std::runtime_error when no face can be loaded at all.
    std::unique_ptr<RealizedFont> realize(const LogicalFont& font) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace loxera::fonts
