#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace loxera {
namespace {

TEST(FormatGeneral, FifteenSignificantDigitsNoTrailingZeros) {
    const struct {
        double value;
        char separator;
        const char* expected;
    } cases[] = {
        {0.7, ',', "0,7"},
        {28, ',', "28"},
        {10, '.', "10"},
        {119.9, ',', "119,9"},
        {118.88, ',', "118,88"},
        {-3.5, '.', "-3.5"},
        {0, ',', "0"},
        {1.0 / 3, '.', "0.333333333333333"},
        {2.0 / 3, '.', "0.666666666666667"},
        {123456789012345.0, '.', "123456789012345"},
        {1234567890123456.0, '.', "1.23456789012346E15"},
        {0.00001, '.', "0.00001"},
        {0.000001, ',', "1E-6"},
        {20.3, '.', "20.3"},
        {0.1 + 0.2, '.', "0.3"},
        {29.7 * 417 / 417, ',', "29,7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_general(c.value, c.separator), c.expected) << c.value;
    }
}

TEST(ParseReal, AcceptsEitherSeparatorAndRejectsJunk) {
    EXPECT_EQ(parse_real("1,5"), 1.5);
    EXPECT_EQ(parse_real(" 1.5 "), 1.5);
    EXPECT_EQ(parse_real("-0,7"), -0.7);
    EXPECT_EQ(parse_real("+2"), 2.0);
    EXPECT_EQ(parse_real("1E-6"), 1e-6);
    for (const char* junk : {"", "  ", "abc", "1,5x", "0x10", "inf", "nan", "1..5", "1 5"}) {
        EXPECT_FALSE(parse_real(junk).has_value()) << junk;
    }
}

TEST(ParseInt, WholeDecimalNumbersWithinRange) {
    EXPECT_EQ(parse_int("5"), 5);
    EXPECT_EQ(parse_int(" -12 "), -12);
    EXPECT_EQ(parse_int("+3"), 3);
    EXPECT_EQ(parse_int("0100"), 100);
    EXPECT_EQ(parse_int("2147483647"), 2147483647);
    for (const char* junk : {"", "1.5", "1,5", "abc", "12abc", "2147483648", "+-1", "0x1F"}) {
        EXPECT_FALSE(parse_int(junk).has_value()) << junk;
    }
}

}  // namespace
}  // namespace loxera
