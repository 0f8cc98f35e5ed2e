#include "tiles/tile_files.h"

#include <gtest/gtest.h>

#include "image/png.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

TEST(TileFiles, NamesAndSavesTilesAsPng) {
    EXPECT_EQ(tile_file_name(12, 3), "col-12_row3.png");
    EXPECT_EQ(tile_file_name(1, 1), "col-1_row1.png");

    const struct {
        const char* given;
        const char* written;
    } cases[] = {{"tile.bmp", "tile.png"}, {"tile", "tile.png"}, {"my.tile.png", "my.tile.png"}};
    test::TempDir dir;
    Bitmap bitmap(2, 1);
    bitmap.set_pixel(1, 0, Rgb{1, 2, 3});
    for (const auto& c : cases) {
        write_tile(dir.folder() + c.given, bitmap);
        EXPECT_EQ(read_png(dir / c.written).pixel(1, 0), (Rgb{1, 2, 3})) << c.given;
    }
}

}  // namespace
}  // namespace loxera
