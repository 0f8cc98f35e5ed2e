#include "image/parallel_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "image/png.h"
#include "support/map_pattern.h"
#include "support/run_command.h"
#include "support/same_pixels.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::expect_same_pixels;
using test::read_file;
using test::TempDir;
using test::write_file;

// The pictures the writer is given: each calls for other filters, and a wrong prediction, row
// above or left neighbour shows in the decoded pixels.
enum class Picture {
    kFlat,                // one colour: every filter gives runs
    kHorizontalGradient,  // Sub makes it constant
    kVerticalGradient,    // each row one colour, a step from the row above
    kNoise,               // nothing to predict
    kMapPattern,          // tests/support/map_pattern.h: gradients across and down
    kBands,               // bands of three rows, each band for another filter
    kFlatMap,             // flat areas crossed by anti-aliased lines
    kShaded,              // smooth shading with a little grain
};

std::uint8_t hash(int x, int y) {
    auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h *= 2654435761u;
    return static_cast<std::uint8_t>(h >> 24);
}

std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

Rgb flat_map_pixel(int x, int y) {
    const Rgb area = (x / 97 + y / 61) % 3 == 0   ? Rgb{242, 239, 233}
                     : (x / 97 + y / 61) % 3 == 1 ? Rgb{173, 209, 158}
                                                  : Rgb{221, 221, 221};
    // Lines of slope 1/3 every 53 pixels, two pixels wide, with a lighter pixel on each side.
    const int d = (x + 3 * y) % 53;
    if (d == 0 || d == 1) {
        return {120, 110, 100};
    }
    if (d == 2 || d == 52) {
        return {static_cast<std::uint8_t>((area.r + 120) / 2),
                static_cast<std::uint8_t>((area.g + 110) / 2),
                static_cast<std::uint8_t>((area.b + 100) / 2)};
    }
    return area;
}

Rgb pixel(Picture picture, int x, int y) {
    switch (picture) {
        case Picture::kFlat:
            return {242, 239, 233};
        case Picture::kHorizontalGradient:
            return {byte(5 * x), byte(3 * x), byte(255 - 2 * x)};
        case Picture::kVerticalGradient:
            return {byte(y), byte(2 * y), 100};
        case Picture::kNoise:
            return {hash(x, y), hash(x + 7, y), hash(x, y + 11)};
        case Picture::kMapPattern:
            return test::map_pattern_pixel(x, y);
        case Picture::kBands:
            switch (y / 3 % 4) {
                case 0:
                    return flat_map_pixel(x, y);
                case 1:
                    return pixel(Picture::kHorizontalGradient, x, y);
                case 2:  // the row above, one level brighter
                    return {byte(hash(x, 0) + y), byte(hash(x, 1) + y), byte(hash(x, 2) + y)};
                default:
                    return pixel(Picture::kShaded, x, y);
            }
        case Picture::kFlatMap:
            return flat_map_pixel(x, y);
        case Picture::kShaded: {
            const double shade = 100 * std::sin(x / 37.0) * std::cos(y / 23.0);
            const int grain = hash(x, y) % 3;
            return {byte(128 + static_cast<int>(shade) + grain),
                    byte(100 + static_cast<int>(shade / 2) + grain), byte(90 + grain)};
        }
    }
    return {};
}

Bitmap draw(Picture picture, int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.set_pixel(x, y, pixel(picture, x, y));
        }
    }
    return bitmap;
}

PngOptions with_filters(int filters) {
    PngOptions options = map_png_options();
    options.filters = filters;
    return options;
}

void write_parallel(const std::filesystem::path& file, const Bitmap& bitmap, int threads,
                    const PngOptions& options = map_png_options()) {
    WorkerPool pool(threads);
    ParallelPngWriter writer(file, bitmap.width(), bitmap.height(), options, pool);
    for (int y = 0; y < bitmap.height(); ++y) {
        writer.write_row(bitmap.row(y));
    }
    writer.finish();
}

std::string pixels_of(const Bitmap& bitmap) {
    std::string bytes;
    for (int y = 0; y < bitmap.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(bitmap.row(y)), bitmap.row_bytes());
    }
    return bytes;
}

