#pragma once

#include <cstdint>

#include "image/bitmap.h"

namespace loxera::test {

// The colour of pixel (x, y) of the known map picture. Red and green are the low bytes of x and y,
// blue holds their high nibbles, so within 4096 x 4096 pixels every pixel differs from every
// other: a tile, window or page taken from the wrong place, or shifted by one pixel, never matches.
// Nor is any pixel of its first 3840 columns white, so white padding past the map's edge shows.
inline Rgb map_pattern_pixel(int x, int y) {
    return {static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(y & 0xFF),
            static_cast<std::uint8_t>(((x >> 8) << 4) | (y >> 8))};
}

// The known map picture, width x height pixels from its top-left corner.
inline Bitmap map_pattern(int width, int height) {
    Bitmap map(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            map.set_pixel(x, y, map_pattern_pixel(x, y));
        }
    }
    return map;
}

}  // namespace loxera::test
