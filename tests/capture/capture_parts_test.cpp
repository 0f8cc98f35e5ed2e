// The pieces of a run on their own: the drag, the paced wait, the countdown, the OS description
// and the capture log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/codepage.h"
#include "base/rounding.h"
#include "capture/capture_log.h"
#include "capture/capture_walk.h"
#include "capture/map_drag.h"
#include "capture/os_info.h"
#include "capture/stop_place.h"
#include "fake_devices.h"
#include "support/source_catalogue.h"
#include "support/temp_dir.h"

namespace loxera::capture {
namespace {

using test::FakeWorld;

TEST(NormalisedCoordinate, RoundsUnderTheGivenRule) {
    struct Case {
        int pixel, extent;
        long half_even, upward;
    };
    const Case cases[] = {
        {960, 1920, 32768, 32768},   // exactly 32767.5: the even neighbour is above
        {1, 6, 10922, 10923},        // exactly 10922.5: the even neighbour is below
        {3, 1920, 102, 103},         // 102.40
        {1919, 1920, 65501, 65501},  // 65500.87
        {1, 1080, 61, 61},           // 60.68
        {0, 1920, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixel) + " of " + std::to_string(c.extent));
        EXPECT_EQ(normalised_coordinate(c.pixel, c.extent, RoundingRule::HalfEven), c.half_even);
        EXPECT_EQ(normalised_coordinate(c.pixel, c.extent, RoundingRule::Upward), c.upward);
    }
}

class DragTest : public ::testing::Test {
protected:
    CaptureState state;
    FakeWorld world{state};
    Rounding rounding;  // the run's: no export has run yet
    DragDevices devices{world, world, world, world, state, rounding};

    std::string event(unsigned flags, int x, int y) const {
        char text[64];
        std::snprintf(text, sizeof text, "mouse %04X %ld %ld", flags,
                      normalised_coordinate(x, world.screen.width, rounding.rule()),
                      normalised_coordinate(y, world.screen.height, rounding.rule()));
        return text;
    }
};

// What a map library sees of a drag: each mouse event in pixels, and the time it arrives.
struct SeenEvent {
    unsigned flags = 0;
    int x = 0;
    int y = 0;
    long long at_ms = 0;
};

TEST_F(DragTest, GestureStartsAloneMovesInStepsHoldsStillAndReleasesOnTheTarget) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {100, 200, 100, 436},  // a row less a 64 px band, downwards
        {900, 200, 564, 200},  // a column, to the left
        {300, 300, 300, 302},  // shorter than the first step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " -> " +
                     std::to_string(c.x2) + "," + std::to_string(c.y2));
        world.log.clear();
        world.clock_ms = 0;
        state.remaining_ms = 5000;
        world.stop_visible = false;
        DragMap(devices, c.x1, c.y1, c.x2, c.y2);

        std::vector<SeenEvent> seen;
        for (const std::string& entry : world.log) {
            unsigned flags = 0;
            long nx = 0;
            long ny = 0;
            long ms = 0;
            if (std::sscanf(entry.c_str(), "mouse %X %ld %ld", &flags, &nx, &ny) == 3) {
                seen.push_back({flags, static_cast<int>(std::lround(nx * 1920.0 / 65535)),
                                static_cast<int>(std::lround(ny * 1080.0 / 65535)), 0});
            } else if (std::sscanf(entry.c_str(), "sleep %ld", &ms) == 1 && !seen.empty()) {
                seen.back().at_ms += ms;  // time until the next event
            }
        }
        ASSERT_GE(seen.size(), 4u);
        EXPECT_EQ(seen.front().flags, 0x8003u);
        EXPECT_EQ(seen.front().x, c.x1);
        EXPECT_EQ(seen.front().y, c.y1);
        // The first motion goes a few pixels towards the target, past every library's drag
        // threshold (3 px), and arrives on its own, a good part of a frame before the next.
        const SeenEvent& first = seen[1];
        const int first_step = std::abs(first.x - c.x1) + std::abs(first.y - c.y1);
        const int whole = std::abs(c.x2 - c.x1) + std::abs(c.y2 - c.y1);
        EXPECT_EQ(first_step, std::min(4, whole));
        EXPECT_GE(first.at_ms, 40);
        // Then in steps that only ever approach the target, never past it.
        int left = whole - first_step;
        for (std::size_t i = 2; i + 1 < seen.size(); ++i) {
            EXPECT_EQ(seen[i].flags, 0x8001u);
            const int now = std::abs(c.x2 - seen[i].x) + std::abs(c.y2 - seen[i].y);
            EXPECT_LE(now, left);
            left = now;
        }
        // Still on the target long enough that no kinetic or inertial panning follows the
        // release (the libraries look at the last 100 to 160 ms), released there.
        const SeenEvent& last_move = seen[seen.size() - 2];
        EXPECT_EQ(last_move.x, c.x2);
        EXPECT_EQ(last_move.y, c.y2);
        EXPECT_GE(last_move.at_ms, 200);
        EXPECT_EQ(seen.back().flags, 0x8004u);
        EXPECT_EQ(seen.back().x, c.x2);
        EXPECT_EQ(seen.back().y, c.y2);
        // The countdown loses the time its timer could not tick, and the STOP window shows.
        EXPECT_EQ(world.clock_ms, kDragBlockedMs);
        EXPECT_EQ(state.remaining_ms, 5000 - kDragBlockedMs);
        EXPECT_EQ(world.log.back(), "stop window shown");
        EXPECT_TRUE(world.stop_visible);
    }
}

