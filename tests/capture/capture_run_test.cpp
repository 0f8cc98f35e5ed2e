#include "capture/capture_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "base/message_ids.h"
#include "capture/capture_log.h"
#include "capture/map_drag.h"
#include "fake_devices.h"
#include "support/error_text.h"
#include "support/source_catalogue.h"
#include "support/temp_dir.h"

namespace loxera::capture {
namespace {

using test::FakeWorld;

// The pixel a normalised coordinate stands for, as the platform layer turns it back.
int to_pixel(long normalised, int extent) {
    return static_cast<int>(std::nearbyint(normalised * static_cast<double>(extent) / 65535));
}

// What the boxes of these runs show for a catalogue message.
std::string stand_in(int id) {
    return "message " + std::to_string(id);
}

// The box before a run: the start message and the estimate below it.
const std::string kStartBox =
    stand_in(msg::kCaptureStarting) + "\r\n" + stand_in(msg::kCaptureEstimate);

CaptureFields fields(int rows, int cols, int interval, int direction) {
    CaptureFields f;
    f.rows = rows;
    f.cols = cols;
    f.interval = interval;
    f.x = 100;
    f.y = 200;
    f.height = 300;
    f.width = 400;
    f.direction = direction_of_index(direction);
    f.names = {"Rows", "Columns", "Interval", "Left", "Top", "Height", "Width", "Band"};
    return f;
}

class CaptureRunTest : public ::testing::Test {
protected:
    CaptureState state;
    FakeWorld world{state};
    loxera::test::TempDir dir;
    std::vector<std::string> saved;
    std::string merged;
    std::function<void()> merge_action;
    std::function<void(const std::string&, const Bitmap&)> save_action;
    // The language of the run's texts from the real catalogue; empty: stand-ins.
    std::string language;
    Rounding rounding;  // the run's: no export has run yet

    CaptureEngine engine() {
        CaptureJob job;
        job.images_folder = dir.folder();
        job.os_line = "Debian GNU/Linux 12 (bookworm) , Build 6.1.0";
        // Boxes show stand-ins; the capture log's lines are the Czech catalogue's.
        job.message = [czech = loxera::test::source_catalogue("CZ")](int id) {
            if (id == msg::kLogTileCounts || id == msg::kLogArea || id == msg::kLogScreen ||
                id == msg::kLogRepeatedTile || id == msg::kLogFeaturelessBand ||
                id == msg::kLogAmbiguousBand) {
                return czech.text(id);
            }
            return id == msg::kRepeatedTiles ? "%1 repeated: %2" : stand_in(id);
        };
        if (!language.empty()) {
            job.message = [catalogue = loxera::test::source_catalogue(language)](int id) {
                return catalogue.text(id);
            };
            job.log_code_page = capture_log_code_page(language);
        }
        job.save_tile = [this](const std::string& path, const Bitmap& tile) {
            const std::string name = std::filesystem::path(path).filename().string();
            world.log.push_back("save " + name);
            saved.push_back(name);
            if (save_action) {
                save_action(path, tile);
            }
            loxera::test::write_file(path, std::string(1, static_cast<char>(tile.pixel(0, 0).r)));
        };
        job.merge = [this](int rows, int cols, Direction direction) {
            world.log.push_back("merge");
            merged = std::to_string(rows) + "x" + std::to_string(cols) + " direction " +
                     std::to_string(static_cast<int>(direction));
            if (merge_action) {
                merge_action();
            }
        };
        return CaptureEngine(CaptureDevices{world, world, world, world, world, world, world, world},
                             std::move(job), state, rounding);
    }

