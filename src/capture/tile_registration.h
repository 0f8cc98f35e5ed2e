#pragma once

#include "image/bitmap.h"

namespace loxera::capture {

// Where a tile lies relative to the tile captured before it, in map pixels: the map point that the
// new tile shows at its pixel (i, j) is shown by the previous tile at (i + dx, j + dy).
struct TileOffset {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const TileOffset&, const TileOffset&) = default;
};

enum class Registration {
    Matched,      // one offset in the search window fits clearly better than any other
    Ambiguous,    // several offsets fit about as well (a repeating pattern), or none fits
    Featureless,  // the overlap holds too little detail to match (open sea, a blank area)
    NotMoved,     // both tiles show the same view: the map did not follow the drag
};

struct RegistrationResult {
    Registration outcome = Registration::Ambiguous;
    TileOffset offset;  // the measured offset when Matched, the expected one otherwise
};

// Finds the true offset of `next` against `previous` (two Rgb24 tiles of one size) within
// `radius` pixels of `expected` on each axis, by comparing the pixels the two tiles share there.
//
// The search compares a sample of the detailed pixels of the shared band (corners and lettering
// first, then edges) at every offset of the window, then settles the best offset and its direct
// neighbours on every pixel of the band. Pixels are compared by how much their colours differ, so
// a map drawn with slight noise (JPEG artefacts, dithering) still matches, and one pixel's
// difference counts only up to a cap, so a few pixels that cannot match do not decide. Pixels
// that are identical at the same screen place in both tiles are left out:
// controls that stay put while the map moves under them (zoom buttons, a scale line, a search
// box) must not decide where the map is. A match is taken only when its difference is small and
// every offset that is not its direct neighbour differs clearly more.
RegistrationResult register_tile(const Bitmap& previous, const Bitmap& next, TileOffset expected,
                                 int radius);

// The search radius for a band of `band` pixels: room for a drag that went a few pixels astray,
// while the two tiles still share most of the band.
int search_radius_for_band(int band);

}  // namespace loxera::capture