TEST_F(DragTest, ReadsTheScreenSizeAnewForEveryEvent) {
    // A resolution change in the middle of a drag reaches the events sent after it.
    struct Resizing : ScreenFacts {
        int calls = 0;
        ScreenSize primary_screen_size() override {
            return ++calls <= 2 ? ScreenSize{1920, 1080} : ScreenSize{1280, 720};
        }
        int monitor_count() override { return 1; }
        int logical_pixels_per_inch() override { return 96; }
    } screen;
    DragDevices resizing{world, screen, world, world, state, rounding};
    DragMap(resizing, 640, 360, 640, 0);
    const auto events = world.entries("mouse");
    EXPECT_EQ(events.front(), "mouse 8003 21845 21845");
    EXPECT_EQ(events.back(), "mouse 8004 32768 0");
}

// Every drag rounds its coordinates under the rule in force of the rounding it was given: half
// to even until that run's export switches it, upward after; another run's drags keep theirs.
TEST_F(DragTest, CoordinatesFollowTheRoundingOfTheRun) {
    Rounding another_run;
    DragDevices other{world, world, world, world, state, another_run};
    const auto press_at = [&](DragDevices& run) {
        world.log.clear();
        DragMap(run, 3, 5, 3, 100);
        return world.entries("mouse").front();
    };
    // 3 of 1920 pixels is 102.40, 5 of 1080 is 303.40.
    EXPECT_EQ(press_at(devices), "mouse 8003 102 303");
    rounding.switch_to_upward();
    EXPECT_EQ(press_at(devices), "mouse 8003 103 304");
    EXPECT_EQ(press_at(other), "mouse 8003 102 303");
}

TEST(Pauza, WaitsInTenthsOfASecondHandlingMessagesAfterEach) {
    CaptureState state;
    FakeWorld world(state);
    int events = 0;
    world.on_events = [&] { world.log.push_back("events " + std::to_string(++events)); };
    Pauza(world, 3);
    ASSERT_EQ(world.log.size(), 60u);
    for (std::size_t i = 0; i < world.log.size(); i += 2) {
        EXPECT_EQ(world.log[i], "sleep 100");
        EXPECT_EQ(world.log[i + 1], "events " + std::to_string(i / 2 + 1));
    }
    world.log.clear();
    Pauza(world, 0);
    Pauza(world, -2);
    EXPECT_TRUE(world.log.empty());
}

