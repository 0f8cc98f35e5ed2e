#include <gtest/gtest.h>

#include <string>

#include "image/png.h"
#include "merge/merge_random.h"
#include "merge/merged_map_name.h"
#include "merge/tile_files.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

TEST(MergeRandom, DrawsTheProgramsSequenceFromAFreshStart) {
    reset_merge_random();
    for (int expected : {0, 31379, 861048, 202580, 272921}) {
        EXPECT_EQ(next_merge_random(), expected);
    }
    reset_merge_random();
    EXPECT_EQ(next_merge_random(), 0);
}

TEST(MergedMapName, NumberGoesBeforeTheFirstDotOfTheFileName) {
    const struct {
        const char* path;
        int number;
        const char* expected;
    } cases[] = {
        {"/out/Velunor.png", 0, "/out/Velunor0.png"},
        {"/out/Velunor0.png", 31379, "/out/Velunor031379.png"},
        {"/my.maps/Velunor.png", 7, "/my.maps/Velunor7.png"},
        {"/out/map.v2.png", 5, "/out/map5.png"},
        {"/my.maps/Velunor", 7, "/my.maps/Velunor7"},
        {"Velunor.png", 12, "Velunor12.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbered_map_path(c.path, c.number), c.expected) << c.path;
    }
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
        uloz_to(dir.folder() + c.given, bitmap);
        EXPECT_EQ(read_png(dir / c.written).pixel(1, 0), (Rgb{1, 2, 3})) << c.given;
    }
}

}  // namespace
}  // namespace loxera
