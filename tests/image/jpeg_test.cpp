#include "image/jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "clear_errors.h"
#include "support/jpeg_writer.h"
#include "support/read_rows.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::JpegColours;
using test::read_file;
using test::TempDir;
using test::write_file;

// A 16 x 8 JPEG at quality 100 whose left half has colour `left` and right half `right`, given as
// samples of `colours`.
void write_test_jpeg(const std::filesystem::path& file, JpegColours colours,
                     const std::vector<std::uint8_t>& left, const std::vector<std::uint8_t>& right,
                     bool progressive) {
    const int width = 16, height = 8;
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto& colour = x < width / 2 ? left : right;
            samples.insert(samples.end(), colour.begin(), colour.end());
        }
    }
    test::write_jpeg(file, width, height, colours, samples,
                     {.quality = 100, .progressive = progressive});
}

void expect_near(Rgb actual, Rgb expected, const std::string& where) {
    EXPECT_LE(std::abs(actual.r - expected.r), 3) << where;
    EXPECT_LE(std::abs(actual.g - expected.g), 3) << where;
    EXPECT_LE(std::abs(actual.b - expected.b), 3) << where;
}

TEST(Jpeg, ColourSpacesAreReadAsRgb) {
    const struct {
        const char* name;
        JpegColours colours;
        std::vector<std::uint8_t> left, right;
        Rgb left_rgb, right_rgb;
        bool progressive;
    } cases[] = {
        {"rgb",
         JpegColours::Rgb,
         {200, 30, 30},
         {20, 40, 220},
         {200, 30, 30},
         {20, 40, 220},
         false},
        {"rgb progressive",
         JpegColours::Rgb,
         {200, 30, 30},
         {20, 40, 220},
         {200, 30, 30},
         {20, 40, 220},
         true},
        {"grey", JpegColours::Grey, {40}, {230}, {40, 40, 40}, {230, 230, 230}, false},
        // libjpeg marks CMYK files as Adobe's, whose samples are inverted: 0 is full ink.
        {"cmyk",
         JpegColours::Cmyk,
         {0, 255, 255, 255},
         {255, 255, 255, 0},
         {0, 255, 255},
         {0, 0, 0},
         false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto file = dir / "t.jpg";
        write_test_jpeg(file, c.colours, c.left, c.right, c.progressive);
        const Bitmap bitmap = read_jpeg(file);
        ASSERT_EQ(bitmap.width(), 16) << c.name;
        ASSERT_EQ(bitmap.height(), 8) << c.name;
        expect_near(bitmap.pixel(2, 4), c.left_rgb, c.name);
        expect_near(bitmap.pixel(13, 4), c.right_rgb, c.name);
        const auto rows = open_jpeg_rows(file);
        EXPECT_TRUE(test::same_colours(test::read_all_rows(*rows), bitmap)) << c.name;
    }
}

// The start-of-frame segment: height and width follow its marker at offsets 5 and 7.
std::string with_frame_size(std::string bytes, int width, int height) {
    const std::size_t sof = bytes.find("\xFF\xC0");
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width);
    return bytes;
}

TEST(Jpeg, DamagedFilesAreClearErrors) {
    TempDir dir;
    write_test_jpeg(dir / "v.jpg", JpegColours::Rgb, {1, 2, 3}, {4, 5, 6}, false);
    const std::string valid = read_file(dir / "v.jpg");
    const test::DamagedFile cases[] = {
        {"empty", "", "not a JPEG file"},
        {"wrong_signature", "\x89PNG" + valid.substr(4), "not a JPEG file"},
        {"truncated", valid.substr(0, valid.size() * 2 / 3), "damaged JPEG file"},
        {"header_only", valid.substr(0, 30), "damaged JPEG file"},
        {"zero_width", with_frame_size(valid, 0, 8), "damaged JPEG file"},
        {"absurd_size", with_frame_size(valid, 65500, 65500), "too large", msg::kImageTooLarge},
        // Beyond libjpeg's own limit of 65500: our message, not libjpeg's English.
        {"beyond_libjpeg", with_frame_size(valid, 65535, 8), "too large to read (65535 x 8 pixels",
         msg::kImageTooLarge},
    };
    test::expect_clear_errors(dir.path(), ".jpg", cases,
                              [](const std::filesystem::path& file) { (void)read_jpeg(file); });
    EXPECT_THROW((void)read_jpeg(dir / "missing.jpg"), ImageError);
}

}  // namespace
}  // namespace loxera
