#include "word/word_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/rounding.h"
#include "base/safe_file.h"
#include "base/user_error.h"
#include "image/bmp.h"
#include "image/png.h"
#include "layout/scale_bar.h"
#include "support/map_pattern.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using test::map_pattern;
using test::map_pattern_pixel;
using test::RecordingUi;

// The Word export rounds upward: it switches its run's rule before it rounds anything.
class Upward : public ::testing::Test {
protected:
    static constexpr RoundingRule kUpward = RoundingRule::Upward;
    Rounding rounding{kUpward};
};

// ---- geometry ----

TEST_F(Upward, PageResolutionIsTheRatioTimes72RoundedUp) {
    const std::vector<std::pair<double, int>> table = {{2, 144}, {1.5, 108}, {1.01, 73}, {1, 72}};
    for (const auto& [ratio, dpi] : table) {
        EXPECT_EQ(word_page_resolution(ratio, kUpward), dpi) << ratio;
    }
}

TEST_F(Upward, FormDefaultsGiveTheUnroundedWordGeometry) {
    const PageGrid grid(3000, 2000, word_grid_settings({1.5, 2, 1}), kUpward);
    EXPECT_DOUBLE_EQ(grid.printable_width_px(), 1020.4704);
    EXPECT_DOUBLE_EQ(grid.printable_height_px(), 1513.69776);
    EXPECT_DOUBLE_EQ(grid.overlap_px(), 56.6928);
    EXPECT_EQ(grid.columns(),
              (std::vector<GridSpan>{{0, 1021}, {965, 1021}, {1930, 1071}, {2895, 106}}));
    EXPECT_EQ(grid.rows(), (std::vector<GridSpan>{{0, 1514}, {1458, 543}}));
    EXPECT_EQ(grid.page_count(), 8);
    EXPECT_EQ(grid.page_number(1, 0), 5);
}

TEST_F(Upward, ColumnsOfNarrowMaps) {
    struct Case {
        int width;
        std::vector<GridSpan> columns;
    };
    const std::vector<Case> table = {
        {1021, {{0, 1021}}},
        {1022, {{0, 1021}, {965, 58}}},
        {800, {{0, 857}}},
    };
    for (const Case& c : table) {
        const PageGrid grid(c.width, 100, word_grid_settings({1.5, 2, 1}), kUpward);
        EXPECT_EQ(grid.columns(), c.columns) << c.width;
    }
}

TEST_F(Upward, SettingsThatCannotCutAreRefused) {
    const std::vector<WordInputs> table = {
        {10.5, 2, 1}, {1.5, 0, 1}, {1.5, 2, 18}, {1.5, 0.001, 0}};
    for (const WordInputs& inputs : table) {
        EXPECT_THROW(PageGrid(3000, 2000, word_grid_settings(inputs), kUpward), GridRefused)
            << inputs.margin_cm << " " << inputs.ratio << " " << inputs.overlap_cm;
    }
}

TEST(WordInputs, OverlapMustBeWholeAndRealsTakeEitherSeparator) {
    WordExportRequest request;
    request.margin = typed_real("1.5", kWordMarginField);
    request.ratio = typed_real("2,5", kRatioField);
    const WordInputs inputs = read_word_inputs(request);
    EXPECT_DOUBLE_EQ(inputs.margin_cm, 1.5);
    EXPECT_DOUBLE_EQ(inputs.ratio, 2.5);
    EXPECT_EQ(inputs.overlap_cm, 1);
    // A value that cannot be read names its field through the field's catalogue message.
    const struct {
        void (*read)(WordExportRequest&, const char*);  // as the window reads the field
        const char* typed;
        int message;
    } bad[] = {
        {[](WordExportRequest& r, const char* t) { r.overlap = typed_whole_overlap(t); }, "1,5",
         msg::kOverlapNotWhole},
        {[](WordExportRequest& r, const char* t) { r.margin = typed_real(t, kWordMarginField); },
         "abc", msg::kWordMarginNotANumber},
        {[](WordExportRequest& r, const char* t) { r.ratio = typed_real(t, kRatioField); }, "2:1",
         msg::kRatioNotANumber},
    };
    for (const auto& c : bad) {
        WordExportRequest wrong = request;
        c.read(wrong, c.typed);
        try {
            read_word_inputs(wrong);
            ADD_FAILURE() << "no conversion error for " << c.typed;
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), c.message) << c.typed;
            EXPECT_EQ(error.values(), std::vector<std::string>{c.typed});
        }
    }
}

