#include "image/image_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>

#include "base/message_ids.h"
#include "image/bmp.h"
#include "image/jpeg.h"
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
        EXPECT_EQ(error.id(), msg::kNotAnImage);
        EXPECT_EQ(error.values().at(0), (dir / "notes.png").string());
    }
}

#ifndef _WIN32  // pipes, devices and links to files are Linux's
// A folder, a pipe or a device of an image's name is refused by every reader, by name and in the
// user's language, without being opened: a pipe without a writer would keep an opening reader
// waiting for ever, and a device would read as a damaged image. A link to an image is read.
TEST(ImageFile, EveryReaderRefusesWhatIsNoOrdinaryFile) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    Bitmap picture(3, 2);
    picture.set_pixel(1, 1, Rgb{10, 20, 30});
    write_png(dir / "real.png", picture);
    fs::create_directory(dir / "folder.png");
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    fs::create_symlink(dir / "real.png", dir / "link.png");
    const struct {
        fs::path path;
        int id;  // 0: the image is read
    } names[] = {
        {dir / "folder.png", msg::kFolderNotImage},
        {dir / "pipe.png", msg::kNotOrdinaryFile},
        {"/dev/null", msg::kNotOrdinaryFile},
        {dir / "link.png", 0},
    };
    using Read = std::function<void(const fs::path&)>;
    const struct {
        const char* name;
        Read read;
        bool png;  // reads a PNG file
    } readers[] = {
        {"read_png_header", [](const fs::path& f) { (void)read_png_header(f); }, true},
        {"read_png", [](const fs::path& f) { (void)read_png(f); }, true},
        {"open_png_rows", [](const fs::path& f) { (void)open_png_rows(f); }, true},
        {"read_bmp", [](const fs::path& f) { (void)read_bmp(f); }, false},
        {"open_bmp_rows", [](const fs::path& f) { (void)open_bmp_rows(f); }, false},
        {"read_jpeg", [](const fs::path& f) { (void)read_jpeg(f); }, false},
        {"open_jpeg_rows", [](const fs::path& f) { (void)open_jpeg_rows(f); }, false},
        {"read_image", [](const fs::path& f) { (void)read_image(f); }, true},
        {"open_image_rows", [](const fs::path& f) { (void)open_image_rows(f); }, true},
    };
    for (const auto& reader : readers) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(reader.name) + " " + name.path.string());
            if (name.id == 0) {
                if (reader.png) {
                    EXPECT_NO_THROW(reader.read(name.path));
                }
                continue;
            }
            try {
                reader.read(name.path);
                ADD_FAILURE() << "read";
            } catch (const ImageError& error) {
                EXPECT_EQ(error.id(), name.id) << error.what();
                EXPECT_EQ(error.values().at(0), name.path.string());
            }
        }
    }
    EXPECT_EQ(image_format_of(dir / "pipe.png"), ImageFormat::Unknown);
}
#endif

}  // namespace
}  // namespace loxera
