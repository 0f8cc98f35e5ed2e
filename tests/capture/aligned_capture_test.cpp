// A whole capture run with a band, over a map that follows the pointer the way the web-map
// libraries do, saved and merged for real: the merged map must be the map's own picture, to the
// pixel, whichever way the library counts a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "base/message_catalogue.h"
#include "capture/capture_run.h"
#include "fake_devices.h"
#include "image/png.h"
#include "merge/tile_merge.h"
#include "support/temp_dir.h"
#include "tiles/tile_positions.h"

namespace loxera::capture::aligned_capture_test {
namespace {

using test::FakeWorld;

// How a map library turns pointer motion with the left button down into panning.
enum class Library {
    FromPress,      // pans by the distance from the press, once past 3 px (Leaflet, MapLibre GL)
    FromFirstDrag,  // pans from its first drag event, more than 1 px from the press (OpenLayers)
};

// The screen of FakeWorld showing a picture that the pointer pans like `library` does.
class MapOnScreen : public FakeWorld {
public:
    MapOnScreen(CaptureState& state, const Bitmap& picture, Library library, int view_x, int view_y)
        : FakeWorld(state),
          picture_(picture),
          library_(library),
          view_x_(view_x),
          view_y_(view_y) {}

    // Drags (1-based) that the map misses altogether.
    std::set<int> missed_drags;

    Bitmap copy(int x, int y, int w, int h) override {
        Bitmap tile(w, h);
        draw_bitmap(tile, picture_, -(view_x_ + x), -(view_y_ + y));
        return tile;
    }

    void mouse_event(unsigned flags, long nx, long ny) override {
        FakeWorld::mouse_event(flags, nx, ny);
        const int x = static_cast<int>(std::lround(nx * static_cast<double>(screen.width) / 65535));
        const int y =
            static_cast<int>(std::lround(ny * static_cast<double>(screen.height) / 65535));
        if (flags & kMouseLeftDown) {
            ++presses_;
            press_ = {x, y, view_x_, view_y_};
            last_.reset();
        } else if (flags & kMouseLeftUp) {
            press_.reset();
        } else if (press_ && (flags & kMouseMove) && missed_drags.count(presses_) == 0) {
            follow(x, y);
        }
    }

private:
    struct Press {
        int x, y, view_x, view_y;
    };
    struct Point {
        int x, y;
    };

    void follow(int x, int y) {
        const int from_press = std::abs(x - press_->x) + std::abs(y - press_->y);
        if (library_ == Library::FromPress) {
            if (last_ || from_press >= 3) {
                last_ = Point{x, y};
                view_x_ = press_->view_x - (x - press_->x);
                view_y_ = press_->view_y - (y - press_->y);
            }
            return;
        }
        if (!last_) {
            if (std::max(std::abs(x - press_->x), std::abs(y - press_->y)) > 1) {
                last_ = Point{x, y};  // only where the drag starts
            }
            return;
        }
        view_x_ -= x - last_->x;
        view_y_ -= y - last_->y;
        last_ = Point{x, y};
    }

