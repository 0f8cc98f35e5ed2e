#include "image/bitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace loxera {
namespace {

TEST(Bitmap, SamePixelsNeedsSameSizeFormatBytesAndPalette) {
    struct Case {
        std::string name;
        std::function<Bitmap()> other;
        bool same;
    };
    const auto base = [] {
        Bitmap image(4, 3);
        image.set_pixel(3, 2, {1, 2, 3});
        return image;
    };
    const auto palette = [](std::uint8_t red) {
        Bitmap image(4, 3, Bitmap::Format::Palette8);
        image.palette()[0] = {red, 0, 0};
        return image;
    };
    const Case cases[] = {
        {"equal copy", base, true},
        {"last pixel differs",
         [&] {
             Bitmap image = base();
             image.set_pixel(3, 2, {1, 2, 4});
             return image;
         },
         false},
        {"other size, same bytes",
         [] {
             Bitmap image(3, 4);
             image.set_pixel(2, 3, {1, 2, 3});
             return image;
         },
         false},
        {"palette image", [&] { return palette(0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(identical_pixels(base(), c.other()), c.same);
        EXPECT_EQ(identical_pixels(c.other(), base()), c.same);
    }
    EXPECT_TRUE(identical_pixels(palette(5), palette(5)));
    EXPECT_FALSE(identical_pixels(palette(5), palette(6)));
    EXPECT_TRUE(identical_pixels(Bitmap(), Bitmap()));
}

}  // namespace
}  // namespace loxera