    // The press and release points of every drag, in pixels.
    std::vector<std::string> drags() const {
        std::vector<std::string> found;
        std::string press;
        for (const std::string& entry : world.entries("mouse ")) {
            unsigned flags = 0;
            long nx = 0;
            long ny = 0;
            std::sscanf(entry.c_str(), "mouse %X %ld %ld", &flags, &nx, &ny);
            const std::string point = std::to_string(to_pixel(nx, world.screen.width)) + "," +
                                      std::to_string(to_pixel(ny, world.screen.height));
            if (flags == 0x8003) {
                press = point;
            } else if (flags == 0x8004) {
                found.push_back(press + " -> " + point);
            }
        }
        return found;
    }
};

struct WalkCase {
    int direction;
    std::vector<std::string> tiles;
    std::vector<std::string> drags;
};

TEST_F(CaptureRunTest, WalksTheGridInSerpentineOrderWithTheDragTableOfEachDirection) {
    // Area (100, 200), 400 x 300; N = 2 rows, M = 3 columns.
    const std::vector<std::string> order = {"col-1_row1.png", "col-1_row2.png", "col-2_row2.png",
                                            "col-2_row1.png", "col-3_row1.png", "col-3_row2.png"};
    const WalkCase cases[] = {
        {0,
         order,
         {"100,200 -> 100,500", "100,200 -> 500,200", "100,500 -> 100,200", "100,200 -> 500,200",
          "100,200 -> 100,500"}},
        {1,
         order,
         {"100,500 -> 100,200", "500,200 -> 100,200", "100,200 -> 100,500", "500,200 -> 100,200",
          "100,500 -> 100,200"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction));
        world.log.clear();
        saved.clear();
        EXPECT_EQ(engine().start(fields(2, 3, 0, c.direction)), CaptureOutcome::Completed);
        EXPECT_EQ(saved, c.tiles);
        EXPECT_EQ(drags(), c.drags);
        EXPECT_EQ(merged, "2x3 direction " + std::to_string(c.direction));
        EXPECT_EQ(world.entries("progress "),
                  (std::vector<std::string>{"progress 1/6", "progress 2/6", "progress 3/6",
                                            "progress 4/6", "progress 5/6", "progress 6/6"}));
    }
}

TEST_F(CaptureRunTest, CompleteRunHidesTheMainWindowCapturesMergesAndBringsItBack) {
    EXPECT_EQ(engine().start(fields(1, 2, 1, 0)), CaptureOutcome::Completed);
    // The cursor is hidden only around the copy, and each tile waits the interval first.
    const std::vector<std::string> expected_tail = {"progress 2/2",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "sleep 100",
                                                    "hide cursor",
                                                    "copy 100,200 400x300",
                                                    "show cursor",
                                                    "save col-2_row1.png",
                                                    "stop window hidden",
                                                    "merge",
                                                    "main window shown",
                                                    "taskbar flashed"};
    ASSERT_GE(world.log.size(), expected_tail.size());
    EXPECT_EQ(std::vector<std::string>(world.log.end() - static_cast<long>(expected_tail.size()),
                                       world.log.end()),
              expected_tail);
    EXPECT_EQ(world.messages, std::vector<std::string>{kStartBox});
    EXPECT_TRUE(world.main_visible);
    EXPECT_TRUE(world.open_output_enabled);
    EXPECT_TRUE(world.start_enabled);
    EXPECT_FALSE(state.run_active);
}

// The drags round under the rule in force of the run's rounding, upward once an export of the run
// has switched it: the press at the area's corner (100, 200) is 3413.28, 12136.11 normalised.
TEST_F(CaptureRunTest, DragsRoundUnderTheRunsRounding) {
    ASSERT_EQ(engine().start(fields(1, 2, 0, 0)), CaptureOutcome::Completed);
    EXPECT_EQ(world.entries("mouse 8003"), std::vector<std::string>{"mouse 8003 3413 12136"});
    world.log.clear();
    rounding.switch_to_upward();
    ASSERT_EQ(engine().start(fields(1, 2, 0, 0)), CaptureOutcome::Completed);
    EXPECT_EQ(world.entries("mouse 8003"), std::vector<std::string>{"mouse 8003 3414 12137"});
}

TEST_F(CaptureRunTest, SingleTileMakesNoDragNoWaitAndNeverShowsTheStopWindow) {
    EXPECT_EQ(engine().start(fields(1, 1, 5, 0)), CaptureOutcome::Completed);
    EXPECT_EQ(saved, std::vector<std::string>{"col-1_row1.png"});
    EXPECT_TRUE(world.entries("mouse").empty());
    EXPECT_TRUE(world.entries("stop window shown").empty());
    // Only the interval before the one capture: 5 s in 100 ms slices.
    EXPECT_EQ(world.entries("sleep").size(), 50u);
    EXPECT_EQ(state.remaining_ms, -100);  // estimate 0, one tick stopped the timer
    EXPECT_TRUE(world.countdown_labels.empty());
}

TEST_F(CaptureRunTest, StopWindowIsHiddenForTheFirstTileAndShownAfterEachDrag) {
    engine().start(fields(2, 1, 0, 0));
    const auto& log = world.log;
    const auto first_copy = std::find(log.begin(), log.end(), "copy 100,200 400x300");
    const auto first_show = std::find(log.begin(), log.end(), "stop window shown");
    const auto release = std::find_if(
        log.begin(), log.end(), [](const std::string& e) { return e.rfind("mouse 8004", 0) == 0; });
    const auto second_copy = std::find(first_copy + 1, log.end(), "copy 100,200 400x300");
    ASSERT_NE(first_show, log.end());
    EXPECT_LT(first_copy, first_show);
    // Shown once the drag is over, before the next tile.
    EXPECT_LT(release, first_show);
    EXPECT_LT(first_show, second_copy);
}

TEST_F(CaptureRunTest, CancelAtTheStartTouchesNothing) {
    loxera::test::write_file(dir / "col-1_row1.png", "earlier tile");
    world.proceed = false;
    EXPECT_EQ(engine().start(fields(2, 2, 1, 0)), CaptureOutcome::Cancelled);
    EXPECT_EQ(loxera::test::read_file(dir / "col-1_row1.png"), "earlier tile");
    EXPECT_TRUE(world.main_visible);
    EXPECT_TRUE(world.entries("mouse").empty());
    EXPECT_TRUE(world.entries("copy").empty());
    EXPECT_TRUE(world.start_enabled);
    EXPECT_FALSE(state.run_active);
}

TEST_F(CaptureRunTest, StopWindowStandsOutsideTheAreaOrIsHiddenAroundEveryCopyOfIt) {
    const auto copies_with_stop_visible = [&](CaptureFields f) {
        int visible = 0;
        world.log.clear();
        engine().start(f);
        for (std::size_t i = 0; i < world.log.size(); ++i) {
            if (world.log[i].rfind("copy", 0) == 0) {
                // Whether the last show or hide before this copy left the window shown.
                for (std::size_t j = i; j-- > 0;) {
                    if (world.log[j] == "stop window shown") {
                        ++visible;
                        break;
                    }
                    if (world.log[j] == "stop window hidden") {
                        break;
                    }
                }
            }
        }
        return visible;
    };

    // Clear of the top left corner: it stands there and the copies never hide it.
    EXPECT_EQ(copies_with_stop_visible(fields(2, 2, 0, 0)), 3);
    EXPECT_EQ(world.entries("stop window at").front(), "stop window at 0,0");

    // An area over the whole screen leaves no corner: hidden for every copy after the first drag.
    CaptureFields whole = fields(2, 2, 0, 0);
    whole.x = 5;
    whole.y = 5;
    whole.width = 1900;
    whole.height = 1060;
    EXPECT_EQ(copies_with_stop_visible(whole), 0);
    EXPECT_EQ(world.entries("stop window at").front(), "stop window at 1807,1019");
    EXPECT_EQ(saved.size(), 8u);
}

TEST_F(CaptureRunTest, StopDuringTheWaitStillSavesThatTileThenEndsWithoutMerging) {
    // Clicked during the interval wait before the third tile: each earlier tile handled messages
    // once, then 10 slices of the wait before it and 10 after its drag.
    int events = 0;
    world.on_events = [&] {
        if (++events == 2 * 21 + 1 + 5) {
            world.click_stop_window();
        }
    };
    EXPECT_EQ(engine().start(fields(3, 2, 1, 0)), CaptureOutcome::Stopped);
    EXPECT_EQ(saved,
              (std::vector<std::string>{"col-1_row1.png", "col-1_row2.png", "col-1_row3.png"}));
    EXPECT_TRUE(merged.empty());
    EXPECT_EQ(world.messages.back(), stand_in(msg::kCaptureStopped));
    EXPECT_FALSE(world.open_output_enabled);  // a stopped run leaves Button15 disabled
    EXPECT_TRUE(world.main_visible);          // the click brought it back, not the run
    EXPECT_TRUE(world.entries("taskbar").empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "col-1_row3.png"));
    EXPECT_TRUE(world.start_enabled);
}

TEST_F(CaptureRunTest, StopBeforeTheFirstCaptureSavesNothing) {
    world.on_events = [&] { world.click_stop_window(); };
    EXPECT_EQ(engine().start(fields(2, 2, 0, 1)), CaptureOutcome::Stopped);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(world.messages.back(), stand_in(msg::kCaptureStopped));
}

TEST_F(CaptureRunTest, StopButtonSetsTheFlagAndShowsMessage8DuringARunOnly) {
    engine().stop();  // idle: nothing to stop, and the next run is not stopped by it
    EXPECT_FALSE(state.stop_requested);
    EXPECT_EQ(world.messages, std::vector<std::string>{stand_in(msg::kNothingToStop)});

    world.messages.clear();
    CaptureEngine running = engine();
    world.on_events = [&] {
        if (!state.stop_requested) {
            running.stop();
        }
    };
    EXPECT_EQ(running.start(fields(2, 1, 0, 0)), CaptureOutcome::Stopped);
    EXPECT_TRUE(state.stop_requested);
    EXPECT_EQ(world.messages, (std::vector<std::string>{kStartBox, stand_in(msg::kStopRequested),
                                                        stand_in(msg::kCaptureStopped)}));
}

TEST_F(CaptureRunTest, StartButtonIsDisabledDuringTheRunAndASecondStartIsRefused) {
    CaptureEngine first = engine();
    CaptureEngine second = engine();
    std::vector<bool> enabled_during;
    std::vector<CaptureOutcome> nested;
    world.on_events = [&] {
        enabled_during.push_back(world.start_enabled);
        if (nested.empty()) {
            nested.push_back(second.start(fields(1, 1, 0, 0)));
        }
    };
    EXPECT_EQ(first.start(fields(2, 1, 0, 0)), CaptureOutcome::Completed);
    EXPECT_EQ(nested, std::vector<CaptureOutcome>{CaptureOutcome::Busy});
    EXPECT_EQ(std::count(enabled_during.begin(), enabled_during.end(), true), 0);
    EXPECT_TRUE(world.start_enabled);
    EXPECT_EQ(saved.size(), 2u);
}

TEST_F(CaptureRunTest, CountdownLosesTheDragsBlockedTimeBeyondItsTicks) {
    // 2 x 1 tiles, interval 2 s: estimate (2 - 1) x 5 = 5 s.
    engine().start(fields(2, 1, 2, 0));
    ASSERT_FALSE(world.countdown_labels.empty());
    EXPECT_EQ(world.countdown_labels.front(), "4,9s");
    // 20 ticks in the wait before the first tile (5 s -> 3 s), the drag's blocked second
    // (-> 2 s), 19 labelled ticks in the wait after it and the 20th that reaches 0 and stops the
    // timer; the second tile restarts it for one more tick, which stops it again below 0.
    EXPECT_EQ(world.countdown_labels.size(), 39u);
    EXPECT_EQ(world.countdown_labels.back(), "0,1s");
    EXPECT_EQ(state.remaining_ms, -100);
}

struct BadField {
    const char* name;
    CaptureFields fields;
    const char* field;  // its name in CaptureFieldNames
};

// A field of the form: its value and its name.
struct FormField {
    FieldValue<int> CaptureFields::*value;
    std::string CaptureFieldNames::*name;
};
constexpr FormField kRows{&CaptureFields::rows, &CaptureFieldNames::rows};
constexpr FormField kCols{&CaptureFields::cols, &CaptureFieldNames::cols};
constexpr FormField kInterval{&CaptureFields::interval, &CaptureFieldNames::interval};
constexpr FormField kX{&CaptureFields::x, &CaptureFieldNames::x};
constexpr FormField kY{&CaptureFields::y, &CaptureFieldNames::y};
constexpr FormField kHeight{&CaptureFields::height, &CaptureFieldNames::height};
constexpr FormField kWidth{&CaptureFields::width, &CaptureFieldNames::width};
constexpr FormField kBand{&CaptureFields::band, &CaptureFieldNames::band};

// `f` with one field read from `text` as the window reads it, under the field's name.
CaptureFields with(CaptureFields f, FormField field, const char* text) {
    f.*(field.value) = typed_whole(text, f.names.*(field.name));
    return f;
}

TEST_F(CaptureRunTest, BadFieldIsNamedAndTheMainWindowAndThePreviousTilesStay) {
    language = "EN";
    const CaptureFields good = fields(2, 2, 1, 0);
    const BadField cases[] = {
        {"rows not a number", with(good, kRows, "abc"), "Rows"},
        {"rows zero", with(good, kRows, "0"), "Rows"},
        {"cols negative", with(good, kCols, "-2"), "Columns"},
        {"interval negative", with(good, kInterval, "-1"), "Interval"},
        {"interval real", with(good, kInterval, "1,5"), "Interval"},
        {"x empty", with(good, kX, ""), "Left"},
        {"y negative", with(good, kY, "-1"), "Top"},
        {"height zero", with(good, kHeight, "0"), "Height"},
        {"width zero", with(good, kWidth, "0"), "Width"},
        // 100 + 1820 reaches x = 1920, one past the last pixel of a 1920 screen.
        {"area past right edge", with(good, kWidth, "1820"), "Width"},
        {"area past bottom edge", with(good, kHeight, "880"), "Height"},
        {"band wider than half the area", with(good, kBand, "151"), "Band"},
        // (100 x 100 - 1) x 301 = 3009699 s, more than the countdown holds.
        {"estimate too long", with(with(with(good, kRows, "100"), kCols, "100"), kInterval, "150"),
         "Rows"},
        {"interval alone too long", with(good, kInterval, "2000000000"), "Interval"},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.name);
        world.log.clear();
        world.messages.clear();
        loxera::test::write_file(dir / "col-1_row1.png", "old tile");
        loxera::test::write_file(dir / kCaptureLogName, "old log");
        EXPECT_EQ(engine().start(c.fields), CaptureOutcome::Rejected);
        ASSERT_EQ(world.messages.size(), 1u);
        EXPECT_NE(world.messages[0].find("field “" + std::string(c.field) + "” "),
                  std::string::npos)
            << world.messages[0];
        EXPECT_TRUE(world.main_visible);
        EXPECT_TRUE(world.entries("main window hidden").empty());
        EXPECT_EQ(loxera::test::read_file(dir / "col-1_row1.png"), "old tile");
        EXPECT_EQ(loxera::test::read_file(dir / kCaptureLogName), "old log");
        EXPECT_TRUE(world.start_enabled);
    }
}

