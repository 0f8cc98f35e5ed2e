#include "image/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/safe_file.h"
#include "support/read_rows.h"
#include "support/same_pixels.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::expect_same_pixels;
using test::read_file;
using test::TempDir;
using test::write_file;

// A PNG written by libpng with any colour type, bit depth and interlacing, from rows of raw
// samples as libpng expects them (16-bit samples big-endian).
struct RawPng {
    int width;
    int height;
    int colour_type;
    int bit_depth;
    bool interlaced;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_color> palette = {};
    std::vector<png_byte> palette_alpha = {};  // tRNS of a palette image
};

void write_raw_png(const std::filesystem::path& file, RawPng raw) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, raw.width, raw.height, raw.bit_depth, raw.colour_type,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!raw.palette.empty()) {
        png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
    }
    if (!raw.palette_alpha.empty()) {
        png_set_tRNS(png, info, raw.palette_alpha.data(),
                     static_cast<int>(raw.palette_alpha.size()), nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (auto& row : raw.rows) {
        rows.push_back(row.data());
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// A chunk with its length and CRC, for files built byte by byte.
std::string chunk(const std::string& type, const std::string& data) {
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    const std::string body = type + data;
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc);
}

std::string ihdr(std::uint32_t width, std::uint32_t height) {
    std::string data;
    for (std::uint32_t v : {width, height}) {
        data += {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                 static_cast<char>(v)};
    }
    data += {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, no interlace
    return chunk("IHDR", data);
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

Bitmap sample_bitmap() {
    Bitmap bitmap(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            bitmap.set_pixel(
                x, y,
                Rgb{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 7});
        }
    }
    return bitmap;
}

TEST(Png, WritesAndReadsBackEveryPixel) {
    TempDir dir;
    const Bitmap original = sample_bitmap();
    write_png(dir / "map.png", original);
    expect_same_pixels(read_png(dir / "map.png"), original);
    const PngHeader header = read_png_header(dir / "map.png");
    EXPECT_EQ(header.width, 5);
    EXPECT_EQ(header.height, 3);
}

TEST(Png, WritesAPaletteBitmapWithItsColours) {
    TempDir dir;
    Bitmap palette(2, 1, Bitmap::Format::Palette8);
    palette.palette()[3] = Rgb{10, 20, 30};
    palette.row(0)[1] = 3;
    write_png(dir / "p.png", palette);
    const Bitmap read = read_png(dir / "p.png");
    EXPECT_EQ(read.format(), Bitmap::Format::Rgb24);
    EXPECT_EQ(read.pixel(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(read.pixel(1, 0), (Rgb{10, 20, 30}));
}

// Each file holds two pixels; the reader must give them as 8-bit RGB, transparency on white.
struct ColourCase {
    const char* name;
    RawPng raw;
    Rgb first;
    Rgb second;
};

class PngColourTypes : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PngColourTypes, AreReadAsRgbOnWhite) {
    TempDir dir;
    for (bool interlaced : {false, true}) {
        RawPng raw = GetParam().raw;
        raw.interlaced = interlaced;
        write_raw_png(dir / "c.png", raw);
        const Bitmap read = read_png(dir / "c.png");
        ASSERT_EQ(read.width(), 2);
        EXPECT_EQ(read.pixel(0, 0), GetParam().first) << "interlaced " << interlaced;
        EXPECT_EQ(read.pixel(1, 0), GetParam().second) << "interlaced " << interlaced;
        // Row by row, the same colours.
        const auto rows = open_png_rows(dir / "c.png");
        EXPECT_TRUE(test::same_colours(test::read_all_rows(*rows), read))
            << "interlaced " << interlaced;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, PngColourTypes,
    ::testing::Values(
        ColourCase{
            "grey8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 200}}}, {0, 0, 0}, {200, 200, 200}},
        ColourCase{
            "grey1", {2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0x40}}}, {0, 0, 0}, {255, 255, 255}},
        ColourCase{"grey16",
                   {2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {{0xFF, 0xFF, 0x80, 0x00}}},
                   {255, 255, 255},
                   {128, 128, 128}},
        // alpha 0 shows white, alpha 128 mixes black with white
        ColourCase{"greyalpha",
                   {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0, 0, 0, 128}}},
                   {255, 255, 255},
                   {127, 127, 127}},
        ColourCase{"rgba16",
                   {2,
                    1,
                    PNG_COLOR_TYPE_RGBA,
                    16,
                    false,
                    {{0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}}},
                   {255, 0, 0},
                   {255, 255, 255}},
        ColourCase{"palette4",
                   {2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {{0x01}}, {{1, 2, 3}, {40, 50, 60}}},
                   {1, 2, 3},
                   {40, 50, 60}},
        ColourCase{
            "palettetrns",
            {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1}}, {{1, 2, 3}, {40, 50, 60}}, {0}},
            {255, 255, 255},
            {40, 50, 60}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Interlaced files arrive in seven passes that each fill other pixels of the rows; an image
// larger than one 8 x 8 block has pixels in every pass.
TEST(Png, InterlacedImagesGiveEveryPixel) {
    const int width = 13;
    const int height = 11;
    const auto sample = [](int x, int y, int c) {
        return static_cast<std::uint8_t>(x * 19 + y * 7 + c * 60);
    };
    for (const int colour_type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA}) {
        const int channels = colour_type == PNG_COLOR_TYPE_RGB ? 3 : 4;
        RawPng raw{width, height, colour_type, 8, true, {}};
        Bitmap expected(width, height);
        for (int y = 0; y < height; ++y) {
            std::vector<std::uint8_t> row;
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    row.push_back(sample(x, y, c));
                }
                if (channels == 4) {
                    row.push_back(255);  // opaque, so the colour comes through unchanged
                }
                expected.set_pixel(x, y, Rgb{sample(x, y, 0), sample(x, y, 1), sample(x, y, 2)});
            }
            raw.rows.push_back(row);
        }
        TempDir dir;
        write_raw_png(dir / "i.png", raw);
        SCOPED_TRACE(channels);
        expect_same_pixels(read_png(dir / "i.png"), expected);
        const auto rows = open_png_rows(dir / "i.png");
        expect_same_pixels(test::read_all_rows(*rows), expected);
    }
}