TEST(Countdown, ShowsSecondsInTheGeneralFormUntilTimeRunsOut) {
    CaptureState state;
    state.remaining_ms = 120000;
    EXPECT_EQ(countdown_tick(state, ','), "119,9s");
    state.remaining_ms -= 920;  // time the timer could not tick
    EXPECT_EQ(countdown_tick(state, ','), "118,88s");
    EXPECT_EQ(countdown_tick(state, '.'), "118.78s");

    state.remaining_ms = 1100;
    EXPECT_EQ(countdown_tick(state, ','), "1s");
    EXPECT_EQ(countdown_tick(state, ','), "0,9s");
    state.remaining_ms = 100;  // the tick that reaches 0 stops the timer
    EXPECT_EQ(countdown_tick(state, ','), std::nullopt);
    state.remaining_ms = 0;  // an estimate of 0: the first tick stops it
    EXPECT_EQ(countdown_tick(state, ','), std::nullopt);
    EXPECT_EQ(state.remaining_ms, -100);
}

TEST(StopWindowPlace, FirstScreenCornerClearOfTheAreaElseTheAreasBottomRight) {
    const ScreenSize screen{1920, 1080};
    const struct {
        const char* name;
        Area area;
        StopPlace expected;
    } cases[] = {
        {"area clear of the top left", {100, 200, 400, 300}, {0, 0, false}},
        {"area touching the top left window", {97, 45, 400, 300}, {1822, 0, false}},
        {"area across the top", {5, 5, 1910, 300}, {0, 1034, false}},
        {"area over the left half", {0, 0, 960, 1080}, {1822, 0, false}},
        {"area one pixel short of the bottom right", {0, 0, 1919, 1079}, {1821, 1033, true}},
        {"full screen from (5, 5)", {5, 5, 1915, 1075}, {1822, 1034, true}},
        {"area reaching past the screen", {5, 5, 3000, 2000}, {1822, 1034, true}},
        {"full screen, ending short", {0, 0, 1900, 1070}, {1802, 1024, true}},
    };
    for (const auto& c : cases) {
        const StopPlace place = stop_window_place(c.area, screen);
        EXPECT_EQ(place.left, c.expected.left) << c.name;
        EXPECT_EQ(place.top, c.expected.top) << c.name;
        EXPECT_EQ(place.in_area, c.expected.in_area) << c.name;
    }
}

TEST(CaptureWalk, EstimateRowsAndNames) {
    EXPECT_EQ(time_estimate_seconds(5, 5, 2), 120);
    EXPECT_EQ(time_estimate_seconds(1, 1, 7), 0);
    EXPECT_EQ(time_estimate_seconds(3, 4, 0), 11);
    EXPECT_EQ(tile_file_name(12, 3), "col-12_row3.png");
    // N = 4: odd columns count up, even columns back down.
    EXPECT_EQ(tile_row(1, 1, 4), 1);
    EXPECT_EQ(tile_row(1, 4, 4), 4);
    EXPECT_EQ(tile_row(2, 1, 4), 4);
    EXPECT_EQ(tile_row(2, 4, 4), 1);
    EXPECT_EQ(progress_text(3, 2, 5, 5), "12/25");
    const std::pair<long long, const char*> durations[] = {
        {0, "0:00"}, {59, "0:59"}, {120, "2:00"}, {3599, "59:59"}, {3600, "1:00:00"},
        {3725, "1:02:05"}, {2147483, "596:31:23"}};
    for (const auto& [seconds, text] : durations) {
        EXPECT_EQ(duration_text(seconds), text) << seconds;
    }
}

struct OsCase {
    OsVersion::Platform platform;
    int major, minor;
    int code;
    const char* name;
};

