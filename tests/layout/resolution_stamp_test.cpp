#include "layout/resolution_stamp.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/rounding.h"
#include "image/bmp.h"
#include "support/map_pattern.h"
#include "support/recording_ui.h"

namespace loxera {
namespace {

using test::map_pattern;
using test::map_pattern_pixel;
using test::RecordingUi;

struct StampCase {
    int dots_per_inch;
    int pixels_per_metre;
};

// The Word export stamps its pages after it has switched its run to rounding upward.
class ResolutionStamp : public ::testing::TestWithParam<StampCase> {
protected:
    static constexpr RoundingRule kUpward = RoundingRule::Upward;
};

TEST_P(ResolutionStamp, ReplacesBothFieldsAndKeepsThePixels) {
    Bitmap bitmap = map_pattern(7, 5);
    bitmap.x_pixels_per_metre = 0x7FFFFFFF;  // replaced in full, not merged
    bitmap.y_pixels_per_metre = 123;
    RecordingUi ui{true};
    stamp_resolution(bitmap, GetParam().dots_per_inch, ui, kUpward);
    EXPECT_EQ(bitmap.x_pixels_per_metre, GetParam().pixels_per_metre);
    EXPECT_EQ(bitmap.y_pixels_per_metre, GetParam().pixels_per_metre);
    ASSERT_EQ(bitmap.width(), 7);
    ASSERT_EQ(bitmap.height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            ASSERT_EQ(bitmap.pixel(x, y), map_pattern_pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_TRUE(ui.informed.empty());
    // The fields sit at offsets 38 and 42 of the BMP form, little-endian.
    const std::vector<std::uint8_t> bytes = encode_bmp(bitmap);
    const auto field = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    EXPECT_EQ(field(38), GetParam().pixels_per_metre);
    EXPECT_EQ(field(42), GetParam().pixels_per_metre);
}

INSTANTIATE_TEST_SUITE_P(Table, ResolutionStamp,
                         ::testing::Values(StampCase{72, 2835}, StampCase{144, 5670},
                                           StampCase{108, 4252}, StampCase{73, 2875},
                                           StampCase{300, 11812}, StampCase{1665, 65552}));

}  // namespace
}  // namespace loxera
