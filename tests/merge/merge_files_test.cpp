#include <gtest/gtest.h>

#include <set>
#include <string>

#include "image/png.h"
#include "merge/merged_map_name.h"
#include "tiles/tile_files.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

TEST(MergedMapName, NumberReplacesTheDigitsBeforeTheFirstDotOfTheFileName) {
    const struct {
        const char* path;
        int number;
        const char* expected;
    } cases[] = {
        {"/out/Velunor.png", 1, "/out/Velunor1.png"},
        {"/out/Velunor1.png", 2, "/out/Velunor2.png"},
        {"/out/Velunor031379.png", 3, "/out/Velunor3.png"},
        {"/my.maps/Velunor.png", 7, "/my.maps/Velunor7.png"},
        {"/out/map.v2.png", 5, "/out/map5.png"},
        {"/out/2024.png", 1, "/out/20241.png"},
        {"/my.maps/Velunor", 7, "/my.maps/Velunor7"},
        {"Velunor.png", 12, "Velunor12.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbered_map_path(c.path, c.number), c.expected) << c.path;
    }
}

TEST(MergedMapName, NextFreeNameSkipsTakenNumbers) {
    const std::set<std::string> taken = {"/out/Velunor.png", "/out/Velunor1.png",
                                         "/out/Velunor2.png", "/out/Velunor4.png"};
    const auto is_taken = [&](const std::string& path) { return taken.count(path) > 0; };
    EXPECT_EQ(next_free_map_path("/out/Velunor.png", is_taken), "/out/Velunor3.png");
    EXPECT_EQ(next_free_map_path("/out/Velunor2.png", is_taken), "/out/Velunor3.png");
    EXPECT_EQ(next_free_map_path("/out/Other.png", is_taken), "/out/Other1.png");
}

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