TEST(TOSInfo, ProductTable) {
    using P = OsVersion::Platform;
    const OsCase cases[] = {
        {P::Windows9x, 4, 0, 1, "Windows 95"},
        {P::Windows9x, 4, 10, 2, "Windows 98"},
        {P::Windows9x, 4, 90, 3, "Windows Me"},
        {P::WindowsNt, 4, 0, 4, "Windows NT 4.0"},
        {P::WindowsNt, 5, 0, 5, "Windows 2000"},
        {P::WindowsNt, 5, 1, 6, "Windows XP"},
        {P::WindowsNt, 5, 2, 7, "Windows Server 2003"},
        {P::WindowsNt, 6, 0, 8, "Windows Vista"},
        {P::WindowsNt, 6, 1, 9, "WIndows 7"},
        {P::WindowsNt, 6, 2, 0, "nevim"},   // Windows 8 and later
        {P::WindowsNt, 10, 0, 0, "nevim"},  //
        {P::Windows9x, 5, 1, 0, "nevim"},   // an NT version on the wrong platform
        {P::WindowsNt, 4, 10, 0, "nevim"},  // a 9x version on the wrong platform
        {P::Other, 4, 0, 0, "nevim"},
    };
    for (const OsCase& c : cases) {
        OsVersion version;
        version.platform = c.platform;
        version.major = c.major;
        version.minor = c.minor;
        const TOSInfo info(version);
        EXPECT_EQ(info.OsProductCode(), c.code) << c.name;
        EXPECT_EQ(info.OsProductName(), c.name);
    }
}

struct ServicePackCase {
    OsVersion::Platform platform;
    int major, minor;
    const char* csd;
    bool hotfix;
    const char* expected;
};

TEST(TOSInfo, ServicePackRules) {
    using P = OsVersion::Platform;
    const ServicePackCase cases[] = {
        {P::Windows9x, 4, 0, "", false, ""},
        {P::Windows9x, 4, 0, "B", false, "OSR2"},
        {P::Windows9x, 4, 0, "c", false, "OSR2"},
        {P::Windows9x, 4, 0, " C", false, ""},  // only the very first character counts
        {P::Windows9x, 4, 0, "A", false, ""},
        {P::Windows9x, 4, 10, "a", false, "SE"},
        {P::Windows9x, 4, 10, "B", false, ""},
        {P::Windows9x, 4, 90, "A", false, ""},
        {P::WindowsNt, 4, 0, "Service Pack 6", true, "Service Pack 6a"},
        {P::WindowsNt, 4, 0, "SERVICE PACK 6", true, "Service Pack 6a"},
        {P::WindowsNt, 4, 0, "Service Pack 6", false, "Service Pack 6"},
        {P::WindowsNt, 4, 0, "Service Pack 5", true, "Service Pack 5"},
        {P::WindowsNt, 5, 0, "Service Pack 6", true, "Service Pack 6"},
        {P::WindowsNt, 5, 1, "Service Pack 3", false, "Service Pack 3"},
        {P::WindowsNt, 6, 1, "", false, ""},
        {P::Other, 4, 0, "B", false, ""},
    };
    for (const ServicePackCase& c : cases) {
        OsVersion version;
        version.platform = c.platform;
        version.major = c.major;
        version.minor = c.minor;
        version.service_pack = c.csd;
        version.has_q246009_hotfix = c.hotfix;
        EXPECT_EQ(TOSInfo(version).OsServicePackText(), c.expected)
            << "'" << c.csd << "' on " << c.major << "." << c.minor;
    }
}

