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
    ASSERT_EQ(rounding_rule(), RoundingRule::HalfEven);
    for (const auto& c : cases) {
        EXPECT_EQ(round_whole(c.value), c.half_even) << c.value;
        EXPECT_EQ(round_whole(c.value, RoundingRule::Upward), c.upward) << c.value;
    }
    set_rounding_rule(RoundingRule::Upward);
    for (const auto& c : cases) {
        EXPECT_EQ(round_whole(c.value), c.upward) << c.value;
    }
    set_rounding_rule(RoundingRule::HalfEven);
}

}  // namespace
}  // namespace loxera
