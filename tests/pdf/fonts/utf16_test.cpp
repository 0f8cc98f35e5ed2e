#include "pdf/fonts/utf16.h"

#include <gtest/gtest.h>

namespace loxera::fonts {
namespace {

TEST(Utf16, ConvertsBothWaysWithSurrogatePairs) {
    const std::string utf8 = "A\xC5\x99\xE2\x82\xAC\xF0\x9F\x97\xBA";  // Ař€🗺
    const std::u16string utf16 = u"Ař€\U0001F5FA";
    EXPECT_EQ(utf8_to_utf16(utf8), utf16);
    EXPECT_EQ(utf16_to_utf8(utf16), utf8);
    EXPECT_EQ(utf16.size(), 5u);
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string lone_high = {u'a', char16_t(0xD83D), u'b'};
    const std::u16string lone_low = {char16_t(0xDE00)};
    EXPECT_EQ(utf16_to_utf8(lone_high),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf16_to_utf8(lone_low), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace loxera::fonts
