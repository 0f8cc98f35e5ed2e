#include "layout/grid_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/rounding.h"
#include "image/bitmap.h"
#include "image/row_reader.h"

namespace loxera {
namespace {

// Grids as the export cuts them, under the upward rule.
class GridPreviewTest : public ::testing::Test {
protected:
    static constexpr RoundingRule kUpward = RoundingRule::Upward;
    const GridSettings example{
        page_size_for_orientation(Orientation::Portrait), {1, 1, 1, 1}, 2, 1};
};

TEST_F(GridPreviewTest, LinesMarkEveryWindowsLeftEdgeAndEveryRowsTop) {
    const PageGrid grid(3000, 2000, example, kUpward);
    const std::vector<PreviewLine> expected = {
        {0, 0, 0, 2000},          {1020, 0, 1020, 2000}, {2040, 0, 2040, 2000},
        {0, 0, 3000, 0},          {0, 1514, 0, 2000},    {1020, 1514, 1020, 2000},
        {2040, 1514, 2040, 2000}, {0, 1514, 3000, 1514},
    };
    EXPECT_EQ(preview_lines(grid, 3000, 2000, 1), expected);
    EXPECT_EQ(preview_pen_width(1), 10);
}

TEST_F(GridPreviewTest, LargeMapIsDrawnOnAScaledCopyWithScaledLines) {
    EXPECT_EQ(preview_scale(2048, 100), 1);
    const double scale = preview_scale(8192, 4608);
    EXPECT_EQ(scale, 0.25);
    EXPECT_EQ(preview_pen_width(scale), 2.5);
    EXPECT_EQ(preview_pen_width(0.01), 1);  // never thinner than a pixel

    const PageGrid grid(8192, 4608, example, kUpward);
    const std::vector<PreviewLine> lines = preview_lines(grid, 8192, 4608, scale);
    EXPECT_EQ(lines[1], (PreviewLine{1020 * 0.25, 0, 1020 * 0.25, 4608 * 0.25}));
    for (const PreviewLine& line : lines) {
        EXPECT_LE(line.x2, 2048);
        EXPECT_LE(line.y2, 1152);
    }
}

TEST(ScaledPreviewPicture, EveryPixelIsTheMeanOfTheMapPixelsOnIt) {
    // 4096 x 2 at half size: each picture pixel covers 2 x 2 map pixels. The left half of the map
    // alternates black and white columns, the right half has one colour per row.
    const Rgb black{0, 0, 0}, white{255, 255, 255}, top{10, 20, 30}, bottom{30, 40, 50};
    const auto map_pixel = [&](int x, int y) {
        return x < 2048 ? (x % 2 == 0 ? black : white) : (y == 0 ? top : bottom);
    };
    Bitmap rgb(4096, 2);
    Bitmap indexed(4096, 2, Bitmap::Format::Palette8);
    indexed.palette() = {black, white, top, bottom};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4096; ++x) {
            rgb.set_pixel(x, y, map_pixel(x, y));
            indexed.row(y)[x] = static_cast<std::uint8_t>(x < 2048 ? x % 2 : 2 + y);
        }
    }
    for (const Bitmap* map : {&rgb, &indexed}) {
        SCOPED_TRACE(map == &rgb ? "rgb" : "palette");
        BitmapRows rows{Bitmap(*map)};
        const Bitmap picture = scaled_preview_picture(rows, preview_scale(4096, 2));
        ASSERT_EQ(picture.width(), 2048);
        ASSERT_EQ(picture.height(), 1);
        EXPECT_EQ(picture.pixel(0, 0), (Rgb{128, 128, 128}));
        EXPECT_EQ(picture.pixel(1023, 0), (Rgb{128, 128, 128}));
        EXPECT_EQ(picture.pixel(1024, 0), (Rgb{20, 30, 40}));
        EXPECT_EQ(picture.pixel(2047, 0), (Rgb{20, 30, 40}));
    }
    // A side that would shrink below a pixel keeps one.
    BitmapRows thin_map{Bitmap(8192, 1)};
    const Bitmap thin = scaled_preview_picture(thin_map, 0.25);
    EXPECT_EQ(thin.width(), 2048);
    EXPECT_EQ(thin.height(), 1);
    EXPECT_EQ(thin.pixel(5, 0), (Rgb{255, 255, 255}));
    BitmapRows empty{Bitmap()};
    EXPECT_TRUE(scaled_preview_picture(empty, 0.5).empty());
}

TEST_F(GridPreviewTest, EmptyMapHasNoLines) {
    EXPECT_TRUE(preview_lines(PageGrid(0, 0, example, kUpward), 0, 0, 1).empty());
}

}  // namespace
}  // namespace loxera
