#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/gdi/truetype_tables.h"
#include "pdf/pdf_font.h"
#include "pdf/fonts/font_system.h"

namespace loxera::pdf {

class TPdfCanvas;
class TPdfDocumentGDI;

// Style bits of a TrueType font.
enum TPdfFontStyle : std::uint8_t {
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};

// A system TrueType font referred to by name, never embedded. The single-byte font writes the
// characters of code page 1252 with /WinAnsiEncoding; its Unicode companion (Type0, Identity-H,
// made on the first character outside the code page) writes the others as glyph numbers and maps
// them back to Unicode through a ToUnicode map. Both are completed when the document is saved:
// widths for the single-byte font, the descendant font and the ToUnicode map for the companion.
// Widths are in thousandths of an em.
class TPdfFontTrueType : public TPdfFont {
public:
    // Makes a single-byte font for the family (index in the document's family list, plus 1) from
    // a logical font realised at height -1000; registers its dictionary and descriptor. Add it to
    // the document with AddFont.
    static std::unique_ptr<TPdfFontTrueType> Create(TPdfDocumentGDI& document,
                                                    const fonts::LogicalFont& font,
                                                    int family_index, std::uint8_t style,
                                                    const std::string& family);
    ~TPdfFontTrueType() override;

    void Complete() override;

    bool IsUnicode() const { return single_byte_ != this; }
    TPdfFontTrueType& SingleByteFont() const { return *single_byte_; }
    // The companion of a single-byte font, made and added to the document on first need.
    TPdfFontTrueType& Companion();

    const std::string& BaseName() const { return base_name_; }
    const fonts::LogicalFont& LogicalFont() const { return logical_font_; }
    int FamilyIndex() const { return family_index_; }
    std::uint8_t Style() const { return style_; }

    // Of the single-byte font: the width of a code page 1252 code (the default width below 32),
    // and the glyph and width of a character outside the code page, which becomes a used wide
    // character of the font.
    int CodeWidth(std::uint8_t code) const;
    std::uint16_t WideGlyph(char16_t character);
    int WideWidth(char16_t character);
    // Marks a code as written with this single-byte font.
    void MarkUsed(std::uint8_t code) { used_codes_.set(code); }

private:
    struct Tag {};

public:
    TPdfFontTrueType(Tag, TPdfDictionary& dictionary, TPdfDocumentGDI& document,
                     const fonts::LogicalFont& font, int family_index, std::uint8_t style,
                     std::string base_name);

private:
    void MakeSingleByte();
    void MakeCompanionOf(TPdfFontTrueType& single_byte);
    const gdi::WideChar& UsedWide(char16_t character);
    void CompleteSingleByte();
    void CompleteCompanion();
    std::string WArray() const;
    void AddToUnicodeMap();

    TPdfDocumentGDI& document_;
    fonts::LogicalFont logical_font_;
    int family_index_;
    std::uint8_t style_;
    std::string base_name_;
    TPdfFontTrueType* single_byte_ = this;
    TPdfFontTrueType* companion_ = nullptr;
    TPdfDictionary* descriptor_ = nullptr;

    // Single-byte font: the face (shared with the companion) and the widths of codes 32..255.
    std::unique_ptr<fonts::RealizedFont> face_;
    std::array<std::uint16_t, 224> widths_{};
    std::uint16_t default_width_ = 0;
    std::bitset<256> used_codes_;
    std::map<char16_t, gdi::WideChar> used_wide_;

    // Companion: every character that the font's character map maps to a glyph, in code order.
    std::vector<gdi::WideChar> all_wide_;
};

// Selects the PDF font for a logical font at a size in points on the canvas's current page,
// making the font on first use. Throws EPdfInvalidValue "SetFont <name>" when neither the face,
// nor its standard replacement, nor Arial (or what the system substitutes for it) is installed,
// and "SetFontSize" for a size outside 0..300.
void SetFont(TPdfCanvas& canvas, const fonts::LogicalFont& font, float size);
// The same by family name (UTF-8), style bits and character set.
void SetFont(TPdfCanvas& canvas, const std::string& family, std::uint8_t style,
             std::uint8_t char_set, float size);

// Writes the characters with the page's current font: runs of code page 1252 characters as
// "(...) Tj" with the single-byte font, other runs as "<glyphs> Tj" with its companion.
void ShowText(TPdfCanvas& canvas, std::u16string_view text);

// Width of the characters in points at the page's current font size.
float TextWidth(TPdfCanvas& canvas, std::u16string_view text);

// The "BaseFont" of a family and style: the family name without bytes outside 33..126 and a
// ",Bold", ",Italic" or ",BoldItalic" suffix; for a family name with bytes above 127 the face's
// PostScript name when it has one.
std::string TrueTypeBaseName(const std::string& family, std::uint8_t style,
                             const std::optional<std::string>& postscript_name);

}  // namespace loxera::pdf