TEST(WordScaleBarText, RatioTimesDistanceInTheGeneralFormat) {
    EXPECT_EQ(word_scale_bar_text(2, 30, "km", ','), "= 60km");
    EXPECT_EQ(word_scale_bar_text(1.5, 0.5, "m", ','), "= 0,75m");
    EXPECT_EQ(word_scale_bar_text(1.5, 0.5, "m", '.'), "= 0.75m");
}

// ---- page image files ----

class PageFiles : public Upward {
protected:
    WordExportRequest request(const std::string& map_name, int width, int height) {
        const fs::path map = dir / map_name;
        write_png(map, map_pattern(width, height));
        WordExportRequest r;
        r.map_path = map.string();
        r.data_folder = dir.folder();
        r.scale_bar.show = false;
        return r;
    }
    TempDir dir;
    RecordingUi ui{true};
};

TEST_F(PageFiles, PageImageIsTheStampedWindowWithWhiteOutsideTheMap) {
    WordPages pages(request("map.png", 3000, 2000), rounding);
    ASSERT_EQ(pages.grid().column_count(), 4);
    const std::string path = pages.make_page_image_file(1, 2, ui);
    // In the run's own hidden work folder in the data folder, named by its process id.
    EXPECT_EQ(fs::path(path).filename(), "neco_c2_r1.jpg");
    EXPECT_EQ(fs::path(path).parent_path().parent_path(), dir.path());
    EXPECT_EQ(fs::path(path).parent_path().filename().string().rfind(
                  ".loxera-word-" + std::to_string(os::current_process_id()) + "-", 0),
              0u);
    const Bitmap page = read_bmp(path);  // BMP data under a .jpg name
    ASSERT_EQ(page.width(), 1071);
    ASSERT_EQ(page.height(), 543);
    EXPECT_EQ(page.x_pixels_per_metre, 5670);
    EXPECT_EQ(page.y_pixels_per_metre, 5670);
    EXPECT_EQ(page.pixel(0, 0), map_pattern_pixel(1930, 1458));
    EXPECT_EQ(page.pixel(1069, 541), map_pattern_pixel(2999, 1999));
    EXPECT_EQ(page.pixel(1070, 100), (Rgb{255, 255, 255}));  // one column past the map
    EXPECT_EQ(page.pixel(100, 542), (Rgb{255, 255, 255}));   // one row below it
    WordPages::delete_page_image_file(path);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PageFiles, ScaleBarIsDrawnInTheBottomLeftCorner) {
    WordExportRequest r = request("map.png", 800, 1600);
    r.scale_bar = {true, 185, 30.0, "km"};
    WordPages pages(r, rounding);
    const Bitmap page = read_bmp(pages.make_page_image_file(0, 0, ui));
    const int h = page.height();
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    // Bar 185 x 2 = 370 pixels: box (10, h-40)-(380, h-35) with its top line.
    EXPECT_EQ(page.pixel(10, h - 40), black);
    EXPECT_EQ(page.pixel(200, h - 40), black);
    EXPECT_EQ(page.pixel(379, h - 38), black);  // right edge
    EXPECT_EQ(page.pixel(200, h - 39), white);  // inside
    EXPECT_EQ(page.pixel(200, h - 38), white);
    EXPECT_EQ(page.pixel(200, h - 37), black);  // bottom edge
    EXPECT_EQ(page.pixel(200, h - 36), black);
    EXPECT_EQ(page.pixel(390, h - 37), map_pattern_pixel(390, h - 37));
    EXPECT_EQ(page.pixel(200, h - 30), map_pattern_pixel(200, h - 30));
    // The text "= 60km" in an 11-pixel face above it: dark ink on a white cell, and nothing
    // beyond its cell.
    int ink = 0;
    for (int y = h - 55; y < h - 42; ++y) {
        for (int x = 10; x < 60; ++x) {
            const Rgb p = page.pixel(x, y);
            ink += p.r < 100 && p.g < 100 && p.b < 100;
        }
    }
    EXPECT_GT(ink, 30);
    EXPECT_EQ(page.pixel(120, h - 50), map_pattern_pixel(120, h - 50));
    EXPECT_EQ(page.pixel(10, h - 56), map_pattern_pixel(10, h - 56));
}