    const Bitmap& picture_;
    Library library_;
    int view_x_;
    int view_y_;
    int presses_ = 0;
    std::optional<Press> press_;
    std::optional<Point> last_;
};

const Bitmap& sample_map() {
    static const Bitmap map = read_png(LOXERA_SAMPLE_MAP);
    return map;
}

constexpr int kAreaX = 100;
constexpr int kAreaY = 200;
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kBand = 64;
constexpr int kRows = 3;
constexpr int kCols = 3;

struct CaptureRun {
    loxera::test::TempDir dir;
    CaptureState state;
    Rounding rounding;  // no export has run
    std::string merged_path;
    std::vector<std::string> messages;
    std::vector<std::string> unaligned;
    std::vector<std::string> repeated;
};

// Captures rows x columns tiles with the band over the picture, starting with its pixel
// (start_x, start_y) at the area's top-left corner, and merges them.
void capture(CaptureRun& run, Library library, Direction direction, int start_x, int start_y,
             std::set<int> missed_drags = {}, const Bitmap& picture = sample_map(),
             int rows = kRows, int columns = kCols) {
    MapOnScreen screen(run.state, picture, library, start_x - kAreaX, start_y - kAreaY);
    screen.missed_drags = std::move(missed_drags);
    const MessageCatalogue catalogue(run.dir.folder() + "none.ini", [] { return "EN"; });
    CaptureJob job;
    job.images_folder = run.dir.folder() + "obrazky/";
    job.message = [](int id) { return std::to_string(id) + " %1 %2"; };
    job.save_tile = write_tile;
    job.merge = [&](int merged_rows, int merged_columns, Direction d) {
        const MergeRequest request{
            merged_rows, merged_columns, job.images_folder, run.dir.folder(), d, {}};
        merge_tiles(request, run.merged_path, screen, catalogue);
    };
    CaptureEngine engine(
        CaptureDevices{screen, screen, screen, screen, screen, screen, screen, screen}, job,
        run.state, run.rounding);
    CaptureFields fields;
    fields.rows = rows;
    fields.cols = columns;
    fields.interval = 0;
    fields.x = kAreaX;
    fields.y = kAreaY;
    fields.width = kWidth;
    fields.height = kHeight;
    fields.direction = direction;
    fields.band = kBand;
    ASSERT_EQ(engine.start(fields), CaptureOutcome::Completed);
    run.messages = screen.messages;
    run.unaligned = engine.unaligned_tiles();
    run.repeated = engine.repeated_tiles();
}

// Counts the pixels of the merged map that differ from the map at (left, top).
long long differing_pixels(const std::string& merged_path, int left, int top, int width,
                           int height) {
    const Bitmap merged = read_png(merged_path);
    EXPECT_EQ(merged.width(), width);
    EXPECT_EQ(merged.height(), height);
    long long differing = 0;
    for (int y = 0; y < std::min(height, merged.height()); ++y) {
        for (int x = 0; x < std::min(width, merged.width()); ++x) {
            differing += merged.pixel(x, y) == sample_map().pixel(left + x, top + y) ? 0 : 1;
        }
    }
    return differing;
}

constexpr int kMergedWidth = (kCols - 1) * (kWidth - kBand) + kWidth;
constexpr int kMergedHeight = (kRows - 1) * (kHeight - kBand) + kHeight;

TEST(AlignedCapture, MergedMapIsTheMapItselfWhateverWayTheLibraryCountsADrag) {
    struct Case {
        const char* name;
        Library library;
        Direction direction;
        int start_x, start_y;  // the map pixel at the area's top-left for the first tile
    };
    // Up and left the run starts at the bottom right, down and right at the top left.
    const Case cases[] = {
        {"from the press, up and left", Library::FromPress, Direction::UpLeft, 1500, 1000},
        {"from the press, down and right", Library::FromPress, Direction::DownRight, 300, 200},
        {"from the first drag event, up and left", Library::FromFirstDrag, Direction::UpLeft, 1500,
         1000},
        {"from the first drag event, down and right", Library::FromFirstDrag, Direction::DownRight,
         300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureRun run;
        capture(run, c.library, c.direction, c.start_x, c.start_y);
        // A library that loses the first 4 px of every drag moves the map that much less each
        // time: the band shows it, and the map comes out 2 x 4 px smaller each way.
        const int lost = c.library == Library::FromFirstDrag ? 2 * 4 : 0;
        const int width = kMergedWidth - lost;
        const int height = kMergedHeight - lost;
        const bool up_left = c.direction == Direction::UpLeft;
        const int left = up_left ? c.start_x + kWidth - width : c.start_x;
        const int top = up_left ? c.start_y + kHeight - height : c.start_y;
        EXPECT_EQ(differing_pixels(run.merged_path, left, top, width, height), 0);
        EXPECT_TRUE(run.unaligned.empty());
        EXPECT_TRUE(run.repeated.empty());
        const auto positions = read_tile_positions(run.dir.folder() + "obrazky/");
        ASSERT_TRUE(positions.has_value());
        EXPECT_EQ(positions->band, kBand);
        EXPECT_EQ(positions->at.size(), static_cast<std::size_t>(kRows * kCols));
    }
}

TEST(AlignedCapture, ADragTheMapMissedIsMadeAgainOnce) {
    CaptureRun run;
    // The second drag is lost; the run sees the same view, drags once more and goes on.
    capture(run, Library::FromPress, Direction::DownRight, 300, 200, {2});
    EXPECT_EQ(differing_pixels(run.merged_path, 300, 200, kMergedWidth, kMergedHeight), 0);
    EXPECT_TRUE(run.repeated.empty());

    // A map that misses the drag and its repetition: the tile is the same view, told as today.
    CaptureRun stuck;
    capture(stuck, Library::FromPress, Direction::DownRight, 300, 200, {2, 3});
    EXPECT_EQ(stuck.repeated, std::vector<std::string>{"col-1_row3.png"});
    EXPECT_NE(std::find(stuck.messages.begin(), stuck.messages.end(), "160 1 col-1_row3.png"),
              stuck.messages.end());
}

TEST(AlignedCapture, TilesOverOpenSeaLieWhereTheDragsPutThemAndAreNamed) {
    Bitmap sea(2400, 1600);
    for (int y = 0; y < sea.height(); ++y) {
        for (int x = 0; x < sea.width(); ++x) {
            sea.set_pixel(x, y, {170, 211, 223});
        }
    }
    CaptureRun run;
    capture(run, Library::FromFirstDrag, Direction::UpLeft, 1500, 1000, {}, sea, 2, 1);
    EXPECT_EQ(run.unaligned, std::vector<std::string>{"col-1_row2.png"});
    // A blank map may well have moved: nothing says it did not.
    EXPECT_TRUE(run.repeated.empty());
    const auto positions = read_tile_positions(run.dir.folder() + "obrazky/");
    ASSERT_TRUE(positions.has_value());
    EXPECT_EQ(positions->at.at({1, 2}), (MapPoint{0, -(kHeight - kBand)}));
    EXPECT_NE(std::find(run.messages.begin(), run.messages.end(), "163 1 col-1_row2.png"),
              run.messages.end());
}

}  // namespace
}  // namespace loxera::capture::aligned_capture_test
