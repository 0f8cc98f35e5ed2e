// Time to register one tile against the one before it: two 1280 x 720 tiles of the bundled sample
// map that share a 64 px band, the second 4 px short of where the drag should have put it (as an
// OpenLayers map leaves it), on one core. Goal: at most 5 ms per pair.
//
// Usage: registration_bench SAMPLE_MAP [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "capture/tile_registration.h"
#include "image/png.h"

namespace {

using Clock = std::chrono::steady_clock;

loxera::Bitmap crop(const loxera::Bitmap& picture, int x, int y, int w, int h) {
    loxera::Bitmap tile(w, h);
    loxera::draw_bitmap(tile, picture, -x, -y);
    return tile;
}

struct Pair {
    const char* name;
    loxera::capture::TileOffset truth;
    loxera::capture::TileOffset expected;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: registration_bench SAMPLE_MAP [REPEATS]\n");
        return 2;
    }
    const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 200;
    const loxera::Bitmap map = loxera::read_png(argv[1]);
    constexpr int kW = 1280;
    constexpr int kH = 720;
    constexpr int kBand = 64;
    const int radius = loxera::capture::search_radius_for_band(kBand);
    const Pair pairs[] = {
        {"next row (upwards)", {0, -(kH - kBand) + 4}, {0, -(kH - kBand)}},
        {"next column (left)", {-(kW - kBand) + 4, 0}, {-(kW - kBand), 0}},
    };
    std::printf("tiles %d x %d, band %d px, search radius %d px, %d repeats\n", kW, kH, kBand,
                radius, repeats);
    for (const Pair& pair : pairs) {
        const int x = 1000;
        const int y = 800;
        const loxera::Bitmap previous = crop(map, x, y, kW, kH);
        const loxera::Bitmap next = crop(map, x + pair.truth.dx, y + pair.truth.dy, kW, kH);
        std::vector<double> ms;
        loxera::capture::RegistrationResult found;
        for (int i = 0; i < repeats; ++i) {
            const auto start = Clock::now();
            found = loxera::capture::register_tile(previous, next, pair.expected, radius);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        const bool right = found.outcome == loxera::capture::Registration::Matched &&
                           found.offset == pair.truth;
        std::printf("%-20s median %.2f ms, fastest %.2f ms, slowest %.2f ms  %s  (goal <= 5 ms)\n",
                    pair.name, ms[ms.size() / 2], ms.front(), ms.back(),
                    right ? "matched" : "NOT MATCHED");
    }
    return 0;
}