// Damaged and hostile files: each must end in an ImageError naming the file and the problem, with
// the catalogue message that tells it in the user's language.
struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* expected_text;
    int id = msg::kImageReadWriteFailed;
    bool header_shows = false;  // read_png_header refuses the file too
};

std::string valid_png_bytes() {
    TempDir dir;
    write_png(dir / "v.png", sample_bitmap());
    return read_file(dir / "v.png");
}

std::string flip_byte(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    return bytes;
}

TEST(Png, DamagedFilesAreClearErrors) {
    const std::string valid = valid_png_bytes();
    const DamagedCase cases[] = {
        {"empty", "", "not a PNG file"},
        {"wrong_signature", "GIF89a" + valid.substr(6), "not a PNG file"},
        {"truncated_in_pixels", valid.substr(0, valid.size() - 30), "damaged PNG file"},
        {"truncated_in_header", valid.substr(0, 20), "ends too early"},
        {"bad_crc", flip_byte(valid, 29), "damaged PNG file"},
        {"zero_width", kSignature + ihdr(0, 10), "damaged PNG file"},
        {"absurd_size",
         kSignature + ihdr(2000000000, 2000000000) + chunk("IDAT", "x") + chunk("IEND", ""),
         "too large", msg::kImageTooLarge},
        // Within the pixel limit, but more pixels than the file could hold at deflate's best:
        // refused at the header, before libpng sets aside a row of 6 GiB or the bitmap.
        {"widest_header_without_rows",
         kSignature + ihdr(0x7fffffff, 1) + chunk("IDAT", "x") + chunk("IEND", ""),
         "its 58 bytes cannot hold the 2147483647 x 1 pixels", msg::kImageDataTooShort, true},
        {"rows_beyond_the_file",
         kSignature + ihdr(1, 1000000000) + chunk("IDAT", "x") + chunk("IEND", ""),
         "cannot hold the 1 x 1000000000 pixels", msg::kImageDataTooShort, true},
        // Long enough to hold its rows, but the data end after the header: an error once the rows
        // run out, and only the rows read cost memory.
        {"rows_promised_but_missing",
         kSignature + ihdr(1, 100000) + chunk("tEXt", "Comment" + std::string(400, '\0')) +
             chunk("IDAT", "x") + chunk("IEND", ""),
         "damaged PNG file"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto file = dir / (std::string(c.name) + ".png");
        write_file(file, c.bytes);
        // Whole, row by row into one row's buffer, and the header alone where it shows.
        std::vector<std::function<void()>> reads = {
            [&] { (void)read_png(file); },
            [&] {
                const auto rows = open_png_rows(file);
                std::vector<std::uint8_t> row(rows->row_bytes());
                while (rows->next_row() < rows->height()) {
                    rows->read_row(row.data());
                }
            }};
        if (c.header_shows) {
            reads.push_back([&] { (void)read_png_header(file); });
        }
        for (const auto& read : reads) {
            try {
                read();
                ADD_FAILURE() << c.name << ": no error";
            } catch (const ImageError& error) {
                const std::string text = error.what();
                EXPECT_NE(text.find(file.string()), std::string::npos) << c.name << ": " << text;
                EXPECT_NE(text.find(c.expected_text), std::string::npos) << c.name << ": " << text;
                EXPECT_EQ(error.id(), c.id) << c.name << ": " << text;
                EXPECT_EQ(error.values().at(0), file.string()) << c.name;
            }
        }
    }
}

// The header check allows what deflate can reach: a file of one colour, the most compressible
// there is, compressed as tightly as zlib can, is read.
TEST(Png, MostCompressibleImagesPassTheHeaderCheck) {
    TempDir dir;
    const struct {
        int width;
        int height;
        int colour_type;
        int bit_depth;
    } cases[] = {
        {100000, 400, PNG_COLOR_TYPE_GRAY, 1},
        {20000, 2000, PNG_COLOR_TYPE_RGB, 8},
    };
    for (const auto& c : cases) {
        const auto file = dir / "flat.png";
        std::FILE* out = std::fopen(file.string().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, out);
        png_set_compression_level(png, 9);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, c.width, c.height, c.bit_depth, c.colour_type, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const std::vector<png_byte> row(png_get_rowbytes(png, info), 0);
        for (int y = 0; y < c.height; ++y) {
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                     std::to_string(std::filesystem::file_size(file)) + " bytes");
        EXPECT_NO_THROW((void)read_png_header(file));
        EXPECT_NO_THROW((void)open_png_rows(file));
    }
}

TEST(Png, MissingFileIsAClearError) {
    TempDir dir;
    EXPECT_THROW((void)read_png_header(dir / "none.png"), ImageError);
    EXPECT_THROW((void)read_png(dir / "none.png"), ImageError);
}

TEST(Png, ImageBeyondTheLimitIsRefused) {
    TempDir dir;
    write_png(dir / "v.png", sample_bitmap());  // 5 x 3 x 3 = 45 bytes
    EXPECT_NO_THROW((void)read_png(dir / "v.png", ImageLimits{45}));
    EXPECT_THROW((void)read_png(dir / "v.png", ImageLimits{44}), ImageError);
}

TEST(PngWriter, LeavesNoFileAndKeepsTheOldOneWhenNotFinished) {
    TempDir dir;
    write_file(dir / "map.png", "old");
    {
        PngWriter writer(dir / "map.png", 4, 2);
        const std::vector<std::uint8_t> row(12, 0);
        writer.write_row(row.data());
        EXPECT_THROW(writer.finish(), std::logic_error);  // one row is missing
    }
    EXPECT_EQ(read_file(dir / "map.png"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PngWriter, FolderThatDoesNotExistIsAClearError) {
    TempDir dir;
    try {
        PngWriter(dir / "no" / "map.png", 4, 2);
        ADD_FAILURE() << "a writer was made";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.file(), dir / "no" / "map.png");
        EXPECT_EQ(error.reason(), std::strerror(ENOENT));
    }
}

}  // namespace
}  // namespace loxera
