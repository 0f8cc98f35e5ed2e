// Registration of a tile against the one before it, on tiles cut from the bundled sample map: the
// offsets a real drag gives, drags that went astray, a map that did not move, and the views that
// must not be matched (a blank area, a repeating pattern) or must not mislead (controls that stay
// put, noisy pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "capture/tile_registration.h"
#include "image/png.h"

namespace loxera::capture::tile_registration_test {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kBand = 64;

const Bitmap& sample_map() {
    static const Bitmap map = read_png(LOXERA_SAMPLE_MAP);
    return map;
}

Bitmap crop(const Bitmap& picture, int x, int y) {
    Bitmap tile(kWidth, kHeight);
    draw_bitmap(tile, picture, -x, -y);
    return tile;
}

// A picture the size of the sample map made by a colour rule.
Bitmap painted(const std::function<Rgb(int, int)>& colour) {
    Bitmap picture(sample_map().width(), sample_map().height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.set_pixel(x, y, colour(x, y));
        }
    }
    return picture;
}

// A deterministic wobble of up to +-amount on every channel, as lossy tiles drawn twice show.
Bitmap with_noise(Bitmap tile, int amount, std::uint32_t seed) {
    for (int y = 0; y < tile.height(); ++y) {
        std::uint8_t* p = tile.row(y);
        for (std::size_t i = 0; i < tile.row_bytes(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            const int wobble = static_cast<int>(seed >> 24) % (2 * amount + 1) - amount;
            p[i] = static_cast<std::uint8_t>(std::clamp(p[i] + wobble, 0, 255));
        }
    }
    return tile;
}

// A control drawn at the same screen place on both tiles, as a map's zoom buttons are.
void draw_control(Bitmap& tile, int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            const bool border = row == y || row == y + h - 1 || col == x || col == x + w - 1;
            const bool glyph = (row - y) % 6 < 2 && (col - x) % 5 < 3;
            tile.set_pixel(col, row,
                           border ? Rgb{40, 40, 40} : glyph ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
        }
    }
}

struct Case {
    std::string name;
    TileOffset truth;     // where the new tile really lies
    TileOffset expected;  // where the drag should have put it
    Registration outcome;
};

// The previous tile at (1000, 800) of the map; the next one `truth` away from it.
RegistrationResult register_on(const Bitmap& picture, const Case& c,
                               const std::function<void(Bitmap&, Bitmap&)>& touch = {}) {
    Bitmap previous = crop(picture, 1000, 800);
    Bitmap next = crop(picture, 1000 + c.truth.dx, 800 + c.truth.dy);
    if (touch) {
        touch(previous, next);
    }
    return register_tile(previous, next, c.expected, search_radius_for_band(kBand));
}

void expect_result(const RegistrationResult& found, const Case& c) {
    EXPECT_EQ(found.outcome, c.outcome);
    const TileOffset want = c.outcome == Registration::Matched ? c.truth : c.expected;
    EXPECT_EQ(found.offset.dx, want.dx);
    EXPECT_EQ(found.offset.dy, want.dy);
}

const TileOffset kUp{0, -(kHeight - kBand)};
const TileOffset kDown{0, kHeight - kBand};
const TileOffset kLeft{-(kWidth - kBand), 0};
const TileOffset kRight{kWidth - kBand, 0};

TileOffset plus(TileOffset a, int dx, int dy) {
    return {a.dx + dx, a.dy + dy};
}

TEST(TileRegistration, FindsTheTrueOffsetWithinTheWindowOnAMap) {
    const Case cases[] = {
        {"exact, upwards", kUp, kUp, Registration::Matched},
        {"exact, downwards", kDown, kDown, Registration::Matched},
        {"exact, to the left", kLeft, kLeft, Registration::Matched},
        {"exact, to the right", kRight, kRight, Registration::Matched},
        {"first step lost", plus(kUp, 0, 4), kUp, Registration::Matched},
        {"one pixel astray across", plus(kRight, 0, 1), kRight, Registration::Matched},
        {"window corner", plus(kLeft, 16, -16), kLeft, Registration::Matched},
        {"other window corner", plus(kDown, -16, 16), kDown, Registration::Matched},
        {"beyond the window", plus(kUp, 0, 40), kUp, Registration::Ambiguous},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_result(register_on(sample_map(), c), c);
    }
}

TEST(TileRegistration, ATileThatShowsThePreviousViewIsNotMoved) {
    const Bitmap previous = crop(sample_map(), 1000, 800);
    const RegistrationResult found =
        register_tile(previous, previous, kUp, search_radius_for_band(kBand));
    EXPECT_EQ(found.outcome, Registration::NotMoved);
    EXPECT_EQ(found.offset, kUp);
}

TEST(TileRegistration, ViewsWithoutAClearMatchKeepTheExpectedOffset) {
    const Bitmap sea = painted([](int, int) { return Rgb{170, 211, 223}; });
    // Labels every 12 pixels: offsets a whole period apart look the same.
    const Bitmap labels = painted([](int x, int y) {
        return (x % 12 < 5 && y % 12 < 3) ? Rgb{20, 20, 20} : Rgb{240, 236, 228};
    });
    const Case blank{"open sea", plus(kUp, 0, 3), kUp, Registration::Featureless};
    expect_result(register_on(sea, blank), blank);
    const Case grid{"grid of labels", plus(kLeft, 3, 0), kLeft, Registration::Ambiguous};
    expect_result(register_on(labels, grid), grid);
}

TEST(TileRegistration, ControlsThatStayOnScreenDoNotDecide) {
    // Zoom buttons at the top left and an attribution box at the bottom right, both inside the
    // band the tiles share, drawn at the same screen place on both tiles.
    const Case c{"controls", plus(kUp, 0, 4), kUp, Registration::Matched};
    expect_result(register_on(sample_map(), c,
                              [](Bitmap& previous, Bitmap& next) {
                                  for (Bitmap* tile : {&previous, &next}) {
                                      draw_control(*tile, 10, 10, 30, 61);
                                      draw_control(*tile, 250, 270, 150, 30);
                                  }
                              }),
                  c);
}

TEST(TileRegistration, NoisyPixelsStillMatch) {
    const Case c{"noise", plus(kRight, -2, 1), kRight, Registration::Matched};
    expect_result(register_on(sample_map(), c,
                              [](Bitmap& previous, Bitmap& next) {
                                  previous = with_noise(previous, 10, 1);
                                  next = with_noise(next, 10, 2);
                              }),
                  c);
}

}  // namespace
}  // namespace loxera::capture::tile_registration_test
