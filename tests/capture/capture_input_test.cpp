#include "capture/capture_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_ids.h"

namespace loxera::capture {
namespace {

TEST(CaptureInput, EstimatesBeyondTheCountdownAreRejectedHoweverLargeTheCounts) {
    // Products that no 64-bit integer holds must not wrap round into a small estimate.
    struct Case {
        const char* rows;
        const char* cols;
        const char* interval;
    };
    const Case cases[] = {
        {"2147483647", "2147483647", "1"},
        {"2147483647", "2147483647", "1073741"},
        {"1000000000", "1000000000", "5"},
        {"2147483647", "2", "0"},
    };
    // One tile, no wait, an area well inside the screen; the cases type the counts and interval.
    CaptureFields form;
    form.x = 100;
    form.y = 200;
    form.height = 300;
    form.width = 400;
    form.names = {"Rows", "Columns", "Interval", "Left", "Top", "Height", "Width", "Band"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " x " + c.cols + ", " + c.interval + " s");
        CaptureFields f = form;
        f.rows = typed_whole(c.rows, f.names.rows);
        f.cols = typed_whole(c.cols, f.names.cols);
        f.interval = typed_whole(c.interval, f.names.interval);
        try {
            const CaptureParameters p = check_capture_fields(f, {1920, 1080});
            ADD_FAILURE() << "accepted with an estimate of " << p.estimate_s << " s";
        } catch (const CaptureInputError& error) {
            EXPECT_EQ(error.id(), msg::kEstimateTooLong);
            EXPECT_EQ(error.values(), (std::vector<std::string>{"Rows", "2147483"}));
        }
    }
    // The longest run the countdown holds is still accepted.
    CaptureFields longest = form;
    longest.rows = 2147484;
    EXPECT_EQ(check_capture_fields(longest, {1920, 1080}).estimate_s, kMaxEstimateSeconds);
}

}  // namespace
}  // namespace loxera::capture
