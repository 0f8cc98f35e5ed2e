// Pure arithmetic, so it runs on every system; the drags under wine show the same on a screen.
#include "capture/win32/send_input_coordinates.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "capture/map_drag.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture::win32 {
namespace {

// The pixel the system puts the pointer on for an absolute SendInput coordinate (wine's mapping,
// and what was measured on the screen).
int landing_pixel(long coordinate, int extent) {
    return static_cast<int>(std::int64_t{coordinate} * extent / 65536);
}

// Widths and heights of real screens, the smallest ones, and very wide desktops where
// pixel x 65536 no longer fits in 32 bits.
constexpr int kExtents[] = {1,    2,    3,    480,  640,  768,  1024, 1080,  1366,
                            1440, 1920, 2160, 2560, 3840, 5120, 7680, 32769, 65535};

TEST(SendInputCoordinate, EveryPixelOfTheScreenIsReachedExactly) {
    for (const int extent : kExtents) {
        SCOPED_TRACE(extent);
        int wrong = 0;
        for (int pixel = 0; pixel < extent; ++pixel) {
            const long coordinate = send_input_coordinate(pixel, extent);
            wrong +=
                coordinate < 0 || coordinate > 65535 || landing_pixel(coordinate, extent) != pixel;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The whole way of a drag's point: the engine normalises it under the run's rounding rule, the
// back end turns it back into the pixel and sends that; the pointer lands where the engine meant.
TEST(SendInputCoordinate, TheEnginesNormalisedPointLandsOnItsPixelUnderEitherRoundingRule) {
    for (const RoundingRule rule : {RoundingRule::HalfEven, RoundingRule::Upward}) {
        for (const int extent : {480, 1024, 1366, 1920, 2560, 3840, 7680}) {
            SCOPED_TRACE(testing::Message()
                         << "extent " << extent << " upward " << (rule == RoundingRule::Upward));
            int wrong = 0;
            for (int pixel = 0; pixel < extent; ++pixel) {
                const long normalised = normalised_coordinate(pixel, extent, rule);
                const long sent =
                    send_input_coordinate(pixel_from_normalised(normalised, extent), extent);
                wrong += landing_pixel(sent, extent) != pixel;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(SendInputCoordinate, PointsOffTheScreenStayWithinTheCoordinateRange) {
    const struct {
        int pixel;
        int extent;
        long expected;
    } cases[] = {
        {-1, 1920, 0}, {-100000, 1920, 0}, {1920, 1920, 65535}, {1000000, 1920, 65535}, {5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel << " of " << c.extent);
        EXPECT_EQ(send_input_coordinate(c.pixel, c.extent), c.expected);
    }
}

}  // namespace
}  // namespace loxera::capture::win32
