#include "capture/capture_walk.h"

#include <gtest/gtest.h>

#include <utility>

namespace loxera::capture {
namespace {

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
        {0, "0:00"},       {59, "0:59"},      {120, "2:00"},         {3599, "59:59"},
        {3600, "1:00:00"}, {3725, "1:02:05"}, {2147483, "596:31:23"}};
    for (const auto& [seconds, text] : durations) {
        EXPECT_EQ(duration_text(seconds), text) << seconds;
    }
}

}  // namespace
}  // namespace loxera::capture
