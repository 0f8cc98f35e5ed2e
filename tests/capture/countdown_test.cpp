#include "capture/countdown.h"

#include <gtest/gtest.h>

namespace loxera::capture {
namespace {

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

}  // namespace
}  // namespace loxera::capture
