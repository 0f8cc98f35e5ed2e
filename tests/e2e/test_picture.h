#pragma once

#include <cstdint>

namespace loxera::test {

// The large picture the panning viewer shows: every pixel of its 4096 x 3072 differs from every
// other, so a tile taken from the wrong place, or shifted by one pixel, never matches.
inline constexpr int kPictureWidth = 4096;
inline constexpr int kPictureHeight = 3072;

struct PicturePixel {
    std::uint8_t r, g, b;
};

inline PicturePixel picture_pixel(int x, int y) {
    return {static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(y & 0xFF),
            static_cast<std::uint8_t>(((x >> 8) << 4) | (y >> 8))};
}

}  // namespace loxera::test
