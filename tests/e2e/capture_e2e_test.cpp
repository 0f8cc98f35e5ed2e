// A real capture on a real X server: the panning viewer shows a known picture, the engine drags it
// through XTest tile by tile, and every tile must show exactly the part of the picture the walk
// should have brought under the capture area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/gui/stop_window.h"
#include "app/gui/program_run.h"
#include "base/message_ids.h"
#include "capture/capture_log.h"
#include "capture/capture_run.h"
#include "capture/map_drag.h"
#include "capture/x11/desktop_devices.h"
#include "image/png.h"
#include "merge/tile_merge.h"
#include "support/recording_ui.h"
#include "support/source_catalogue.h"
#include "support/temp_dir.h"
#include "test_picture.h"
#include "tiles/tile_files.h"
#include "viewer_process.h"

namespace loxera {
namespace {

using capture::CaptureOutcome;

// Where the capture area lies on the screen and which picture pixel the viewer starts with at the
// screen's top-left corner: far enough inside the picture for three columns to the left and two
// rows upwards.
constexpr int kAreaX = 200;
constexpr int kAreaY = 150;
constexpr int kTileWidth = 320;
constexpr int kTileHeight = 240;
constexpr int kOffsetX = 1000;
constexpr int kOffsetY = 600;
constexpr int kRows = 3;
constexpr int kCols = 4;

struct RecordingHost : capture::MainWindowHost {
    bool main_visible = true;
    bool open_output_enabled = false;
    void hide_main_window() override { main_visible = false; }
    void show_main_window() override { main_visible = true; }
    void flash_taskbar() override {}
    void set_open_output_enabled(bool enabled) override { open_output_enabled = enabled; }
    void set_start_enabled(bool) override {}
};

// Looks at the real screen before every copy: is the red STOP window showing at the top left, the
// first screen corner clear of the areas these runs capture?
struct WatchingCopier : capture::ScreenCopier {
    capture::qt::QtScreen& screen;
    std::vector<bool> stop_on_screen;
    explicit WatchingCopier(capture::qt::QtScreen& real) : screen(real) {}
    Bitmap copy(int x, int y, int w, int h) override {
        stop_on_screen.push_back(screen.copy(2, 2, 1, 1).pixel(0, 0) == Rgb{255, 0, 0});
        return screen.copy(x, y, w, h);
    }
};

// Clicks the STOP window through XTest once it has been visible for a while.
struct ClickingPacing : capture::Pacing {
    capture::x11::DesktopDevices& devices;
    TForm2& form;
    int visible_events = 0;
    int click_after = -1;  // never
    int tiles_saved_at_click = -1;
    const std::vector<std::string>* saved = nullptr;
    ClickingPacing(capture::x11::DesktopDevices& d, TForm2& f) : devices(d), form(f) {}
    void sleep_ms(int ms) override { devices.pacing.sleep_ms(ms); }
    void process_events() override {
        if (form.isVisible() && ++visible_events == click_after) {
            const auto size = devices.screen.primary_screen_size();
            devices.mouse.mouse_event(
                capture::kMouseAbsolute | capture::kMouseMove | capture::kMouseLeftDown,
                capture::normalised_coordinate(10, size.width, RoundingRule::HalfEven),
                capture::normalised_coordinate(10, size.height, RoundingRule::HalfEven));
            devices.mouse.mouse_event(capture::kMouseAbsolute | capture::kMouseLeftUp, 0, 0);
            tiles_saved_at_click = static_cast<int>(saved->size());
            // The click travels through the server; the STOP window hides when it arrives.
            const QDeadlineTimer limit(10000);
            while (form.isVisible() && !limit.hasExpired()) {
                devices.pacing.sleep_ms(5);
                devices.pacing.process_events();
            }
        }
        devices.pacing.process_events();
    }
};

class CaptureEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::keep_application("capture_e2e_test"); }

    // The run goes ahead; any other question gets No.
    CaptureEndToEnd() {
        ui.on_ask = [](const std::string&, UserInterface::Question kind) {
            return kind == UserInterface::Question::Proceed;
        };
    }

    loxera::test::TempDir dir;
    capture::CaptureState state;
    const Rounding rounding;  // the run's: no export has run yet
    capture::x11::DesktopDevices devices;
    RecordingHost host;
    test::RecordingUi ui;
    TForm2 form{state, [this] { host.show_main_window(); }, '.'};
    WatchingCopier copier{devices.screen};
    ClickingPacing pacing{devices, form};
    std::vector<std::string> saved;
    int merges = 0;
    loxera::test::TempDir output;
    std::string merged_map_path;

