#include "layout/map_band.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/rounding.h"
#include "image/bmp.h"
#include "image/image_file.h"
#include "image/png.h"
#include "layout/pdf_export.h"
#include "support/jpeg_writer.h"
#include "support/map_pattern.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::TempDir;

// A palette map whose pixels vary with their place through 256 colours.
Bitmap palette_pattern(int width, int height) {
    Bitmap map(width, height, Bitmap::Format::Palette8);
    for (int i = 0; i < 256; ++i) {
        map.palette()[static_cast<std::size_t>(i)] =
            Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                static_cast<std::uint8_t>(i * 7)};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            map.row(y)[x] = static_cast<std::uint8_t>(x * 3 + y * 5);
        }
    }
    return map;
}

// The page image cut from the whole map: the window on white.
Bitmap reference_page(const Bitmap& map, const PageWindow& window) {
    Bitmap page(window.width, window.height);
    for (int y = 0; y < window.height && window.y + y < map.height(); ++y) {
        for (int x = 0; x < window.width && window.x + x < map.width(); ++x) {
            page.set_pixel(x, y, map.pixel(window.x + x, window.y + y));
        }
    }
    return page;
}

bool same_bytes(const Bitmap& a, const Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.row_bytes() * static_cast<std::size_t>(a.height()),
                      b.data());
}

// Grids as the export cuts them, under the upward rule.
class MapBandTest : public ::testing::Test {
protected:
    static constexpr RoundingRule kUpward = RoundingRule::Upward;
};

// Banded page images equal those cut from the whole decoded map, for every reader, with rows of
// pages that overlap, that leave gaps (a negative overlap) and windows past the map's edges.
TEST_F(MapBandTest, PageImagesEqualThoseOfTheWholeMap) {
    TempDir dir;
    const Bitmap rgb = test::map_pattern(250, 410);
    write_png(dir / "map.png", rgb);
    write_bmp(dir / "map.bmp", rgb);
    write_bmp(dir / "palette.bmp", palette_pattern(250, 410));
    test::write_jpeg(dir / "map.jpg", rgb.width(), rgb.height(), test::JpegColours::Rgb,
                     {rgb.data(), rgb.row_bytes() * static_cast<std::size_t>(rgb.height())});
    const struct {
        double overlap_cm;
        bool rows_overlap;
    } grids[] = {{1.5, true}, {0, false}, {-1.2, false}};
    for (const char* name : {"map.png", "map.bmp", "palette.bmp", "map.jpg"}) {
        const std::string path = (dir / name).string();
        const Bitmap whole = read_image(path);
        for (const auto& g : grids) {
            SCOPED_TRACE(std::string(name) + ", overlap " + std::to_string(g.overlap_cm));
            const GridSettings settings{
                page_size_for_orientation(Orientation::Portrait), {1, 1, 1, 1}, 0.2, g.overlap_cm};
            const PageGrid grid(whole.width(), whole.height(), settings, kUpward);
            ASSERT_GE(grid.row_count(), 3);
            const PageWindow first = grid.window(0, 0);
            const PageWindow second = grid.window(1, 0);
            EXPECT_EQ(second.y < first.y + first.height, g.rows_overlap);
            const PageWindow last = grid.window(grid.row_count() - 1, grid.column_count() - 1);
            if (g.rows_overlap) {
                // The last windows reach past the right edge and below the map.
                EXPECT_GT(last.x + last.width, whole.width());
                EXPECT_GT(last.y + last.height, whole.height());
            }

            const auto rows = open_image_rows(path);
            MapBand band(*rows);
            for (int r = 0; r < grid.row_count(); ++r) {
                band.hold(grid.window(r, 0).y, grid.window(r, 0).height);
                for (int c = 0; c < grid.column_count(); ++c) {
                    const PageWindow window = grid.window(r, c);
                    EXPECT_TRUE(same_bytes(band.page_image(window), reference_page(whole, window)))
                        << "page " << r << "," << c;
                }
            }
        }
    }
}

TEST_F(MapBandTest, ABandCannotMoveUp) {
    TempDir dir;
    write_png(dir / "map.png", test::map_pattern(20, 30));
    const auto rows = open_image_rows((dir / "map.png").string());
    MapBand band(*rows);
    band.hold(10, 10);
    EXPECT_THROW(band.hold(5, 10), std::logic_error);
    EXPECT_THROW((void)band.page_image({0, 0, 20, 15}), std::logic_error);  // rows not held
}

}  // namespace
}  // namespace loxera