// What Python makes of a written file, with its own zlib and PIL: the bytes the IDAT chunks
// inflate to (Python's zlib checks the Adler-32 at the end, and each chunk's CRC is checked), the
// number of IDAT chunks, the filter types the rows use, and whether PIL decodes the pixels given.
struct PythonView {
    std::size_t inflated = 0;
    int idat_chunks = 0;
    std::string filter_types;  // the types used, as digits in increasing order
    bool pil_same_pixels = false;
};

// Checks many files in one run of Python: `files` pairs each PNG file with the pixels expected.
std::vector<PythonView> python_view(
    const std::vector<std::pair<std::filesystem::path, const Bitmap*>>& files) {
    const std::string script = R"(
import sys, zlib, struct
from PIL import Image
args = sys.argv[1:]
for png, raw in zip(args[0::2], args[1::2]):
    data = open(png, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, idat, chunks, width = 8, b'', 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack('>I', data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, kind
        if kind == b'IHDR':
            width = struct.unpack('>I', body[:4])[0]
        if kind == b'IDAT':
            idat += body
            chunks += 1
        at += 12 + length
    rows = zlib.decompress(idat)
    stride = 1 + 3 * width
    types = sorted(set(rows[y * stride] for y in range(len(rows) // stride)))
    image = Image.open(png)
    same = image.mode == 'RGB' and image.tobytes() == open(raw, 'rb').read()
    print(len(rows), chunks, ''.join(map(str, types)), int(same))
)";
    TempDir dir;
    write_file(dir / "view.py", script);
    std::string command = "/usr/bin/python3 '" + (dir / "view.py").string() + "'";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path raw = dir / ("pixels" + std::to_string(i));
        write_file(raw, pixels_of(*files[i].second));
        command += " '" + files[i].first.string() + "' '" + raw.string() + "'";
    }
    const test::CommandResult result = test::run_command(command);
    EXPECT_EQ(result.status, 0) << result.output;
    std::vector<PythonView> views;
    std::istringstream lines(result.output);
    PythonView view;
    int same = 0;
    while (lines >> view.inflated >> view.idat_chunks >> view.filter_types >> same) {
        view.pil_same_pixels = same == 1;
        views.push_back(view);
    }
    EXPECT_EQ(views.size(), files.size()) << result.output;
    views.resize(files.size());
    return views;
}

// Every picture with the filters the writer chooses, and the picture of bands with each filter
// alone, at widths of one pixel, of odd numbers of bytes, with the 32 KiB window before a block
// ending inside a row (333) and rows longer than the window (12000), in one block or several.
TEST(ParallelPngWriter, EveryFilterDecodesToTheSamePixelsWithLibpngAndPil) {
    const struct {
        int width, height;
    } sizes[] = {{1, 700}, {5, 3}, {333, 1200}, {12000, 40}};
    const struct {
        const char* name;
        Picture picture;
        int filters;
    } cases[] = {
        {"flat", Picture::kFlat, map_png_options().filters},
        {"horizontal gradient", Picture::kHorizontalGradient, map_png_options().filters},
        {"vertical gradient", Picture::kVerticalGradient, map_png_options().filters},
        {"noise", Picture::kNoise, map_png_options().filters},
        {"map pattern", Picture::kMapPattern, map_png_options().filters},
        {"bands", Picture::kBands, map_png_options().filters},
        {"bands, None", Picture::kBands, PNG_FILTER_NONE},
        {"bands, Sub", Picture::kBands, PNG_FILTER_SUB},
        {"bands, Up", Picture::kBands, PNG_FILTER_UP},
        {"bands, Average", Picture::kBands, PNG_FILTER_AVG},
        {"bands, Paeth", Picture::kBands, PNG_FILTER_PAETH},
    };
    TempDir dir;
    std::vector<Bitmap> bitmaps;
    bitmaps.reserve(std::size(sizes) * std::size(cases));
    std::vector<std::pair<std::filesystem::path, const Bitmap*>> files;
    std::vector<std::string> names;
    for (const auto& size : sizes) {
        for (const auto& c : cases) {
            const std::string name = std::string(c.name) + ", " + std::to_string(size.width) +
                                     " x " + std::to_string(size.height);
            SCOPED_TRACE(name);
            bitmaps.push_back(draw(c.picture, size.width, size.height));
            const std::filesystem::path file = dir / (std::to_string(files.size()) + ".png");
            write_parallel(file, bitmaps.back(), 2, with_filters(c.filters));
            expect_same_pixels(read_png(file), bitmaps.back());
            files.emplace_back(file, &bitmaps.back());
            names.push_back(name);
        }
    }
    const std::vector<PythonView> views = python_view(files);
    const char* const only_type[] = {"0", "1", "2", "3", "4"};
    const int only_flag[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                             PNG_FILTER_PAETH};
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const Bitmap& bitmap = *files[i].second;
        EXPECT_TRUE(views[i].pil_same_pixels);
        EXPECT_EQ(views[i].inflated, static_cast<std::size_t>(bitmap.height()) *
                                         (1 + 3 * static_cast<std::size_t>(bitmap.width())));
        const int filters = cases[i % std::size(cases)].filters;
        for (int type = 0; type < 5; ++type) {
            if (filters == only_flag[type]) {
                EXPECT_EQ(views[i].filter_types, only_type[type]);
            }
        }
    }
}

// The bands call for a filter each, so the rows of one file use several, and the row above a
// block's first row and its dictionary are filtered again by the block's job: 1, 2 and 3 threads
// must still write the same bytes. The cases put the window's edge inside a row, a row longer
// than the window, and a row longer than a block (each block one row).
TEST(ParallelPngWriter, DecodesToTheSamePixelsWithTheSameBytesForAnyThreads) {
    const struct {
        int width, height;
        int idat_chunks;  // one per block of about 1 MiB, whole rows
    } cases[] = {{1, 1, 1},      {5, 3, 1},        {700, 600, 2},
                 {2000, 400, 3}, {12000, 100, 4}, {350000, 3, 3}};
    TempDir dir;
    std::vector<Bitmap> bitmaps;
    bitmaps.reserve(std::size(cases));
    std::vector<std::pair<std::filesystem::path, const Bitmap*>> files;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        bitmaps.push_back(draw(Picture::kBands, c.width, c.height));
        const Bitmap& map = bitmaps.back();
        const std::filesystem::path file = dir / (std::to_string(files.size()) + ".png");
        write_parallel(dir / "one.png", map, 1);
        write_parallel(dir / "three.png", map, 3);
        write_parallel(file, map, 2);
        EXPECT_EQ(read_file(dir / "one.png"), read_file(file));
        EXPECT_EQ(read_file(dir / "three.png"), read_file(file));
        expect_same_pixels(read_png(file), map);
        files.emplace_back(file, &map);
    }
    const std::vector<PythonView> views = python_view(files);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_TRUE(views[i].pil_same_pixels);
        EXPECT_EQ(views[i].inflated, static_cast<std::size_t>(c.height) * (1 + 3 * c.width));
        EXPECT_EQ(views[i].idat_chunks, c.idat_chunks);
        if (c.height >= 100) {
            // Otherwise the rows would not show that blocks of mixed filters are put together
            // right.
            EXPECT_GE(views[i].filter_types.size(), 3u) << views[i].filter_types;
        }
    }
}

// The filters pay where the rows are gradients or shading, and flat areas with thin lines stay as
// small as unfiltered (libpng's choice, the least sum of magnitudes, makes them larger).
TEST(ParallelPngWriter, FilteredFileIsSmallerThanUnfilteredWhereFiltersPay) {
    const struct {
        const char* name;
        Picture picture;
        double most;  // filtered size / unfiltered size
    } cases[] = {
        {"map pattern", Picture::kMapPattern, 0.5},
        {"shaded", Picture::kShaded, 0.9},
        {"flat map", Picture::kFlatMap, 1.0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap map = draw(c.picture, 1500, 800);
        write_parallel(dir / "filtered.png", map, 2);
        write_parallel(dir / "unfiltered.png", map, 2, with_filters(PNG_FILTER_NONE));
        const auto filtered = static_cast<double>(std::filesystem::file_size(dir / "filtered.png"));
        const auto unfiltered =
            static_cast<double>(std::filesystem::file_size(dir / "unfiltered.png"));
        EXPECT_LE(filtered, c.most * unfiltered) << filtered << " bytes against " << unfiltered;
        expect_same_pixels(read_png(dir / "filtered.png"), map);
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
