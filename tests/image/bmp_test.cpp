#include "image/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "clear_errors.h"
#include "support/read_rows.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::TempDir;
using test::write_file;

std::string le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}
std::string le16(std::uint16_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

// A BMP file built byte by byte: the headers, an optional palette, then `pixels` as stored.
std::string bmp_bytes(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                      std::uint32_t colours, const std::string& palette,
                      const std::string& pixels) {
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(palette.size());
    return "BM" + le32(offset + static_cast<std::uint32_t>(pixels.size())) + le32(0) +
           le32(offset) + le32(40) + le32(static_cast<std::uint32_t>(width)) +
           le32(static_cast<std::uint32_t>(height)) + le16(1) +
           le16(static_cast<std::uint16_t>(bits)) + le32(compression) +
           le32(static_cast<std::uint32_t>(pixels.size())) + le32(2835) + le32(2835) +
           le32(colours) + le32(0) + palette + pixels;
}

// Two rows of two 24-bit pixels, stored B, G, R with two bytes of padding per row.
const std::string kRowA = std::string("\x01\x02\x03\x04\x05\x06", 6) + std::string(2, '\0');
const std::string kRowB = std::string("\x0a\x0b\x0c\x0d\x0e\x0f", 6) + std::string(2, '\0');

TEST(Bmp, BottomUpAndTopDownRowsLandTheRightWayUp) {
    TempDir dir;
    const struct {
        const char* name;
        std::int32_t height;
    } cases[] = {{"bottom-up", 2}, {"top-down", -2}};
    for (const auto& c : cases) {
        write_file(dir / "t.bmp", bmp_bytes(2, c.height, 24, 0, 0, "", kRowA + kRowB));
        const Bitmap bitmap = read_bmp(dir / "t.bmp");
        ASSERT_EQ(bitmap.height(), 2) << c.name;
        // The first stored row is the bottom one unless the height is negative.
        const int row_a = c.height > 0 ? 1 : 0;
        EXPECT_EQ(bitmap.pixel(0, row_a), (Rgb{3, 2, 1})) << c.name;
        EXPECT_EQ(bitmap.pixel(1, row_a), (Rgb{6, 5, 4})) << c.name;
        EXPECT_EQ(bitmap.pixel(0, 1 - row_a), (Rgb{0x0c, 0x0b, 0x0a})) << c.name;
        EXPECT_EQ(bitmap.x_pixels_per_metre, 2835);
        const auto rows = open_bmp_rows(dir / "t.bmp");
        EXPECT_TRUE(test::same_colours(test::read_all_rows(*rows), bitmap)) << c.name;
    }
}

TEST(Bmp, WritesAndReadsBackBothFormatsWithTheirResolution) {
    TempDir dir;
    Bitmap rgb(3, 2);  // 9 bytes a row: padded to 12
    rgb.set_pixel(2, 1, Rgb{10, 20, 30});
    rgb.x_pixels_per_metre = 3780;
    rgb.y_pixels_per_metre = 1890;
    write_bmp(dir / "rgb.bmp", rgb);
    const Bitmap rgb_read = read_bmp(dir / "rgb.bmp");
    EXPECT_EQ(rgb_read.format(), Bitmap::Format::Rgb24);
    EXPECT_EQ(rgb_read.pixel(2, 1), (Rgb{10, 20, 30}));
    EXPECT_EQ(rgb_read.pixel(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(rgb_read.x_pixels_per_metre, 3780);
    EXPECT_EQ(rgb_read.y_pixels_per_metre, 1890);

    Bitmap indexed(5, 2, Bitmap::Format::Palette8);
    indexed.palette()[7] = Rgb{1, 2, 3};
    indexed.palette()[255] = Rgb{9, 8, 7};
    indexed.row(0)[4] = 7;
    indexed.row(1)[0] = 255;
    write_bmp(dir / "p.bmp", indexed);
    const Bitmap indexed_read = read_bmp(dir / "p.bmp");
    EXPECT_EQ(indexed_read.format(), Bitmap::Format::Palette8);
    EXPECT_EQ(indexed_read.row(0)[4], 7);
    EXPECT_EQ(indexed_read.pixel(4, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(indexed_read.pixel(0, 1), (Rgb{9, 8, 7}));
    // Row by row, both formats come as 24-bit colours.
    for (const char* name : {"rgb.bmp", "p.bmp"}) {
        const auto rows = open_bmp_rows(dir / name);
        EXPECT_TRUE(test::same_colours(test::read_all_rows(*rows), read_bmp(dir / name))) << name;
    }
}

TEST(Bmp, DamagedOrUnsupportedFilesAreClearErrors) {
    const std::string valid = bmp_bytes(2, 2, 24, 0, 0, "", kRowA + kRowB);
    const test::DamagedFile cases[] = {
        {"empty", "", "not a BMP file"},
        {"wrong_signature", "PK" + valid.substr(2), "not a BMP file"},
        {"header_cut", valid.substr(0, 30), "ends too early"},
        {"pixels_cut", valid.substr(0, valid.size() - 3),
         "its 67 bytes cannot hold the 2 x 2 pixels", msg::kImageDataTooShort},
        {"absurd_size", bmp_bytes(100000, 100000, 24, 0, 0, "", kRowA), "too large",
         msg::kImageTooLarge},
        // Within the pixel limit: the file's size refuses it before the bitmap is set aside.
        {"widest_header", bmp_bytes(0x7fffffff, 1, 24, 0, 0, "", kRowA),
         "cannot hold the 2147483647 x 1 pixels", msg::kImageDataTooShort},
        {"negative_width", bmp_bytes(-2, 2, 24, 0, 0, "", kRowA + kRowB), "invalid size"},
        {"32_bits", bmp_bytes(2, 2, 32, 0, 0, "", kRowA + kRowB), "32 bits per pixel"},
        {"rle8", bmp_bytes(2, 2, 8, 1, 0, std::string(1024, '\0'), kRowA), "compression type 1"},
        {"palette_too_long", bmp_bytes(2, 2, 8, 0, 1000, "", kRowA), "palette entries"},
        {"palette_cut", bmp_bytes(4, 1, 8, 0, 0, std::string(16, '\0'), ""),
         "cannot hold the 4 x 1 pixels", msg::kImageDataTooShort},
    };
    TempDir dir;
    test::expect_clear_errors(dir.path(), ".bmp", cases,
                              [](const std::filesystem::path& file) { (void)read_bmp(file); });
}

TEST(Bmp, MemoryFormIsTheFileFormAndReadsBack) {
    TempDir dir;
    Bitmap bitmap(5, 3);
    bitmap.set_pixel(4, 2, {1, 2, 3});
    bitmap.x_pixels_per_metre = 5670;
    bitmap.y_pixels_per_metre = 2835;
    write_bmp(dir / "a.bmp", bitmap);
    const std::vector<std::uint8_t> bytes = encode_bmp(bitmap);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), test::read_file(dir / "a.bmp"));
    const Bitmap back = decode_bmp(bytes);
    EXPECT_EQ(back.pixel(4, 2), (Rgb{1, 2, 3}));
    EXPECT_EQ(back.x_pixels_per_metre, 5670);
    EXPECT_EQ(back.y_pixels_per_metre, 2835);
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 4);
    EXPECT_THROW(decode_bmp(cut), ImageError);
}

}  // namespace
}  // namespace loxera
