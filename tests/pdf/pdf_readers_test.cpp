// Documents written by the writer, read back by qpdf and poppler.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_image.h"
#include "pdf_test_support.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace loxera::pdf {
namespace {

using loxera::test::CommandResult;

// A map-like picture: smooth areas with sharp lines, different in every test bitmap.
Bitmap RgbPicture(int width, int height, int seed) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool line = (x + seed) % 17 == 0 || (y * seed) % 23 == 0;
            bitmap.set_pixel(x, y,
                             line ? Rgb{20, 20, 20}
                                  : Rgb{static_cast<std::uint8_t>(x * 5 + seed),
                                        static_cast<std::uint8_t>(y * 3),
                                        static_cast<std::uint8_t>((x ^ y) + seed)});
        }
    }
    return bitmap;
}

Bitmap PalettePicture(int width, int height) {
    Bitmap bitmap(width, height, Bitmap::Format::Palette8);
    for (int i = 0; i < 256; ++i) {
        bitmap.palette()[static_cast<std::size_t>(i)] =
            Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                static_cast<std::uint8_t>(i * 7)};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.row(y)[x] = static_cast<std::uint8_t>(x * 11 + y * 3);
        }
    }
    return bitmap;
}

// Reads a binary PPM (P6, maxval 255) as pdfimages writes it.
Bitmap ReadPpm(const std::filesystem::path& path) {
    const std::string bytes = loxera::test::read_file(path);
    int width = 0;
    int height = 0;
    int maxval = 0;
    int header = 0;
    if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &width, &height, &maxval, &header) != 3 ||
        maxval != 255) {
        throw std::runtime_error("not a P6 file: " + path.string());
    }
    Bitmap bitmap(width, height);
    const std::size_t size = bitmap.row_bytes() * static_cast<std::size_t>(height);
    if (bytes.size() != static_cast<std::size_t>(header) + 1 + size) {
        throw std::runtime_error("truncated PPM: " + path.string());
    }
    std::copy_n(bytes.data() + header + 1, size, reinterpret_cast<char*>(bitmap.data()));
    return bitmap;
}

void ExpectSamePixels(const Bitmap& expected, const Bitmap& actual) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    int differences = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            differences += expected.pixel(x, y) == actual.pixel(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(PdfReadersTest, PagesWithImagesPassQpdfAndExtractPixelExact) {
    loxera::test::TempDir folder;
    const std::vector<Bitmap> bitmaps = {RgbPicture(151, 97, 1), PalettePicture(63, 41),
                                         RgbPicture(7, 3, 5)};
    TPdfDocument document;
    document.SetPageWidth(842);
    document.SetPageHeight(596);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        document.AddPage();
        const std::string name = "img0_" + std::to_string(i);
        document.AddXObject(name, std::make_unique<TPdfImage>(document, bitmaps[i]));
        document.Canvas().DrawXObject(10.5f, 21.5f, 595.5f, 400, name);
    }
    document.AddPage();  // a trailing page without drawing, as the export leaves one
    const auto path = folder / "atlas.pdf";
    document.WriteToFile(path);

    const CommandResult check = loxera::test::run_command("qpdf --check " + path.string());
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos)
        << check.output;

    const CommandResult info = loxera::test::run_command("pdfinfo " + path.string());
    EXPECT_NE(info.output.find("Producer:        Varnel PDF engine"), std::string::npos)
        << info.output;
    EXPECT_NE(info.output.find("Pages:           4"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("842 x 596 pts"), std::string::npos) << info.output;

    const CommandResult extract =
        loxera::test::run_command("pdfimages " + path.string() + " " + (folder / "img").string());
    ASSERT_EQ(extract.status, 0) << extract.output;
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        const auto ppm = folder / ("img-00" + std::to_string(i) + ".ppm");
        ASSERT_TRUE(std::filesystem::exists(ppm));
        ExpectSamePixels(bitmaps[i], ReadPpm(ppm));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "img-003.ppm"));
}

}  // namespace
}  // namespace loxera::pdf
