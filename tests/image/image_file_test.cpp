#include "image/image_file.h"

#include <gtest/gtest.h>

#include <string>

#include "image/bmp.h"
#include "image/png.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

TEST(ImageFile, FormatIsKnownByTheSignatureAlone) {
    test::TempDir dir;
    const struct {
        const char* bytes;
        std::size_t size;
        ImageFormat format;
    } cases[] = {
        {"\x89PNG\r\n\x1a\n", 8, ImageFormat::Png},
        {"\x89PNG\r\n\x1a", 7, ImageFormat::Unknown},  // cut short
        {"BM", 2, ImageFormat::Bmp},
        {"\xFF\xD8\xFF\xE0", 4, ImageFormat::Jpeg},
        {"\xFF\xD8", 2, ImageFormat::Unknown},
        {"GIF89a", 6, ImageFormat::Unknown},
        {"bm", 2, ImageFormat::Unknown},
        {"", 0, ImageFormat::Unknown},
    };
    for (const auto& c : cases) {
        test::write_file(dir / "MAP.PNG", std::string(c.bytes, c.size));
        EXPECT_EQ(image_format_of(dir / "MAP.PNG"), c.format) << std::string(c.bytes, c.size);
    }
    EXPECT_EQ(image_format_of(dir / "missing.png"), ImageFormat::Unknown);
    EXPECT_EQ(image_format_of(dir.path()), ImageFormat::Unknown);
}

TEST(ImageFile, ReadImageTakesTheReaderOfTheContent) {
    test::TempDir dir;
    Bitmap source(3, 2);
    source.set_pixel(2, 1, Rgb{10, 20, 30});
    write_bmp(dir / "map.png", source);  // a BMP under a PNG name
    EXPECT_EQ(read_image(dir / "map.png").pixel(2, 1), (Rgb{10, 20, 30}));
    write_png(dir / "map.bmp", source);
    EXPECT_EQ(read_image(dir / "map.bmp").pixel(2, 1), (Rgb{10, 20, 30}));
    test::write_file(dir / "notes.png", "plain text");
    try {
        read_image(dir / "notes.png");
        ADD_FAILURE() << "a text file was read as an image";
    } catch (const ImageError& error) {
        EXPECT_EQ(error.id(), kNotAnImageMessage);
        EXPECT_EQ(error.values().at(0), (dir / "notes.png").string());
    }
}

}  // namespace
}  // namespace loxera