    std::vector<std::string> repeated;

    CaptureOutcome run(Direction direction, int interval, const QString& ignored_drags = {}) {
        const test::ViewerProcess viewer(kOffsetX, kOffsetY, ignored_drags);
        capture::CaptureJob job;
        job.images_folder = dir.folder();
        job.os_line = "test";
        // Boxes show stand-ins; the capture log's lines are the Czech catalogue's.
        job.message = [czech = test::source_catalogue("CZ")](int id) {
            if (id == msg::kLogTileCounts || id == msg::kLogArea || id == msg::kLogScreen ||
                id == msg::kLogRepeatedTile || id == msg::kLogFeaturelessBand ||
                id == msg::kLogAmbiguousBand) {
                return czech.text(id);
            }
            return id == msg::kRepeatedTiles ? "repeated %1: %2" : "message " + std::to_string(id);
        };
        job.save_tile = [this](const std::string& path, const Bitmap& tile) {
            write_tile(path, tile);
            saved.push_back(std::filesystem::path(path).filename().string());
        };
        job.merge = [this](int rows, int cols, Direction walked) {
            ++merges;
            MergeRequest request;
            request.rows = rows;
            request.columns = cols;
            request.images_folder = dir.folder();
            request.output_folder = output.folder();
            request.direction = walked;
            merged_map_path = output.folder() + "Velunor.png";
            std::filesystem::remove(merged_map_path);
            const MessageCatalogue no_catalogue(output / "none.ini", [] { return "EN"; });
            merge_tiles(request, merged_map_path, ui, no_catalogue);
        };
        pacing.saved = &saved;
        capture::CaptureEngine engine(
            capture::CaptureDevices{devices.screen, copier, devices.cursor, devices.mouse, pacing,
                                    form, host, ui},
            std::move(job), state, rounding);
        capture::CaptureFields fields;
        fields.rows = kRows;
        fields.cols = kCols;
        fields.interval = interval;
        fields.x = kAreaX;
        fields.y = kAreaY;
        fields.height = kTileHeight;
        fields.width = kTileWidth;
        fields.direction = direction;
        const CaptureOutcome outcome = engine.start(fields);
        repeated = engine.repeated_tiles();
        return outcome;
    }

    // The picture pixel at the top-left corner of tile (column, row) of a walk.
    static QPoint tile_origin(Direction direction, int column, int row) {
        const int sign = direction == Direction::UpLeft ? -1 : 1;
        return {kAreaX + kOffsetX + sign * (column - 1) * kTileWidth,
                kAreaY + kOffsetY + sign * (row - 1) * kTileHeight};
    }

    // Counts the pixels of the merged map that differ from the region of the picture the walk
    // covered: with up-left it ends up and left of the start, with down-right down and right.
    int wrong_merged_pixels(Direction direction) const {
        const Bitmap map = read_png(merged_map_path);
        if (map.width() != kCols * kTileWidth || map.height() != kRows * kTileHeight) {
            return map.width() * map.height() + 1;
        }
        const QPoint origin = direction == Direction::UpLeft ? tile_origin(direction, kCols, kRows)
                                                             : tile_origin(direction, 1, 1);
        return test::pixels_unlike_picture(map, origin.x(), origin.y());
    }

    // Counts the pixels of a saved tile that differ from the picture.
    int wrong_pixels(Direction direction, int column, int row) const {
        const Bitmap tile = read_png(dir / capture::tile_file_name(column, row));
        if (tile.width() != kTileWidth || tile.height() != kTileHeight) {
            return kTileWidth * kTileHeight;
        }
        const QPoint origin = tile_origin(direction, column, row);
        return test::pixels_unlike_picture(tile, origin.x(), origin.y());
    }
};

// With a second monitor beside the primary one the X screen is wider than the primary screen; the
// drags must still land on the pixels the engine normalised against the primary screen.
TEST_F(CaptureEndToEnd, SyntheticMouseScalesToThePrimaryScreenNotTheWholeXScreen) {
    struct HalfOfTheXScreen : capture::ScreenFacts {
        capture::ScreenSize size;
        capture::ScreenSize primary_screen_size() override { return size; }
        int monitor_count() override { return 2; }
        int logical_pixels_per_inch() override { return 96; }
    } primary;
    const capture::ScreenSize whole = devices.screen.primary_screen_size();
    primary.size = {whole.width / 2, whole.height};
    capture::x11::XTestMouse mouse(devices.x11, primary);
    for (const QPoint point : {QPoint(300, 400), QPoint(primary.size.width - 1, 7)}) {
        mouse.mouse_event(
            capture::kMouseAbsolute | capture::kMouseMove,
            capture::normalised_coordinate(point.x(), primary.size.width, RoundingRule::HalfEven),
            capture::normalised_coordinate(point.y(), primary.size.height, RoundingRule::HalfEven));
        EXPECT_EQ(QCursor::pos(), point);
    }
}

