#include <gtest/gtest.h>

#include "merge_fixtures.h"

#include "image/png.h"
#include "tiles/tile_files.h"

namespace loxera::test {

MergeCatalogue::MergeCatalogue()
    : catalogue_(dir_ / "jazyk.ini", [] { return std::string("EN"); }) {
    write_file(dir_ / "jazyk.ini", std::string("[6]\nEN=") + kSaved + "\n[7]\nEN=" + kOpen +
                                       "\n[21]\nEN=" + kExists + "\n");
}

Bitmap patterned_tile(int width, int height, Rgb colour) {
    Bitmap tile(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            tile.set_pixel(
                x, y, Rgb{colour.r, colour.g, static_cast<std::uint8_t>((x * 7 + y * 13) % 256)});
        }
    }
    tile.set_pixel(0, 0, Rgb{0, 0, 0});
    return tile;
}

Rgb tile_colour(int column, int row) {
    return Rgb{static_cast<std::uint8_t>(30 * column), static_cast<std::uint8_t>(60 * row), 0};
}

void write_tile_grid(const std::string& folder, int rows, int columns, int width, int height) {
    for (int c = 1; c <= columns; ++c) {
        for (int g = 1; g <= rows; ++g) {
            write_png(folder + tile_file_name(c, g),
                      patterned_tile(width, height, tile_colour(c, g)));
        }
    }
}

::testing::AssertionResult same_pixels(const Bitmap& actual, const Bitmap& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", expected "
               << expected.width() << "x" << expected.height();
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const Rgb a = actual.pixel(x, y);
            const Rgb e = expected.pixel(x, y);
            if (!(a == e)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(a.r) << "," << int(a.g)
                       << "," << int(a.b) << ", expected " << int(e.r) << "," << int(e.g) << ","
                       << int(e.b);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace loxera::test
