#include "layout/scale_bar.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/rounding.h"
#include "support/error_text.h"

namespace loxera {
namespace {

TEST(ScaleBar, LengthFollowsThePanelAndTheRatio) {
    const double length = scale_bar_length(185, 2);
    EXPECT_NEAR(length, 185.0 * 719 / 1078 * 2 / 2, 1e-9);
    EXPECT_EQ(round_whole(length, RoundingRule::Upward), 124);  // 123.39
    EXPECT_EQ(scale_bar_length(0, 2), 0);
    EXPECT_NEAR(scale_bar_length(185, 1), 2 * length, 1e-9);
}

TEST(ScaleBar, ValuesTakeTheTypedDistanceAndUnit) {
    const Tmeritko values = take_scale_bar_values(185, 2, "2,5", "mil");
    EXPECT_EQ(values.distance, 2.5);
    EXPECT_EQ(values.unit, "mil");
    EXPECT_DOUBLE_EQ(values.bar_length, scale_bar_length(185, 2));
}

TEST(ScaleBar, DistanceThatIsNotANumberIsTheConversionError) {
    try {
        take_scale_bar_values(185, 2, "30 km", "km");
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "'30 km' is not a valid floating point value");
    }
    EXPECT_EQ(test::error_text<std::runtime_error>([] { typed_real(""); }),
              "'' is not a valid floating point value");
}

}  // namespace
}  // namespace loxera
