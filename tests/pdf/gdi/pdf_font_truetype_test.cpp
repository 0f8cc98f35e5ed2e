#include "pdf/gdi/pdf_font_truetype.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pdf/gdi/test_document.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_errors.h"
#include "pdf/fonts/utf16.h"
#include "support/temp_dir.h"

namespace loxera::pdf {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(TrueTypeFont, LabelAndNumberShareOneFontWithTheirWidths) {
    Document doc;
    doc.surface.text_out(57, 1000, "500 m");
    doc.surface.set_font_size(15);
    doc.surface.text_out(40, 40, "12");
    const std::string content = doc.Render();
    EXPECT_NE(content.find("/F0 8.25 Tf\n0 0 0 rg\nBT\n42.75 84.5 Td\n(500 m) Tj\n"),
              std::string::npos);
    EXPECT_NE(content.find("/F0 15 Tf\n"), std::string::npos);

    ASSERT_EQ(doc.pdf.Fonts().size(), 1u);
    TPdfFontTrueType& font = doc.Font(0);
    // Widths of Liberation Sans (thousandths of an em) for the codes used, 0 for the others.
    const std::map<int, int> used = {{32, 278}, {48, 556}, {49, 556},
                                     {50, 556}, {53, 556}, {109, 833}};
    std::string widths = "[";
    for (int code = 32; code <= 109; ++code) {
        widths += used.contains(code) ? std::to_string(used.at(code)) + " " : "0 ";
    }
    widths += "]";
    EXPECT_EQ(ObjectText(font.Data()),
              "6 0 obj\n<<\n/Type /Font\n/BaseFont /LiberationSans\n/Subtype /TrueType\n"
              "/Encoding /WinAnsiEncoding\n/FontDescriptor 7 0 R\n/Name /F0\n/FirstChar 32\n"
              "/LastChar 109\n/Widths " +
                  widths + "\n>>\nendobj\n");
    EXPECT_EQ(ObjectText(*doc.pdf.Xref().GetObject(7)),
              "7 0 obj\n<<\n/Type /FontDescriptor\n/FontName /LiberationSans\n/Ascent 728\n"
              "/CapHeight 666\n/Descent -210\n/ItalicAngle 0\n/StemV 87\n/Flags 32\n"
              "/FontBBox [-203 -303 1050 910 ]\n>>\nendobj\n");
    // the page's font resources name it once
    EXPECT_NE(ObjectText(doc.page).find("/Font <<\n/F0 6 0 R\n>>"), std::string::npos);
}

TEST(TrueTypeFont, FamiliesStylesAndFallbacks) {
    struct Case {
        const char* face;
        std::uint8_t style;
        const char* base_name;
    };
    const Case cases[] = {
        {"Liberation Serif", kFontBold, "LiberationSerif,Bold"},
        {"liberation serif", kFontItalic, "LiberationSerif,Italic"},  // case-insensitive
        {"Liberation Sans Narrow", kFontBold | kFontItalic, "LiberationSansNarrow,BoldItalic"},
        {"Liberation Sans", kFontUnderline, "LiberationSans"},  // no suffix for underline
        {"Helvetica", 0, "LiberationSans"},                     // standard name -> Arial
        // Courier New and Times New Roman are not installed here, only metric look-alikes:
        // the standard names then fall back to Arial like any other missing face
        {"Courier", 0, "LiberationSans"},
        {"Times", kFontBold, "LiberationSans,Bold"},
        {"Fixed", 0, "LiberationSans"},  // not a TrueType family: Arial, as installed
        {"Arial", 0, "LiberationSans"},
    };
    for (const Case& c : cases) {
        Document doc;
        SetFont(doc.pdf.Canvas(), c.face, c.style, 1, 10);
        ASSERT_EQ(doc.pdf.Fonts().size(), 1u) << c.face;
        EXPECT_EQ(doc.Font(0).BaseName(), c.base_name) << c.face;
    }
}

TEST(TrueTypeFont, FontsAreReusedByFamilyStyleAndCharacterSet) {
    Document doc;
    TPdfCanvas& canvas = doc.pdf.Canvas();
    SetFont(canvas, "Liberation Sans", 0, 1, 10);
    SetFont(canvas, "LIBERATION SANS", 0, 1, 12);
    SetFont(canvas, "Helvetica", 0, 1, 12);  // the same family through its replacement
    EXPECT_EQ(doc.pdf.Fonts().size(), 1u);
    SetFont(canvas, "Liberation Sans", kFontBold, 1, 12);
    SetFont(canvas, "Liberation Sans", 0, 238, 12);
    EXPECT_EQ(doc.pdf.Fonts().size(), 3u);
    EXPECT_EQ(Content(doc.page), "/F0 10 Tf\n/F0 12 Tf\n/F1 12 Tf\n/F2 12 Tf\n");
}

TEST(TrueTypeFont, BaseNameRules) {
    struct Case {
        const char* family;
        std::uint8_t style;
        std::optional<std::string> postscript_name;
        const char* base_name;
    };
    const Case cases[] = {
        {"Times New Roman", kFontBold, std::nullopt, "TimesNewRoman,Bold"},
        {"Times New Roman", kFontBold, "TimesNewRomanPS-BoldMT", "TimesNewRoman,Bold"},
        {"A\tB~", 0, std::nullopt, "AB~"},
        // a family name outside ASCII takes the PostScript name of the face when it has one
        {"P\xC3\xADsmo", kFontBold, "P-B", "P-B"},
        {"P\xC3\xADsmo", kFontBold, std::nullopt, "Psmo,Bold"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrueTypeBaseName(c.family, c.style, c.postscript_name), c.base_name) << c.family;
    }
}

TEST(TrueTypeFont, CharactersOutsideTheCodePageGoToTheCompanion) {
    Document doc;
    // 5 km, then ř (glyph 281 in Liberation Sans) and a space and č, then text of the code page
    doc.surface.text_out(0, 0, "5 km\xC5\x99 \xC4\x8Dx\xC2\xA0y");
    const std::string content = doc.Render();
    EXPECT_NE(content.find("/F0 8.25 Tf\n0 0 0 rg\nBT\n0 834.5 Td\n(5 km) Tj\n/F1 8.25 Tf\n"
                           "<0119000300CD> Tj\n/F0 8.25 Tf\n(x y) Tj\nET\n"),
              std::string::npos)
        << content;

    ASSERT_EQ(doc.pdf.Fonts().size(), 2u);
    TPdfFontTrueType& companion = doc.Font(1);
    EXPECT_TRUE(companion.IsUnicode());
    const std::string dictionary = ObjectText(companion.Data());
    EXPECT_NE(dictionary.find("/Subtype /Type0\n/Encoding /Identity-H\n/Name /F1\n"
                              "/DescendantFonts [9 0 R ]\n/ToUnicode 10 0 R\n"),
              std::string::npos)
        << dictionary;
    // the space inside the run is a used wide character too; widths of ř, space and č
    EXPECT_EQ(ObjectText(*doc.pdf.Xref().GetObject(9)),
              "9 0 obj\n<<\n/Type /Font\n/Subtype /CIDFontType2\n/BaseFont /LiberationSans\n"
              "/CIDSystemInfo <<\n/Ordering(Identity)/Registry(Adobe)/Supplement 0\n>>\n"
              "/DW 278\n/W [3[278]205[500]281[333]]\n/FontDescriptor 7 0 R\n>>\nendobj\n");
    // the no-break space was written as a space and marks code 32
    EXPECT_NE(ObjectText(doc.Font(0).Data()).find("/FirstChar 32\n"), std::string::npos);
}

TEST(TrueTypeFont, OnlyCharactersOutsideTheCodePage) {
    Document doc;
    doc.surface.text_out(0, 0, "\xC5\x99\xC4\x8D");  // řč
    doc.Render();
    const std::string single_byte = ObjectText(doc.Font(0).Data());
    EXPECT_EQ(single_byte.find("/FirstChar"), std::string::npos);
    EXPECT_EQ(single_byte.find("/Widths"), std::string::npos);
    EXPECT_NE(single_byte.find("/FontDescriptor"), std::string::npos);
    const std::string companion = ObjectText(doc.Font(1).Data());
    EXPECT_NE(companion.find("/DescendantFonts"), std::string::npos);
    EXPECT_NE(companion.find("/ToUnicode"), std::string::npos);
}

TEST(TrueTypeFont, ToUnicodeMapInBlocksOfAHundred) {
    // 150 distinct characters outside code page 1252: Latin Extended-A without the seven that
    // the code page holds, then the first 29 capitals and small letters of Cyrillic.
    std::u16string text;
    for (char16_t c = 0x100; c <= 0x17F; ++c) {
        if (c != 0x152 && c != 0x153 && c != 0x160 && c != 0x161 && c != 0x178 && c != 0x17D &&
            c != 0x17E) {
            text.push_back(c);
        }
    }
    for (char16_t c = 0x410; text.size() < 150; ++c) {
        text.push_back(c);
    }
    Document doc;
    doc.surface.text_out(0, 0, fonts::utf16_to_utf8(text));
    doc.Render();
    auto* to_unicode = doc.Font(1).Data().ValueAs<TPdfStream>("ToUnicode");
    ASSERT_NE(to_unicode, nullptr);
    const std::string map(to_unicode->Data());
    EXPECT_TRUE(map.starts_with(
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n"
        "<<\n/Registry (F1+0)\n/Ordering (UCS)\n/Supplement 0\n>> def\n/CMapName /F1+0 "
        "def\n/CMapType 2 def\n"));
    EXPECT_NE(map.find("1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                       "100 beginbfchar\n"),
              std::string::npos);
    EXPECT_NE(map.find("endbfchar\n50 beginbfchar\n"), std::string::npos);
    EXPECT_EQ(Count(map, "endbfchar\n"), 2u);
    EXPECT_EQ(Count(map, "> <"), 151u);                  // the code space range and 150 characters
    EXPECT_NE(map.find("<0100>\n"), std::string::npos);  // Ā is mapped back
    EXPECT_TRUE(map.ends_with("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend"));
}

TEST(TrueTypeFont, TextWidthInPoints) {
    Document doc;
    TPdfCanvas& canvas = doc.pdf.Canvas();
    SetFont(canvas, "Liberation Sans", 0, 1, 10);
    // m 833, space 278, ř 333, a control character takes the default width
    EXPECT_FLOAT_EQ(TextWidth(canvas, u"m m"), 19.44f);
    EXPECT_FLOAT_EQ(TextWidth(canvas, u"ř"), 3.33f);
    EXPECT_FLOAT_EQ(TextWidth(canvas, u"\t"), 2.78f);
}

TEST(TrueTypeFont, FixedPitchFamiliesHaveOneWidth) {
    Document doc;
    doc.surface.set_font_face("Liberation Mono");
    doc.surface.text_out(0, 0, "iW");
    doc.Render();
    EXPECT_NE(ObjectText(doc.Font(0).Data()).find("/FirstChar 87\n/LastChar 105\n/Widths [600 "),
              std::string::npos);
}

TEST(TrueTypeFont, FontSizeOutOfRangeFailsTheSave) {
    test::TempDir folder;
    Document doc;
    doc.surface.set_font_height(-401);  // 300.75 points
    doc.surface.text_out(0, 0, "x");
    EXPECT_THROW(doc.pdf.WriteToFile(folder / "big.pdf", kDate), EPdfInvalidValue);
    EXPECT_FALSE(std::filesystem::exists(folder / "big.pdf"));
}

}  // namespace
}  // namespace loxera::pdf
