#include "tiles/tile_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// What clearing the images folder may delete: the names a run writes, and nothing that only looks
// like one of them.
TEST(TileFiles, OnlyTheNamesARunWritesAreRunFiles) {
    const struct {
        const char* name;
        bool written_by_runs;
    } cases[] = {
        {"col-1_row1.png", true},      {"col-12_row340.png", true},
        {"polohy.txt", true},          {"protokol.txt", true},
        {"col-01_row1.png", false},    {"col-0_row1.png", false},
        {"col-1_row0.png", false},     {"col--1_row1.png", false},
        {"col-1_row.png", false},      {"col-_row1.png", false},
        {"col-1_row1.png.bak", false}, {"col-1_row1.PNG", false},
        {"Col-1_row1.png", false},     {"col-1_row1_row2.png", false},
        {"col-1x_row1.png", false},    {"col-99999999999_row1.png", false},
        {"polohy.txt.old", false},     {"Protokol.txt", false},
        {"dovolena.jpg", false},       {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written_by_capture_runs(c.name), c.written_by_runs) << c.name;
    }
}

TEST(TileFiles, RunFilesOfAFolderAreItsOrdinaryRunFiles) {
    test::TempDir dir;
    for (const char* name : {"col-2_row1.png", "polohy.txt", "zivotopis.docx", ".col-1_row1.png"}) {
        test::write_file(dir / name, "x");
    }
    std::filesystem::create_directory(dir / "col-1_row2.png");
    std::vector<std::string> names = run_file_names(dir.folder());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"col-2_row1.png", "polohy.txt"}));
    EXPECT_TRUE(run_file_names((dir / "missing").string()).empty());
}

}  // namespace
}  // namespace loxera