TEST_F(CaptureEndToEnd, TilesAndMergedMapShowThePictureInBothDirections) {
    for (const Direction direction : {Direction::UpLeft, Direction::DownRight}) {
        SCOPED_TRACE(direction == Direction::UpLeft ? "up-left" : "down-right");
        saved.clear();
        copier.stop_on_screen.clear();
        ASSERT_EQ(run(direction, 1), CaptureOutcome::Completed);
        ASSERT_EQ(saved.size(), static_cast<std::size_t>(kRows * kCols));
        for (int column = 1; column <= kCols; ++column) {
            for (int row = 1; row <= kRows; ++row) {
                EXPECT_EQ(wrong_pixels(direction, column, row), 0)
                    << "col " << column << " row " << row;
            }
        }
        EXPECT_EQ(wrong_merged_pixels(direction), 0);
        ASSERT_EQ(copier.stop_on_screen.size(), saved.size());
        EXPECT_FALSE(copier.stop_on_screen.front()) << "STOP window showed for the first tile";
        for (std::size_t i = 1; i < copier.stop_on_screen.size(); ++i) {
            EXPECT_TRUE(copier.stop_on_screen[i]) << "STOP window missing for tile " << i + 1;
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(host.main_visible);
        EXPECT_TRUE(host.open_output_enabled);
    }
    EXPECT_EQ(merges, 2);
}

// The viewer loses the second and third drag (the last row drag of column 1 and the drag to
// column 2): the two tiles after them repeat the view before them, and the run says so before the
// merge question.
TEST_F(CaptureEndToEnd, TilesOfAMapThatDidNotMoveAreReportedBeforeTheMergeQuestion) {
    ASSERT_EQ(run(Direction::UpLeft, 0, "2-3"), CaptureOutcome::Completed);
    EXPECT_EQ(repeated, (std::vector<std::string>{"col-1_row3.png", "col-2_row3.png"}));
    const auto warning = std::find(ui.messages.begin(), ui.messages.end(),
                                   "repeated 2: col-1_row3.png, col-2_row3.png");
    ASSERT_NE(warning, ui.messages.end());
    // The merge's question is the last one asked; the first is the start box.
    ASSERT_FALSE(ui.asked.empty());
    const auto last_question = std::find(ui.messages.rbegin(), ui.messages.rend(), ui.asked.back());
    ASSERT_NE(last_question, ui.messages.rend());
    EXPECT_LT(warning, last_question.base() - 1);
    const std::string log = test::read_file(dir / kCaptureLogName);
    EXPECT_NE(log.find("col-1_row3.png je stejn\xFD jako col-1_row2.png"), std::string::npos);
    EXPECT_NE(log.find("col-2_row3.png je stejn\xFD jako col-1_row3.png"), std::string::npos);
    // A walk whose every drag lands repeats nothing.
    ui.messages.clear();
    ASSERT_EQ(run(Direction::UpLeft, 0), CaptureOutcome::Completed);
    EXPECT_TRUE(repeated.empty());
}

TEST_F(CaptureEndToEnd, ClickOnTheStopWindowEndsTheRunAfterAtMostOneMoreTile) {
    pacing.click_after = 5;  // in the wait after the first drag
    ASSERT_EQ(run(Direction::UpLeft, 1), CaptureOutcome::Stopped);
    ASSERT_GE(pacing.tiles_saved_at_click, 1);
    EXPECT_LE(saved.size(), static_cast<std::size_t>(pacing.tiles_saved_at_click + 1));
    EXPECT_LT(saved.size(), static_cast<std::size_t>(kRows * kCols));
    EXPECT_EQ(ui.messages.back(), "message " + std::to_string(msg::kCaptureStopped));
    EXPECT_EQ(merges, 0);
    EXPECT_TRUE(state.stop_requested);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.main_visible);
    EXPECT_FALSE(host.open_output_enabled);
    for (const std::string& name : saved) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
    // The click came in the first column, so the tiles kept are its first rows, and right.
    ASSERT_LE(saved.size(), static_cast<std::size_t>(kRows));
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i], capture::tile_file_name(1, static_cast<int>(i) + 1));
        EXPECT_EQ(wrong_pixels(Direction::UpLeft, 1, static_cast<int>(i) + 1), 0);
    }
}

}  // namespace
}  // namespace loxera
