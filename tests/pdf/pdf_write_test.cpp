#include "pdf/pdf_write.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "pdf/pdf_output.h"

namespace loxera::pdf {
namespace {

std::string Written(const std::function<void(TPdfWrite&)>& write) {
    PdfMemoryStream stream;
    TPdfWrite out(stream);
    write(out);
    return out.ToText();
}

struct RealCase {
    long double value;
    const char* expected;
};

TEST(PdfWriteTest, RealsAreRoundedTwiceAndTrimmed) {
    const RealCase cases[] = {
        {595, "595 "},
        {100, "100 "},
        {8.25L, "8.25 "},
        {0.75L, "0.75 "},
        {12.5L, "12.5 "},
        {-3.5L, "-3.5 "},
        {0.125L, "0.13 "},  // half away from zero
        {-0.125L, "-0.13 "},
        {235.0L / 255.0L, "0.92 "},
        {0.995L, "1 "},     // carry into the units
        {99.999L, "100 "},  // carry into a new digit
        {0.995, "0.99 "},   // the double is 0.99499999999999999555...
        {1.005f, "1 "},     // the float is 1.00499999523...
        {0.004L, "0 "},
        {0.005L, "0 "},
        {-0.009L, "0 "},
        {0.01f, "0 "},  // the float is just below 0.01
        {0.01L, "0.01 "},
        {0.0149L, "0.01 "},
        {-1234567.891L, "-1234567.89 "},
        {1e20L, "100000000000000000000 "},
        {std::numeric_limits<long double>::quiet_NaN(), "0 "},
        {std::numeric_limits<long double>::infinity(), "0 "},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(Written([&](TPdfWrite& out) { out.AddWithSpace(c.value); }), c.expected)
            << static_cast<double>(c.value);
    }
}

TEST(PdfWriteTest, FloatArgumentsAreWidenedExactly) {
    // 0.125 is exact in single precision; 1.005f and 0.01f are below the decimal they stand for.
    EXPECT_EQ(Written([](TPdfWrite& out) { out.AddWithSpace(0.125f); }), "0.13 ");
    EXPECT_EQ(Written([](TPdfWrite& out) { out.AddWithSpace(1.005f); }), "1 ");
    EXPECT_EQ(Written([](TPdfWrite& out) { out.AddWithSpace(0.01f); }), "0 ");
}

TEST(PdfWriteTest, Integers) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {42, "42"},
        {99, "99"},
        {100, "100"},
        {595, "595"},
        {-212, "-212"},
        {-5, "-5"},
        {2147483647, "2147483647"},
        {-2147483648LL, "-2147483648"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Written([&](TPdfWrite& out) { out.Add(value); }), expected);
    }
    EXPECT_EQ(Written([](TPdfWrite& out) { out.AddWithSpace(std::int32_t{-7}); }), "-7 ");
}

TEST(PdfWriteTest, PaddedNumbers) {
    const std::tuple<std::int64_t, int, const char*> cases[] = {
        {9, 10, "0000000009 "}, {0, 10, "0000000000 "}, {65535, 5, "65535 "},
        {-5, 5, "00000 "},      {123456, 3, "123456 "}, {1, 20, "000000000000001 "},
    };
    for (const auto& [value, digits, expected] : cases) {
        EXPECT_EQ(Written([&](TPdfWrite& out) { out.AddPadded(value, digits); }), expected);
    }
}

TEST(PdfWriteTest, HexColoursAndUnicode) {
    EXPECT_EQ(Written([](TPdfWrite& out) { out.AddHex4(0x20AC).AddHex4(0x12345).AddHex4(7); }),
              "20AC23450007");
    const std::pair<PdfColor, const char*> colours[] = {
        {PdfRGB(0, 0, 0), "0 0 0 "},
        {PdfRGB(255, 255, 255), "1 1 1 "},
        {PdfRGB(235, 235, 235), "0.92 0.92 0.92 "},
        {PdfRGB(255, 0, 128), "1 0 0.5 "},              // red first although it is the lowest byte
        {static_cast<PdfColor>(0x80000005), "1 1 1 "},  // system colour 5, the window colour
    };
    for (const auto& [colour, expected] : colours) {
        EXPECT_EQ(Written([&](TPdfWrite& out) { out.AddRGB(colour); }), expected);
    }
    // Code page 1252: 0x80 is the euro sign, 0x8A is S with caron.
    EXPECT_EQ(Written([](TPdfWrite& out) { out.AddUnicodeHex("A\x80\x8A"); }), "004120AC0160");
}

TEST(PdfWriteTest, EscapedTextsAndNames) {
    const std::pair<std::string, const char*> texts[] = {
        {"a(b)\\c\r\n", "a\\(b\\)\\\\c\\n"},
        {"\b\t\f", "\\b\\t\\f"},
        {"P\xF8\xED", "P\xF8\xED"},  // bytes above 0x7F stay as they are
        {std::string("ab\0cd", 5), "ab"},
    };
    for (const auto& [text, expected] : texts) {
        EXPECT_EQ(Written([&](TPdfWrite& out) { out.AddEscapedText(text); }), expected);
    }
    const std::pair<std::string, const char*> names[] = {
        {"FlateDecode", "FlateDecode"}, {"A B", "A#20B"},
        {"\xC1rial", "#C1rial"},        {"#%()/<>[]{}", "#23#25#28#29#2F#3C#3E#5B#5D#7B#7D"},
        {"\x01\x7F~!", "#01#7F~!"},     {std::string("F0\0x", 4), "F0"},
    };
    for (const auto& [name, expected] : names) {
        EXPECT_EQ(Written([&](TPdfWrite& out) { out.AddEscapedName(name); }), expected);
    }
}

TEST(PdfWriteTest, BufferMovesToDestinationOnlyWhenFull) {
    PdfMemoryStream stream;
    stream.Write("head", 4);
    TPdfWrite out(stream);
    EXPECT_EQ(out.Position(), 4);

    out.Add(std::string(TPdfWrite::kBufferSize, 'a'));
    EXPECT_EQ(stream.Size(), 4);  // exactly fills the buffer
    EXPECT_EQ(out.Position(), 4 + 512);
    out.Add('b');
    EXPECT_EQ(stream.Size(), 4 + 512);
    EXPECT_EQ(out.Position(), 4 + 513);

    // A block larger than the free space goes straight through after the buffer.
    const std::string block(1000, 'c');
    out.Add(block);
    EXPECT_EQ(stream.Size(), 4 + 513 + 1000);
    EXPECT_EQ(out.Position(), 4 + 513 + 1000);
    out.Add(std::int32_t{12345}).Flush();
    EXPECT_EQ(std::string(stream.Bytes()), "head" + std::string(512, 'a') + "b" + block + "12345");
    EXPECT_EQ(out.ToText(), std::string(512, 'a') + "b" + block + "12345");
}

}  // namespace
}  // namespace loxera::pdf
