#include "image/parallel_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "image/png.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

// Flat areas, a gradient and noise: long matches across rows and blocks, and bytes that do not
// compress, so that a block that lost its dictionary or its place would show.
Bitmap map_like(int width, int height) {
    Bitmap map(width, height);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            const auto n = static_cast<std::uint8_t>(noise >> 24);
            const Rgb colour = x < width / 3   ? Rgb{242, 239, 233}
                               : x < width / 2 ? Rgb{static_cast<std::uint8_t>(x), 100,
                                                     static_cast<std::uint8_t>(y)}
                                               : Rgb{n, static_cast<std::uint8_t>(n ^ 0x5A), 7};
            map.set_pixel(x, y, colour);
        }
    }
    return map;
}

void write_parallel(const std::filesystem::path& file, const Bitmap& map, int threads) {
    WorkerPool pool(threads);
    ParallelPngWriter writer(file, map.width(), map.height(), map_png_options(), pool);
    for (int y = 0; y < map.height(); ++y) {
        writer.write_row(map.row(y));
    }
    writer.finish();
}

// Checks every chunk's CRC, joins the IDAT chunks and inflates them with Python's zlib, which
// checks the Adler-32 at the end; prints the number of bytes and chunks.
std::string python_inflate(const std::filesystem::path& file) {
    const std::string script = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
at, idat, chunks = 8, b'', 0
while at < len(data):
    length, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    crc, = struct.unpack('>I', data[at + 8 + length:at + 12 + length])
    assert zlib.crc32(kind + body) == crc, kind
    if kind == b'IDAT':
        idat += body
        chunks += 1
    at += 12 + length
print(len(zlib.decompress(idat)), chunks)
)";
    TempDir dir;
    write_file(dir / "inflate.py", script);
    return test::run_command("python3 '" + (dir / "inflate.py").string() + "' '" + file.string() +
                             "'")
        .output;
}

TEST(ParallelPngWriter, DecodesToTheSamePixelsWithTheSameBytesForAnyThreads) {
    const struct {
        int width, height;
        int idat_chunks;  // one per block of about 1 MiB
    } cases[] = {{1, 1, 1}, {5, 3, 1}, {700, 600, 2}, {2000, 400, 3}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Bitmap map = map_like(c.width, c.height);
        write_parallel(dir / "one.png", map, 1);
        write_parallel(dir / "two.png", map, 2);
        EXPECT_EQ(read_file(dir / "one.png"), read_file(dir / "two.png"));
        const Bitmap read = read_png(dir / "two.png");
        ASSERT_EQ(read.width(), c.width);
        ASSERT_EQ(read.height(), c.height);
        for (int y = 0; y < c.height; ++y) {
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(read.row(y)), read.row_bytes()),
                      std::string(reinterpret_cast<const char*>(map.row(y)), map.row_bytes()))
                << "row " << y;
        }
        const std::size_t raw = static_cast<std::size_t>(c.height) * (1 + 3 * c.width);
        EXPECT_EQ(python_inflate(dir / "two.png"),
                  std::to_string(raw) + " " + std::to_string(c.idat_chunks) + "\n");
    }
}

TEST(ParallelPngWriter, LeavesNoFileAndKeepsTheOldOneWhenNotFinished) {
    TempDir dir;
    write_file(dir / "map.png", "old");
    {
        WorkerPool pool(2);
        ParallelPngWriter writer(dir / "map.png", 4, 2, map_png_options(), pool);
        const std::vector<std::uint8_t> row(12, 0);
        writer.write_row(row.data());
        EXPECT_THROW(writer.finish(), std::logic_error);  // one row is missing
    }
    EXPECT_EQ(read_file(dir / "map.png"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace loxera
