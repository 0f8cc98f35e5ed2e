#include "base/codepage.h"

#include <gtest/gtest.h>

namespace loxera {
namespace {

TEST(CodePage, CzechTextIn1250AndWesternIn1252) {
    EXPECT_EQ(utf8_to_codepage("Počet zachycovaných obrázků", CodePage::Windows1250),
              "Po\xE8"
              "et zachycovan\xFD"
              "ch obr\xE1"
              "zk\xF9");
    EXPECT_EQ(utf8_to_codepage("rozlišení", CodePage::Windows1250),
              "rozli\x9A"
              "en\xED");
    EXPECT_EQ(utf8_to_codepage("€ café", CodePage::Windows1252), "\x80 caf\xE9");
    // characters a code page lacks
    EXPECT_EQ(utf8_to_codepage("ř", CodePage::Windows1252), "?");
    EXPECT_FALSE(unicode_to_codepage(U'ř', CodePage::Windows1252).has_value());
    EXPECT_EQ(unicode_to_codepage(U'ř', CodePage::Windows1250), 0xF8);
}

TEST(CodePage, EveryByteRoundTrips) {
    for (CodePage page : {CodePage::Windows1250, CodePage::Windows1252}) {
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t code = codepage_to_unicode(static_cast<unsigned char>(byte), page);
            EXPECT_EQ(unicode_to_codepage(code, page), byte) << byte;
        }
    }
}

TEST(Utf8, DecodesEncodesAndReplacesMalformedSequences) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x97\xBA";  // a é € 🗺
    EXPECT_EQ(utf8_decode(text), (std::u32string{U'a', U'é', U'€', U'\U0001F5FA'}));
    EXPECT_EQ(utf8_encode(utf8_decode(text)), text);
    EXPECT_EQ(utf8_decode("\xC3"), std::u32string(1, U'\uFFFD'));
    EXPECT_EQ(utf8_decode("\xFFz"), (std::u32string{U'\uFFFD', U'z'}));
}

}  // namespace
}  // namespace loxera
