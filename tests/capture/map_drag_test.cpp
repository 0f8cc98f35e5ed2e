// The map drag and the paced wait between drags.
#include "capture/map_drag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "fake_devices.h"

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

}  // namespace
}  // namespace loxera::capture
