#include "base/rounding.h"

#include <gtest/gtest.h>

namespace loxera {
namespace {

TEST(Rounding, HalvesToEvenUntilAnExportSwitchesToUpward) {
    const struct {
        double value;
        long long half_even;
        long long upward;
    } cases[] = {
        {0.5, 0, 1},          {1.5, 2, 2},    {2.5, 2, 3},
        {-0.5, 0, 0},         {-1.5, -2, -1}, {2.4, 2, 3},
        {2.6, 3, 3},          {7.0, 7, 7},    {32767.5, 32768, 32768},
        {1020.0, 1020, 1020}, {-2.6, -3, -2},
    };
    Rounding rounding;
    ASSERT_EQ(rounding.rule(), RoundingRule::HalfEven);
    for (const auto& c : cases) {
        EXPECT_EQ(rounding.whole(c.value), c.half_even) << c.value;
        EXPECT_EQ(round_whole(c.value, RoundingRule::Upward), c.upward) << c.value;
    }
    rounding.switch_to_upward();
    ASSERT_EQ(rounding.rule(), RoundingRule::Upward);
    for (const auto& c : cases) {
        EXPECT_EQ(rounding.whole(c.value), c.upward) << c.value;
    }
}

// Each run has its own rule: switching one leaves another, and a copy taken before the switch,
// as they were.
TEST(Rounding, RunsDoNotShareTheirRule) {
    Rounding run;
    const Rounding other;
    const Rounding copy_before(run);
    run.switch_to_upward();
    const Rounding copy_after(run);
    EXPECT_EQ(run.rule(), RoundingRule::Upward);
    EXPECT_EQ(other.rule(), RoundingRule::HalfEven);
    EXPECT_EQ(copy_before.rule(), RoundingRule::HalfEven);
    EXPECT_EQ(copy_after.rule(), RoundingRule::Upward);
    EXPECT_EQ(other.whole(2.5), 2);
    EXPECT_EQ(run.whole(2.5), 3);
}

}  // namespace
}  // namespace loxera
