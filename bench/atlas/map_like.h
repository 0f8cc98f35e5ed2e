#pragma once

#include <cstdint>
#include <string>

#include "base/user_interface.h"
#include "image/bitmap.h"

namespace loxera::bench {

// A user who reads nothing and says yes to every question.
class SilentUser : public UserInterface {
public:
    void inform(const std::string&) override {}
    bool ask(const std::string&, Question) override { return true; }
    void open(const std::string&) override {}
};

// The merge benchmark's map: 8 x 8 tiles of 1280 x 720.
inline constexpr int kMapWidth = 8 * 1280;
inline constexpr int kMapHeight = 8 * 720;

// Something like a rendered map: flat areas, roads, labels' worth of noise.
inline Bitmap map_like(int width, int height) {
    Bitmap map(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = map.row(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int area = ((x / 173) * 7 + (y / 131) * 13) % 5;
            std::uint8_t r = static_cast<std::uint8_t>(200 + area * 10);
            std::uint8_t g = static_cast<std::uint8_t>(230 - area * 12);
            std::uint8_t b = static_cast<std::uint8_t>(190 + area * 6);
            if (x % 97 < 3 || y % 89 < 3) {
                r = g = b = 255;
            }
            if ((seed >> 24) < 12) {
                r = g = b = static_cast<std::uint8_t>(seed >> 8);
            }
            row[3 * x] = r;
            row[3 * x + 1] = g;
            row[3 * x + 2] = b;
        }
    }
    return map;
}

}  // namespace loxera::bench