TEST(TOSInfo, FirstLogLine) {
    OsVersion xp{OsVersion::Platform::WindowsNt, 5, 1, 2600, "Service Pack 3", false};
    EXPECT_EQ(os_description_line(TOSInfo(xp)), "Windows XP Service Pack 3, Build 2600");
    OsVersion seven{OsVersion::Platform::WindowsNt, 6, 1, 7600, "", false};
    EXPECT_EQ(os_description_line(TOSInfo(seven)), "WIndows 7 , Build 7600");
    // 9x builds keep only their low 16 bits.
    OsVersion me{OsVersion::Platform::Windows9x, 4, 90, 0x045A0BB8, "", false};
    EXPECT_EQ(TOSInfo(me).OsBuildNumber(), 3000u);
}

TEST(CaptureLog, FourCrLfLinesInCodePage1250ReplacingTheOldFile) {
    loxera::test::TempDir dir;
    loxera::test::write_file(dir / kCaptureLogName, std::string(500, 'x'));
    CaptureLogFacts facts;
    facts.os_line = "Debian GNU/Linux 12 (bookworm) , Build 6.1.0-18-amd64";
    facts.rows = 5;
    facts.cols = 12;
    facts.x_text = "0100";
    facts.y_text = "7";
    facts.height_text = "600";
    facts.width_text = "800";
    facts.screen_width = 1920;
    facts.screen_height = 1080;
    facts.pixels_per_inch = 96;
    facts.monitor_count = 1;
    const MessageCatalogue czech = loxera::test::source_catalogue("CZ");
    write_capture_log(
        dir.folder(), facts, [&czech](int id) { return czech.text(id); }, CodePage::Windows1250);
    const std::string expected_utf8 =
        "Debian GNU/Linux 12 (bookworm) , Build 6.1.0-18-amd64\r\n"
        "Počet zachycovaných obrázků: počet nahoru 5, počet doleva 12\r\n"
        "x = 0100, y = 7, vyska = 600, sirka = 800\r\n"
        "rozlišení obrazovky: 1920/1080, pixelperinch = 96, počet monitorů = 1\r\n";
    const std::string bytes = loxera::test::read_file(dir / kCaptureLogName);
    EXPECT_EQ(bytes, utf8_to_codepage(expected_utf8, CodePage::Windows1250));
    // Spot-check the code page itself: č is 0xE8, ů is 0xF9, š is 0x9A in 1250.
    EXPECT_NE(bytes.find("Po\xE8"
                         "et zachycovan\xFD"
                         "ch obr\xE1zk\xF9"),
              std::string::npos);
}

// A catalogue without the log's messages still leaves the facts, one line each; a field text
// that looks like a placeholder is written as typed, not filled in again.
TEST(CaptureLog, LinesKeepTheirFactsWithoutTheCatalogueAndFieldTextsAsTyped) {
    CaptureLogFacts facts;
    facts.os_line = "os";
    facts.rows = 5;
    facts.cols = 12;
    facts.x_text = "%2";
    facts.y_text = "7";
    facts.height_text = "600";
    facts.width_text = "800";
    facts.screen_width = 1920;
    facts.screen_height = 1080;
    facts.pixels_per_inch = 96;
    facts.monitor_count = 1;
    const MessageCatalogue missing("/nonexistent-folder/jazyk.ini", [] { return "EN"; });
    EXPECT_EQ(capture_log_text(facts, [&missing](int id) { return missing.text(id); }),
              "os\r\n5 12\r\n%2 7 600 800\r\n1920 1080 96 1\r\n");
    const MessageCatalogue english = loxera::test::source_catalogue("EN");
    EXPECT_EQ(capture_log_text(facts, [&english](int id) { return english.text(id); }),
              "os\r\nNumber of tiles captured: up 5, left 12\r\n"
              "x = %2, y = 7, height = 600, width = 800\r\n"
              "screen resolution: 1920/1080, pixelperinch = 96, number of monitors = 1\r\n");
}

TEST(CaptureLog, UnwritableFolderIsAnErrorNamingTheFile) {
    try {
        write_capture_log(
            "/nonexistent-folder/", CaptureLogFacts{}, [](int) { return "%1"; },
            CodePage::Windows1250);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/protokol.txt"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace loxera::capture
