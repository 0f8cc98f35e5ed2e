#include "layout/page_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/rounding.h"

namespace loxera {
namespace {

// Every export computes its grid under the upward rule.
class PageGridTest : public ::testing::Test {
protected:
    static constexpr RoundingRule kUpward = RoundingRule::Upward;

    static GridSettings portrait(double ratio, double overlap_cm, double margin_cm = 1) {
        return {page_size_for_orientation(Orientation::Portrait),
                {margin_cm, margin_cm, margin_cm, margin_cm},
                ratio,
                overlap_cm};
    }
};

TEST_F(PageGridTest, ConversionsRoundUpDuringAnExport) {
    EXPECT_EQ(cm_to_points(21, kUpward), 596);
    EXPECT_EQ(cm_to_points(29.7, kUpward), 842);
    EXPECT_EQ(cm_to_points(19, kUpward), 539);       // 538.58
    EXPECT_EQ(cm_to_points(-1, kUpward), -28);       // -28.35: upward, toward plus infinity
    EXPECT_EQ(cm_to_pixels(1, kUpward), 38);         // 37.72
    EXPECT_EQ(points_to_pixels(543, kUpward), 723);  // 722.57
}

TEST_F(PageGridTest, WorkedExampleCutsThreeColumnsAndTwoRows) {
    const PageGrid grid(3000, 2000, portrait(2, 1), kUpward);
    EXPECT_DOUBLE_EQ(grid.printable_width_px(), 1078);
    EXPECT_DOUBLE_EQ(grid.printable_height_px(), 1572);
    EXPECT_DOUBLE_EQ(grid.overlap_px(), 58);
    EXPECT_EQ(grid.columns(), (std::vector<GridSpan>{{0, 1078}, {1020, 1078}, {2040, 960}}));
    EXPECT_EQ(grid.rows(), (std::vector<GridSpan>{{0, 1572}, {1514, 486}}));
    EXPECT_EQ(grid.page_count(), 6);
    EXPECT_EQ(grid.window(1, 2), (PageWindow{2040, 1514, 960, 486}));
    EXPECT_EQ(grid.page_number(1, 1), 5);
}

TEST_F(PageGridTest, WorkedExamplePlacesImagesAtTheTopOfThePrintableArea) {
    const PageGrid grid(3000, 2000, portrait(2, 1), kUpward);
    struct Case {
        int row, column;
        float x, y, width, height;
    };
    for (const Case& c : {Case{0, 0, 29, 29, 539, 786}, Case{0, 2, 29, 29, 480, 786},
                          Case{1, 1, 29, 572, 539, 243}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const Placement p = grid.placement(c.row, c.column);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
    }
    EXPECT_EQ(grid.row_shift(1), 543);
}

TEST_F(PageGridTest, NeighboursExistOnlyInsideTheGrid) {
    const PageGrid grid(3000, 2000, portrait(2, 1), kUpward);
    struct Case {
        int row, column, left, right, above, below;
    };
    for (const Case& c : {Case{1, 1, 4, 6, 2, 0}, Case{0, 0, 0, 2, 0, 4}, Case{1, 2, 5, 0, 3, 0}}) {
        const Neighbours n = grid.neighbours(c.row, c.column);
        EXPECT_EQ(n.left, c.left);
        EXPECT_EQ(n.right, c.right);
        EXPECT_EQ(n.above, c.above);
        EXPECT_EQ(n.below, c.below);
    }
    const PageGrid single(100, 100, portrait(2, 1), kUpward);
    const Neighbours none = single.neighbours(0, 0);
    EXPECT_EQ(none.left + none.right + none.above + none.below, 0);
}

TEST_F(PageGridTest, ColumnTablesForOtherMapsAndSettings) {
    struct Case {
        const char* name;
        int map_width;
        double ratio, overlap_cm;
        std::vector<GridSpan> columns;
    };
    const std::vector<Case> cases = {
        // 808.5 wide windows with 43.5 overlap; the last one ends at the map edge, rounded up.
        {"ratio 1.5", 3000, 1.5, 1, {{0, 809}, {766, 809}, {1532, 809}, {2298, 703}}},
        {"narrower than a page", 500, 2, 1, {{0, 558}}},
        {"exactly a page wide", 1078, 2, 1, {{0, 1078}}},
        // An overlap of -1 cm is -28 points: gaps of 56 pixels, the first window starts at 56.
        {"negative overlap", 3000, 2, -1, {{56, 1078}, {1190, 1078}, {2324, 676}}},
        {"empty map", 0, 2, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 100 rows: the first row of a negative overlap starts 56 rows down, still on the map.
        const PageGrid grid(c.map_width, 100, portrait(c.ratio, c.overlap_cm), kUpward);
        EXPECT_EQ(grid.columns(), c.columns);
    }
}

// A negative overlap leaves gaps of map pixels on no page, before the first window too; the grid
// counts them for the question. Where a gap reaches past the map's end, the cut ends there instead
// of making a window of negative size.
TEST_F(PageGridTest, GapsOfANegativeOverlapAreCounted) {
    struct Case {
        const char* name;
        int map_width, map_height;
        double overlap_cm;
        std::vector<GridSpan> columns, rows;
        int left_out_columns, left_out_rows;
    };
    const std::vector<Case> cases = {
        {"overlapping pages",
         3000,
         2000,
         1,
         {{0, 1078}, {1020, 1078}, {2040, 960}},
         {{0, 1572}, {1514, 486}},
         0,
         0},
        {"touching pages", 2200, 100, 0, {{0, 1078}, {1078, 1078}, {2156, 44}}, {{0, 100}}, 0, 0},
        // -1 cm is -28 points, 56 pixels: three gaps across and two down.
        {"gaps",
         3000,
         2000,
         -1,
         {{56, 1078}, {1190, 1078}, {2324, 676}},
         {{56, 1572}, {1684, 316}},
         3 * 56,
         2 * 56},
        // The first window ends at 1134; the next would start at 1190, past the map's end: the
        // last 16 columns are in the gap.
        {"gap past the map's end", 1150, 300, -1, {{56, 1078}}, {{56, 244}}, 56 + 16, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGrid grid(c.map_width, c.map_height, portrait(2, c.overlap_cm), kUpward);
        EXPECT_EQ(grid.columns(), c.columns);
        EXPECT_EQ(grid.rows(), c.rows);
        EXPECT_EQ(grid.left_out_columns(), c.left_out_columns);
        EXPECT_EQ(grid.left_out_rows(), c.left_out_rows);
    }
}

TEST_F(PageGridTest, EmptyMapHasNoPages) {
    const PageGrid grid(0, 0, portrait(2, 1), kUpward);
    EXPECT_EQ(grid.column_count(), 0);
    EXPECT_EQ(grid.row_count(), 0);
    EXPECT_EQ(grid.page_count(), 0);
}

TEST_F(PageGridTest, RoundingRuleInForceShapesTheGrid) {
    // Under the start-up rule 1 cm is 28 points (28.35) and 808.5 rounds to the even 808.
    const PageGrid before(2000, 10, portrait(1.5, 1), RoundingRule::HalfEven);
    EXPECT_DOUBLE_EQ(before.overlap_px(), 42);
    EXPECT_EQ(before.columns()[0], (GridSpan{0, 808}));
    EXPECT_EQ(before.columns()[1].start, 766);
    const PageGrid after(2000, 10, portrait(1.5, 1), RoundingRule::Upward);
    EXPECT_DOUBLE_EQ(after.overlap_px(), 43.5);
    EXPECT_EQ(after.columns()[0], (GridSpan{0, 809}));
    EXPECT_EQ(after.columns()[1].start, 766);
}

TEST_F(PageGridTest, RefusesSettingsUnderWhichTheCutCannotAdvance) {
    struct Case {
        const char* name;
        GridSettings settings;
        int map_width;
        const char* cause;  // a word the message must contain
        int message;        // its catalogue message
    };
    GridSettings wide_margins = portrait(2, 1);
    wide_margins.margins.left = 12;
    wide_margins.margins.right = 9;
    GridSettings tall_margins = portrait(2, 1);
    tall_margins.margins.top = 30;
    const std::vector<Case> cases = {
        {"zero ratio", portrait(0, 1), 3000, "ratio", msg::kRatioRefused},
        {"negative ratio", portrait(-2, 1), 3000, "ratio", msg::kRatioRefused},
        {"margins as wide as the page", wide_margins, 3000, "margins", msg::kNoPrintableWidth},
        {"margins taller than the page", tall_margins, 3000, "margins", msg::kNoPrintableHeight},
        {"overlap equal to the printable width", portrait(2, 19), 3000, "overlap",
         msg::kOverlapNotSmallerThanWidth},
        {"overlap wider than the printable width", portrait(2, 25), 3000, "overlap",
         msg::kOverlapNotSmallerThanWidth},
        {"more than 501 columns", portrait(0.01, 0), 4000, "501", msg::kTooManyPageColumns},
        {"absurd margin", portrait(2, 1, 1e300), 3000, "margin", msg::kMarginCmRefused},
        {"ratio too large for 32-bit tables", portrait(1e9, 0), 3000, "ratio",
         msg::kPageWindowsTooLarge},
        {"negative margin", portrait(2, 1, -0.5), 3000, "margin", msg::kMarginCmRefused},
        // -20 cm are -566 points, 1132 map pixels: the first window would start past the map's end.
        {"the whole map in the gap", portrait(2, -20), 1000, "no part of the map",
         msg::kMapInTheGaps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const PageGrid grid(c.map_width, 100, c.settings, kUpward);
            ADD_FAILURE() << "accepted";
        } catch (const GridRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.cause), std::string::npos)
                << refused.what();
            EXPECT_EQ(refused.id(), c.message);
        }
    }
}

TEST_F(PageGridTest, ExactlyFiveHundredAndOneColumnsAreAllowed) {
    // At ratio 0.01 and no overlap every window after the first starts 6 pixels on (5.39 up).
    const PageGrid grid(6 * 500 + 1, 10, portrait(0.01, 0), kUpward);
    EXPECT_EQ(grid.column_count(), kMaxGridEntries);
    EXPECT_THROW(PageGrid(6 * 501 + 1, 10, portrait(0.01, 0), kUpward), GridRefused);
}

TEST(PageSize, OnlyItemZeroIsPortrait) {
    for (const int item : {1, -1, 7}) {
        EXPECT_EQ(orientation_of_item(item), Orientation::Landscape) << item;
    }
    EXPECT_EQ(orientation_of_item(0), Orientation::Portrait);
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        EXPECT_EQ(orientation_of_item(item_of(orientation)), orientation);
    }
    EXPECT_EQ(page_size_for_orientation(Orientation::Landscape).width, 29.7);
    EXPECT_EQ(page_size_for_orientation(Orientation::Landscape).height, 21);
    EXPECT_EQ(page_size_for_orientation(Orientation::Portrait).width, 21);
    EXPECT_EQ(page_size_for_orientation(Orientation::Portrait).height, 29.7);
}

}  // namespace
}  // namespace loxera
