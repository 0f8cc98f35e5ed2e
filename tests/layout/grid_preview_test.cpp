#include "layout/grid_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/rounding.h"

namespace loxera {
namespace {

class GridPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = rounding_rule();
        set_rounding_rule(RoundingRule::Upward);
    }
    void TearDown() override { set_rounding_rule(saved_); }
    const GridSettings example{page_size_for_orientation(0), {1, 1, 1, 1}, 2, 1};

private:
    RoundingRule saved_ = RoundingRule::HalfEven;
};

TEST_F(GridPreviewTest, LinesMarkEveryWindowsLeftEdgeAndEveryRowsTop) {
    const PageGrid grid(3000, 2000, example);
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

    const PageGrid grid(8192, 4608, example);
    const std::vector<PreviewLine> lines = preview_lines(grid, 8192, 4608, scale);
    EXPECT_EQ(lines[1], (PreviewLine{1020 * 0.25, 0, 1020 * 0.25, 4608 * 0.25}));
    for (const PreviewLine& line : lines) {
        EXPECT_LE(line.x2, 2048);
        EXPECT_LE(line.y2, 1152);
    }
}

TEST_F(GridPreviewTest, EmptyMapHasNoLines) {
    EXPECT_TRUE(preview_lines(PageGrid(0, 0, example), 0, 0, 1).empty());
}

}  // namespace
}  // namespace loxera