// The message of a rejected field is the catalogue's in the user's language, with the field's
// name and the values in their places; a catalogue without it leaves the English text.
TEST_F(CaptureRunTest, RejectedFieldIsToldInTheUsersLanguage) {
    struct Case {
        const char* language;
        CaptureFields fields;
        const char* message;
    };
    const CaptureFields good = fields(2, 2, 1, 0);
    const Case cases[] = {
        {"CZ", with(good, kX, "1O"), "Pole „Left“ musí obsahovat celé číslo, obsahuje „1O“."},
        {"EN", with(good, kHeight, "0"), "The field “Height” must be at least 1; it holds 0."},
        {"FR", with(good, kWidth, "1820"),
         "Le champ « Width » fait sortir la zone de l'écran : la zone et le point situé un pixel "
         "au-delà de son bord doivent tenir sur l'écran principal (1920 pixels)."},
        {"FR", with(good, kBand, "151"),
         "Le champ « Band » peut valoir au plus la moitié du petit côté de la zone, 150 px ; il "
         "contient 151."},
        {"CZ", with(good, kInterval, "2000000000"),
         "Pole „Interval“ dává spolu s počty obrázků a intervalem odhad doby snímání delší než "
         "2147483 s, které odpočet zvládne."},
        {"XX", with(good, kRows, "-1"), "The field \"Rows\" must be at least 1; it holds -1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        language = c.language;
        world.messages.clear();
        EXPECT_EQ(engine().start(c.fields), CaptureOutcome::Rejected);
        EXPECT_EQ(world.messages, std::vector<std::string>{c.message});
    }
}

TEST_F(CaptureRunTest, LargestAreaThatLeavesRoomForTheDragIsAccepted) {
    CaptureFields f = fields(1, 1, 0, 0);
    f.x = 0;
    f.y = 0;
    f.width = 1919;
    f.height = 1079;
    EXPECT_EQ(engine().start(f), CaptureOutcome::Completed);
}

// A run clears what earlier runs wrote into the images folder, and nothing else the user keeps
// there, however much it looks like a tile.
TEST_F(CaptureRunTest, ClearingDeletesOnlyWhatEarlierRunsWrote) {
    const char* earlier_runs[] = {"col-3_row2.png", "col-12_row40.png", "polohy.txt"};
    const char* the_users[] = {
        "notes.txt",      "dovolena.jpg",     "col-3_row2.png.bak", "col-03_row2.png",
#ifndef _WIN32  // names that differ in case only are one file on Windows
        "col-3_row2.PNG", "Col-3_row2.png",
#endif
        "col-0_row1.png", "col-3_row.png",    "col--3_row2.png",    "polohy.txt.old",
        "protokol (1).txt", ".keep"};
    for (const char* name : earlier_runs) {
        loxera::test::write_file(dir / name, "earlier run");
    }
    for (const char* name : the_users) {
        loxera::test::write_file(dir / name, "the user's");
    }
    loxera::test::write_file(dir / kCaptureLogName, "earlier run");
    std::filesystem::create_directory(dir / "sub");
    engine().start(fields(1, 1, 0, 0));
    for (const char* name : earlier_runs) {
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    for (const char* name : the_users) {
        EXPECT_EQ(loxera::test::read_file(dir / name), "the user's") << name;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "sub"));
    // The run's own files replace the earlier ones.
    EXPECT_TRUE(std::filesystem::exists(dir / "col-1_row1.png"));
    EXPECT_NE(loxera::test::read_file(dir / kCaptureLogName), "earlier run");
}

TEST_F(CaptureRunTest, FailureAfterTheMainWindowHidBringsItBackAndPropagates) {
    struct Case {
        const char* name;
        bool fail_save;
    };
    for (const Case c : {Case{"tile save", true}, Case{"merge", false}}) {
        SCOPED_TRACE(c.name);
        world.log.clear();
        save_action = nullptr;
        merge_action = nullptr;
        if (c.fail_save) {
            save_action = [](const std::string&, const Bitmap&) {
                throw std::runtime_error("disk full");
            };
        } else {
            merge_action = [] { throw std::runtime_error("tile missing"); };
        }
        CaptureEngine e = engine();
        EXPECT_EQ(
            loxera::test::error_text<std::runtime_error>([&] { e.start(fields(1, 2, 0, 0)); }),
            c.fail_save ? "disk full" : "tile missing");
        EXPECT_TRUE(world.main_visible);
        EXPECT_FALSE(world.stop_visible);
        EXPECT_FALSE(world.timer_running);
        EXPECT_TRUE(world.start_enabled);
        EXPECT_FALSE(world.open_output_enabled);
        EXPECT_EQ(world.entries("hide cursor").size(), world.entries("show cursor").size());
    }
}

TEST_F(CaptureRunTest, CapturesTheLogWithTheFieldTextsAsTyped) {
    CaptureFields f = fields(1, 1, 0, 0);
    f = with(with(f, kX, "0100"), kRows, "+1");
    engine().start(f);
    const std::string log = loxera::test::read_file(dir / kCaptureLogName);
    EXPECT_NE(log.find("x = 0100, y = 200, vyska = 300, sirka = 400\r\n"), std::string::npos);
    EXPECT_NE(log.find("nahoru 1, po"), std::string::npos);
    EXPECT_NE(log.find("rozli\x9A"
                       "en\xED obrazovky: 1920/1080, pixelperinch = 96, po\xE8"
                       "et monitor\xF9 = 2\r\n"),
              std::string::npos);
}

// The log speaks the user's language in the code page of that language: French needs 1252 for
// its "à", which 1250 lacks, so each log is read back in its own code page without a loss.
TEST_F(CaptureRunTest, LogIsWrittenInTheUsersLanguageAndItsCodePage) {
    struct Case {
        const char* language;
        CodePage page;
        const char* text;
    };
    const Case cases[] = {
        {"CZ", CodePage::Windows1250,
         "Debian GNU/Linux 12 (bookworm) , Build 6.1.0\r\n"
         "Počet zachycovaných obrázků: počet nahoru 2, počet doleva 2\r\n"
         "x = 100, y = 200, vyska = 300, sirka = 400\r\n"
         "rozlišení obrazovky: 1920/1080, pixelperinch = 96, počet monitorů = 2\r\n"
         "Opakovaný obrázek: col-1_row2.png je stejný jako col-1_row1.png (mapa se "
         "neposunula)\r\n"},
        {"EN", CodePage::Windows1252,
         "Debian GNU/Linux 12 (bookworm) , Build 6.1.0\r\n"
         "Number of tiles captured: up 2, left 2\r\n"
         "x = 100, y = 200, height = 300, width = 400\r\n"
         "screen resolution: 1920/1080, pixelperinch = 96, number of monitors = 2\r\n"
         "Repeated tile: col-1_row2.png is the same as col-1_row1.png (the map did not move)\r\n"},
        {"FR", CodePage::Windows1252,
         "Debian GNU/Linux 12 (bookworm) , Build 6.1.0\r\n"
         "Nombre d'images capturées : vers le haut 2, vers la gauche 2\r\n"
         "x = 100, y = 200, hauteur = 300, largeur = 400\r\n"
         "résolution de l'écran : 1920/1080, pixelperinch = 96, nombre d'écrans = 2\r\n"
         "Image répétée : col-1_row2.png est identique à col-1_row1.png (la carte ne s'est pas "
         "déplacée)\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        language = c.language;
        world.unmoved_copies = {2};
        world.copies = 0;
        ASSERT_EQ(engine().start(fields(2, 2, 0, 0)), CaptureOutcome::Completed);
        const std::string bytes = loxera::test::read_file(dir / kCaptureLogName);
        EXPECT_EQ(codepage_to_utf8(bytes, c.page), c.text);
    }
}

// Tiles 3 and 4 of a 2 x 3 walk show the view of tile 2: the drags before them were lost.
TEST_F(CaptureRunTest, TilesThatRepeatTheirPredecessorAreLoggedAndReportedBeforeTheMerge) {
    world.unmoved_copies = {3, 4};
    CaptureEngine run = engine();
    EXPECT_EQ(run.start(fields(2, 3, 0, 0)), CaptureOutcome::Completed);
    const std::vector<std::string> repeated = {"col-2_row2.png", "col-2_row1.png"};
    EXPECT_EQ(run.repeated_tiles(), repeated);
    EXPECT_EQ(world.messages,
              (std::vector<std::string>{kStartBox, "2 repeated: col-2_row2.png, col-2_row1.png"}));
    const std::vector<std::string> ending = world.entries("inform 2 repeated");
    ASSERT_EQ(ending.size(), 1u);
    const auto warned = std::find(world.log.begin(), world.log.end(), ending.front());
    EXPECT_LT(warned, std::find(world.log.begin(), world.log.end(), "merge"));
    // Each repeat is a CR LF line of its own after the four lines, in code page 1250.
    const std::string log = loxera::test::read_file(dir / kCaptureLogName);
    EXPECT_NE(
        log.find("Opakovan\xFD obr\xE1zek: col-2_row2.png je stejn\xFD jako col-1_row2.png "
                 "(mapa se neposunula)\r\nOpakovan\xFD obr\xE1zek: col-2_row1.png je stejn\xFD "
                 "jako col-2_row2.png (mapa se neposunula)\r\n"),
        std::string::npos);

    // The next run starts afresh.
    world.unmoved_copies.clear();
    world.messages.clear();
    EXPECT_EQ(run.start(fields(2, 3, 0, 0)), CaptureOutcome::Completed);
    EXPECT_TRUE(run.repeated_tiles().empty());
    EXPECT_EQ(world.messages, std::vector<std::string>{kStartBox});
    EXPECT_EQ(loxera::test::read_file(dir / kCaptureLogName).find("Opakovan"), std::string::npos);
}

TEST_F(CaptureRunTest, StoppedRunStillReportsItsRepeatsAfterMessage3) {
    world.unmoved_copies = {2};
    world.on_events = [this] {
        if (world.copies == 2) {
            world.click_stop_window();
        }
    };
    CaptureEngine run = engine();
    EXPECT_EQ(run.start(fields(3, 3, 0, 1)), CaptureOutcome::Stopped);
    EXPECT_EQ(world.messages, (std::vector<std::string>{kStartBox, stand_in(msg::kCaptureStopped),
                                                        "1 repeated: col-1_row2.png"}));
}

TEST(RepeatedTilesWarning, CountsEveryTileButListsOnlyTheFirstTen) {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        names.push_back("t" + std::to_string(i));
    }
    struct Case {
        std::size_t count;
        std::string expected;
    };
    const Case cases[] = {
        {1, "1 [t1] 1"},
        {10, "10 [t1, t2, t3, t4, t5, t6, t7, t8, t9, t10] 10"},
        {12, "12 [t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, …] 12"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> some(names.begin(),
                                            names.begin() + static_cast<long>(c.count));
        EXPECT_EQ(tiles_warning("%1 [%2] %1", some), c.expected);
    }
}

}  // namespace
}  // namespace loxera::capture