TEST_F(PageFiles, DistanceThatIsNoNumberFailsWhenThePageIsMade) {
    WordExportRequest r = request("map.png", 100, 100);
    r.scale_bar = {true, 185, typed_real("x", kDistanceField), "km"};
    WordPages pages(r, rounding);
    try {
        pages.make_page_image_file(0, 0, ui);
        ADD_FAILURE() << "a page was made";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "The field \"scale distance\" must hold a number; it holds \"x\".");
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().filename(), "neco_c0_r0.jpg");
    }
}

TEST_F(PageFiles, MapIsRecognisedByItsContentWhateverItsExtension) {
    const WordPages pages(request("MAP.PNG", 3000, 2000), rounding);
    EXPECT_EQ(pages.grid().column_count(), 4);
}

// Preparing the pages is where the Word export switches its run's rounding to upward for good;
// the pages then round by it, and no other run's rule changes.
TEST_F(PageFiles, PreparingThePagesSwitchesTheirRunToUpward) {
    Rounding run;  // no export has run yet
    const Rounding another_run;
    const WordPages pages(request("map.png", 3000, 2000), run);
    EXPECT_EQ(run.rule(), RoundingRule::Upward);
    EXPECT_EQ(another_run.rule(), RoundingRule::HalfEven);
    // 1020.47 pixels wide windows: 1020 half to even.
    EXPECT_EQ(pages.grid().columns().front(), (GridSpan{0, 1021}));
}

TEST_F(PageFiles, DataFolderWithoutRoomForAWorkFolderIsNamed) {
    WordExportRequest r = request("map.png", 100, 100);
    r.data_folder = (dir / "missing").string() + "/";
    try {
        const WordPages pages(r, rounding);
        ADD_FAILURE() << "the pages were prepared";
    } catch (const UserError& error) {
        EXPECT_EQ(error.id(), msg::kWorkFolderFailed);
        EXPECT_EQ(error.values().at(0), r.data_folder);
    }
}

// Two runs at once, as from the window and a command line, never share a page image file.
TEST_F(PageFiles, EachRunHasItsOwnPageImageFiles) {
    WordPages first(request("map.png", 3000, 2000), rounding);
    WordPages second(request("other.png", 3000, 2000), rounding);
    const std::string a = first.make_page_image_file(0, 0, ui);
    const std::string b = second.make_page_image_file(0, 0, ui);
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
}

// The map is read in bands, row of pages by row of pages: every page is the map's window whether
// the rows of pages overlap, touch or leave gaps, and a page above those made is refused.
TEST_F(PageFiles, PagesMadeRowByRowAreTheMapsWindows) {
    for (const char* overlap : {"1", "0", "-1"}) {
        SCOPED_TRACE(std::string("overlap ") + overlap);
        WordExportRequest r = request("map.png", 700, 1000);
        r.ratio = typed_real("0,5", kRatioField);
        r.overlap = typed_whole_overlap(overlap);
        WordPages pages(r, rounding);
        const PageGrid& grid = pages.grid();
        ASSERT_GE(grid.row_count(), 3);
        for (int row = 0; row < grid.row_count(); ++row) {
            for (int column = 0; column < grid.column_count(); ++column) {
                const PageWindow window = grid.window(row, column);
                const Bitmap page = read_bmp(pages.make_page_image_file(row, column, ui));
                ASSERT_EQ(page.width(), window.width);
                ASSERT_EQ(page.height(), window.height);
                int wrong = 0;
                for (int y = 0; y < page.height(); ++y) {
                    for (int x = 0; x < page.width(); ++x) {
                        const int mx = window.x + x;
                        const int my = window.y + y;
                        const Rgb expected =
                            mx < 700 && my < 1000 ? map_pattern_pixel(mx, my) : Rgb{255, 255, 255};
                        wrong += page.pixel(x, y) == expected ? 0 : 1;
                    }
                }
                EXPECT_EQ(wrong, 0) << "page " << row << "," << column;
            }
        }
        EXPECT_THROW(pages.make_page_image_file(0, 0, ui), std::logic_error);
    }
}

}  // namespace
}  // namespace loxera
