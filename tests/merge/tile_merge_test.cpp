#include "merge/tile_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <zlib.h>

#include "base/message_ids.h"
#include "base/safe_file.h"
#include "image/png.h"
#include "merge_fixtures.h"
#include "support/map_pattern.h"
#include "support/recording_ui.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"
#include "tiles/tile_files.h"
#include "tiles/tile_positions.h"

namespace loxera {
namespace {

using test::MergeCatalogue;
using test::RecordingUi;
using test::same_pixels;
using test::TempDir;

// An images folder and an output folder in a fresh temporary folder, and a fresh program run.
struct MergeFolders {
    TempDir root;
    std::string images;
    std::string output;
    MergeCatalogue texts;

    MergeFolders() {
        images = root.folder() + "obrazky/";
        output = root.folder() + "out/";
        std::filesystem::create_directories(images);
        std::filesystem::create_directories(output);
    }

    MergeRequest request(int rows, int columns, Direction direction) const {
        MergeRequest r;
        r.rows = rows;
        r.columns = columns;
        r.images_folder = images;
        r.output_folder = output;
        r.direction = direction;
        return r;
    }

    std::vector<std::string> output_files() const { return test::names_in(output); }
};

// The chunks that follow the PNG signature in a file whose header declares 2^31 - 1 x 1 pixels of
// 8-bit RGB and whose data is one byte: 50 bytes.
std::string widest_header_tail() {
    const auto chunk = [](const std::string& type, const std::string& data) {
        const auto be32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 8), static_cast<char>(v)};
        };
        const std::string body = type + data;
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        return be32(static_cast<std::uint32_t>(data.size())) + body +
               be32(static_cast<std::uint32_t>(crc));
    };
    const std::string header{'\x7f', '\xff', '\xff', '\xff', 0, 0, 0, 1, 8, 2, 0, 0, 0};
    return chunk("IHDR", header) + chunk("IDAT", "x") + chunk("IEND", "");
}

// The example grid of two rows and three columns of 400 x 300 tiles: where each tile's top-left
// corner must land on the 1200 x 600 map.
struct Placement {
    int column;
    int row;
    int x;
    int y;
};

TEST(TileMerge, EveryTileLandsAtItsPositionInBothDirections) {
    const struct {
        Direction direction;
        std::vector<Placement> tiles;
    } cases[] = {
        {Direction::UpLeft,
         {{1, 1, 800, 300},
          {1, 2, 800, 0},
          {2, 1, 400, 300},
          {2, 2, 400, 0},
          {3, 1, 0, 300},
          {3, 2, 0, 0}}},
        {Direction::DownRight,
         {{1, 1, 0, 0},
          {1, 2, 0, 300},
          {2, 1, 400, 0},
          {2, 2, 400, 300},
          {3, 1, 800, 0},
          {3, 2, 800, 300}}},
    };
    for (const auto& c : cases) {
        MergeFolders folders;
        test::write_tile_grid(folders.images, 2, 3, 400, 300);
        Bitmap expected(1200, 600);
        for (const Placement& p : c.tiles) {
            draw_bitmap(expected,
                        test::patterned_tile(400, 300, test::tile_colour(p.column, p.row)), p.x,
                        p.y);
        }
        RecordingUi ui;
        std::string path = folders.output + "Velunor.png";
        merge_tiles(folders.request(2, 3, c.direction), path, ui, folders.texts.catalogue());
        EXPECT_EQ(path, folders.output + "Velunor.png");
        EXPECT_TRUE(same_pixels(read_png(path), expected))
            << "direction " << static_cast<int>(c.direction);
        EXPECT_EQ(ui.events, 6);  // messages handled once per tile
    }
}

TEST(TileMerge, OneBoxReportsThePathAndOpensItOnYesOnly) {
    for (bool answer : {true, false}) {
        MergeFolders folders;
        test::write_tile_grid(folders.images, 1, 1, 3, 2);
        RecordingUi ui;
        ui.answer = answer;
        std::string path = folders.output + "Velunor.png";
        merge_tiles(folders.request(1, 1, Direction::UpLeft), path, ui, folders.texts.catalogue());
        EXPECT_TRUE(ui.informed.empty());
        EXPECT_EQ(ui.asked, std::vector<std::string>{"Saved to:\r\n" + path + "\r\n\r\nOpen it?"});
        EXPECT_EQ(ui.opened, answer ? std::vector<std::string>{path} : std::vector<std::string>{});
    }
}

TEST(TileMerge, ExistingMapsAreKeptAndFreeNamesCountUp) {
    MergeFolders folders;
    test::write_tile_grid(folders.images, 1, 2, 3, 2);
    test::write_file(folders.output + "Velunor.png", "earlier map");
    std::string path = folders.output + "Velunor.png";
    const auto merge = [&] {
        RecordingUi ui;
        merge_tiles(folders.request(1, 2, Direction::UpLeft), path, ui, folders.texts.catalogue());
        return ui.asked;
    };

    // The summary says first that the earlier map kept its name.
    const auto first = merge();
    EXPECT_EQ(path, folders.output + "Velunor1.png");
    EXPECT_EQ(first, std::vector<std::string>{std::string(MergeCatalogue::kExists) +
                                              "\r\nSaved to:\r\n" + path + "\r\n\r\nOpen it?"});

    merge();  // the same run of the program: the path chosen above stays in force
    EXPECT_EQ(path, folders.output + "Velunor2.png");
    merge();
    EXPECT_EQ(path, folders.output + "Velunor3.png");
    EXPECT_EQ(test::read_file(folders.output + "Velunor.png"), "earlier map");
    EXPECT_EQ(folders.output_files(), (std::vector<std::string>{"Velunor.png", "Velunor1.png",
                                                                "Velunor2.png", "Velunor3.png"}));
}

TEST(TileMerge, OnlyTheFileNameIsCutAtItsFirstDot) {
    MergeFolders folders;
    const std::string dotted = folders.root.folder() + "my.maps/";
    std::filesystem::create_directories(dotted);
    test::write_tile_grid(folders.images, 1, 1, 3, 2);
    test::write_file(dotted + "Velunor.v2.png", "earlier map");
    std::string path = dotted + "Velunor.v2.png";
    RecordingUi ui;
    merge_tiles(folders.request(1, 1, Direction::UpLeft), path, ui, folders.texts.catalogue());
    EXPECT_EQ(path, dotted + "Velunor1.png");
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(TileMerge, EmptyPathBecomesTheDefaultNameInTheOutputFolder) {
    const struct {
        const char* name;
        bool earlier_map;
        const char* expected_name;
    } cases[] = {
        {"no map yet", false, "Velunor.png"},
        {"an earlier map of the default name is kept", true, "Velunor1.png"},
    };
    for (const auto& c : cases) {
        MergeFolders folders;
        test::write_tile_grid(folders.images, 1, 1, 3, 2);
        if (c.earlier_map) {
            test::write_file(folders.output + "Velunor.png", "earlier map");
        }
        std::string path;
        RecordingUi ui;
        merge_tiles(folders.request(1, 1, Direction::UpLeft), path, ui, folders.texts.catalogue());
        EXPECT_EQ(path, folders.output + c.expected_name) << c.name;
        EXPECT_EQ(read_png(path).width(), 3) << c.name;
        if (c.earlier_map) {
            EXPECT_EQ(test::read_file(folders.output + "Velunor.png"), "earlier map");
            ASSERT_EQ(ui.asked.size(), 1u);
            EXPECT_EQ(ui.asked.front().rfind(MergeCatalogue::kExists, 0), 0u);
        }
    }
}

TEST(TileMerge, MissingOrDamagedTileIsAClearErrorAndWritesNoMap) {
    enum class Fault { Removed, Truncated, Folder, Pipe, WidestHeader, None };
    // A grid of 3 x 3 tiles of 40 x 30 merged "down and right", with one tile at fault; the
    // counts may ask for more tiles than there are.
    const struct {
        const char* name;
        int column;
        int row;
        Fault fault;
        int rows;
        int columns;
        const char* expected_text;
    } cases[] = {
        {"first tile missing", 1, 1, Fault::Removed, 3, 3, "col-1_row1.png"},
        {"other tile missing", 2, 3, Fault::Removed, 3, 3, "col-2_row3.png is missing"},
        {"other tile truncated", 3, 2, Fault::Truncated, 3, 3, "col-3_row2.png"},
        {"folder of a tile's name", 2, 2, Fault::Folder, 3, 3,
         "col-2_row2.png is a folder, not an image file"},
        {"first tile a folder", 1, 1, Fault::Folder, 3, 3,
         "col-1_row1.png is a folder, not an image file"},
        {"pipe of a tile's name", 3, 1, Fault::Pipe, 3, 3,
         "col-3_row1.png is not an ordinary file"},
        {"first tile a pipe", 1, 1, Fault::Pipe, 3, 3, "col-1_row1.png is not an ordinary file"},
        {"header wider than its file", 1, 1, Fault::WidestHeader, 3, 3,
         "col-1_row1.png is damaged: its 58 bytes cannot hold the 2147483647 x 1 pixels"},
        // Ten billion cells over nine tiles: told from the tiles there are, without setting
        // anything aside per cell (which would take hundreds of gigabytes).
        {"grid far larger than the tiles", 0, 0, Fault::None, 100000, 100000,
         "col-1_row4.png is missing. Merging 100000 rows and 100000 columns"},
    };
    for (const auto& c : cases) {
        MergeFolders folders;
        test::write_tile_grid(folders.images, 3, 3, 40, 30);
        const std::string tile = folders.images + tile_file_name(c.column, c.row);
        const std::string bytes = c.fault == Fault::None ? "" : test::read_file(tile);
        if (c.fault != Fault::None) {
            std::filesystem::remove(tile);
        }
        switch (c.fault) {
            case Fault::Truncated:
                test::write_file(tile, bytes.substr(0, bytes.size() / 2));
                break;
            case Fault::Folder:
                std::filesystem::create_directory(tile);
                break;
            case Fault::Pipe:
#ifdef _WIN32
                continue;  // a folder holds no named pipe on Windows
#else
                ASSERT_EQ(::mkfifo(tile.c_str(), 0600), 0);
                break;
#endif
            case Fault::WidestHeader:
                // The signature and the header of a 2^31 - 1 x 1 image, one byte of data, the end.
                test::write_file(tile, bytes.substr(0, 8) + widest_header_tail());
                break;
            default:
                break;
        }
        RecordingUi ui;
        std::string path = folders.output + "Velunor.png";
        try {
            merge_tiles(folders.request(c.rows, c.columns, Direction::DownRight), path, ui,
                        folders.texts.catalogue());
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected_text), std::string::npos)
                << c.name << ": " << error.what();
        }
        EXPECT_TRUE(folders.output_files().empty()) << c.name;
        EXPECT_TRUE(ui.informed.empty()) << c.name;
        EXPECT_EQ(path, folders.output + "Velunor.png") << c.name;
    }
}

TEST(TileMerge, BandsGiveTheSamePixelsAsTheWholeCanvas) {
    for (Direction direction : {Direction::UpLeft, Direction::DownRight}) {
        MergeFolders folders;
        test::write_tile_grid(folders.images, 3, 4, 17, 11);
        RecordingUi ui;
        const MergeRequest request = folders.request(3, 4, direction);
        std::string path = folders.output + "Velunor.png";
        merge_tiles(request, path, ui, folders.texts.catalogue());
        EXPECT_TRUE(same_pixels(read_png(path), compose_whole_canvas(request, 17, 11, ui)));
    }
}

TEST(TileMerge, UnequalTilesAreDrawnInColumnSerpentineOrder) {
    // Two rows, two columns, direction "down and right": canvas cell (column kc, row t) holds
    // tile col-kc_row-t. The order is (1,1), (1,2), then column 2 from the bottom: (2,2), (2,1).
    MergeFolders folders;
    const Rgb red{200, 0, 0}, green{0, 200, 0}, blue{0, 0, 200}, grey{90, 90, 90};
    const auto solid = [](int w, int h, Rgb colour) {
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                b.set_pixel(x, y, colour);
            }
        }
        return b;
    };
    write_png(folders.images + "col-1_row1.png", solid(4, 3, red));
    write_png(folders.images + "col-1_row2.png", solid(2, 2, green));  // smaller than the first
    write_png(folders.images + "col-2_row2.png", solid(4, 3, blue));
    write_png(folders.images + "col-2_row1.png", solid(5, 5, grey));  // larger, drawn last
    RecordingUi ui;
    std::string path = folders.output + "Velunor.png";
    merge_tiles(folders.request(2, 2, Direction::DownRight), path, ui, folders.texts.catalogue());
    const Bitmap map = read_png(path);
    ASSERT_EQ(map.width(), 8);
    ASSERT_EQ(map.height(), 6);
    const struct {
        int x, y;
        Rgb colour;
    } pixels[] = {
        {0, 0, red},
        {3, 2, red},
        {0, 3, green},
        {1, 4, green},
        {2, 3, {255, 255, 255}},
        {0, 5, {255, 255, 255}},  // the smaller tile leaves white
        {4, 4, grey},
        {7, 4, grey},  // the larger tile covers the cell drawn before it
        {4, 5, blue},
        {7, 5, blue},
        {4, 0, grey},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(map.pixel(p.x, p.y), p.colour) << "pixel " << p.x << "," << p.y;
    }
}

TEST(TileMerge, MapTooLargeToMakeThrowsItsSizeAndWritesNothing) {
    // A grid of 10 x 8 tiles; the second column's lower tile may have another width.
    const struct {
        const char* name;
        int rows;
        int second_tile_width;  // 10 keeps bands, anything else needs the whole canvas
        std::uint64_t limit;
        const char* size_text;
    } cases[] = {
        {"band over the limit", 2, 10, 20 * 8 * 3 - 1, "20 x 16 pixels"},
        {"whole canvas over the limit", 2, 12, 20 * 16 * 3 - 1, "20 x 16 pixels"},
        // Higher than a PNG image can be; decided before the missing tiles are looked for.
        {"too many rows", 300000000, 10, std::uint64_t{8} << 30, "20 x 2400000000 pixels"},
    };
    for (const auto& c : cases) {
        MergeFolders folders;
        test::write_tile_grid(folders.images, 2, 2, 10, 8);
        write_png(folders.images + "col-2_row2.png",
                  test::patterned_tile(c.second_tile_width, 8, {1, 2, 3}));
        MergeRequest request = folders.request(c.rows, 2, Direction::UpLeft);
        request.limits.max_pixel_bytes = c.limit;
        RecordingUi ui;
        std::string path = folders.output + "Velunor.png";
        try {
            merge_tiles(request, path, ui, folders.texts.catalogue());
            ADD_FAILURE() << c.name << ": merged";
        } catch (const MapTooLarge& too_large) {
            const std::string text = user_text(too_large, folders.texts.catalogue());
            EXPECT_NE(text.find(c.size_text), std::string::npos) << text;
            EXPECT_NE(text.find("too many"), std::string::npos) << text;
        }
        EXPECT_TRUE(ui.informed.empty()) << c.name;
        EXPECT_EQ(path, folders.output + "Velunor.png") << c.name;
        EXPECT_TRUE(folders.output_files().empty()) << c.name;
    }
}

// A map that cannot be saved names its file and the system's reason, and nothing is left in the
// folder: neither a part of the map nor a temporary file. With an earlier map there, the file
// named is the free name the map was being written under, and the earlier map stays as it was.
TEST(TileMerge, FullOrReadOnlyOutputNamesTheFileAndLeavesNothing) {
    const struct {
        bool read_only;
        bool earlier_map;
        const char* named;
    } cases[] = {
        {false, false, "Velunor.png"},
        {true, false, "Velunor.png"},
        {false, true, "Velunor1.png"},
        {true, true, "Velunor1.png"},
    };
    for (const auto& c : cases) {
        const bool read_only = c.read_only;
        SCOPED_TRACE(std::string(read_only ? "read-only" : "full") +
                     (c.earlier_map ? ", earlier map" : ""));
        test::SmallFileSystem output(64 * 1024);
        if (!output.available()) {
            GTEST_SKIP() << output.reason();
        }
        MergeFolders folders;
        test::write_tile_grid(folders.images, 2, 2, 200, 150);
        if (c.earlier_map) {
            test::write_file(output / "Velunor.png", "earlier map");
        }
        if (read_only) {
            output.make_read_only();
        } else {
            output.fill();
        }
        MergeRequest request = folders.request(2, 2, Direction::UpLeft);
        request.output_folder = output.path().string() + "/";
        RecordingUi ui;
        std::string path;
        try {
            merge_tiles(request, path, ui, folders.texts.catalogue());
            ADD_FAILURE() << "the map was reported as saved";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.file(), output / c.named);
            EXPECT_EQ(error.reason(), std::strerror(read_only ? EROFS : ENOSPC));
        }
        EXPECT_TRUE(ui.informed.empty());
        EXPECT_EQ(path, "");
        std::vector<std::string> left =
            read_only ? std::vector<std::string>{} : std::vector<std::string>{"filler"};
        if (c.earlier_map) {
            left.insert(left.begin(), "Velunor.png");
            EXPECT_EQ(test::read_file(output / "Velunor.png"), "earlier map");
        }
        EXPECT_EQ(test::names_in(output.path()), left);
    }
}

TEST(TileMerge, CountsBelowOneAreAnError) {
    MergeFolders folders;
    test::write_tile_grid(folders.images, 1, 1, 3, 2);
    RecordingUi ui;
    std::string path = folders.output + "Velunor.png";
    try {
        merge_tiles(folders.request(0, 1, Direction::UpLeft), path, ui, folders.texts.catalogue());
        ADD_FAILURE() << "0 rows were merged";
    } catch (const UserError& error) {
        EXPECT_EQ(error.values(), (std::vector<std::string>{"0", "1"}));
        EXPECT_NE(std::string(error.what()).find("at least 1"), std::string::npos);
    }
    EXPECT_TRUE(folders.output_files().empty());
}

// The merge of "Znovu sloučit obrázky...": the program's folders, and the free name it chose
// kept as the program's merged map path.
TEST(MergeRunTiles, KeepsTheNameItChoseInTheProgramsPaths) {
    MergeFolders folders;
    test::write_tile_grid(folders.images, 2, 1, 3, 2);
    RuntimePaths paths;
    paths.images_folder = folders.images;
    paths.output_folder = folders.output;
    paths.merged_map_path = folders.output + "Velunor.png";
    RecordingUi ui;
    test::write_file(folders.output + "Velunor.png", "earlier map");
    merge_run_tiles(2, 1, Direction::DownRight, paths, ui, folders.texts.catalogue());
    EXPECT_EQ(paths.merged_map_path, folders.output + "Velunor1.png");
    EXPECT_EQ(read_png(paths.merged_map_path).height(), 4);
}

TEST(TileMerge, TilesWithABandLieAtTheirMeasuredPlacesEachMapPixelOnce) {
    // 2 rows x 3 columns of 120 x 90 tiles that share a band of 20 pixels, where drags put them a
    // few pixels off the plain grid, as real maps do.
    constexpr int kW = 120;
    constexpr int kH = 90;
    constexpr int kBand = 20;
    const Bitmap picture = test::map_pattern(600, 400);
    struct Case {
        Direction direction;
        int threads;
    };
    for (const Case c : {Case{Direction::UpLeft, 1}, Case{Direction::DownRight, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        MergeFolders folders;
        TilePositions positions{c.direction, kBand, {}};
        // Where each tile's top-left corner lies on the picture.
        std::map<std::pair<int, int>, MapPoint> on_picture;
        const MapPoint start{300, 200};
        for (int column = 1; column <= 3; ++column) {
            for (int row = 1; row <= 2; ++row) {
                MapPoint at = grid_position(c.direction, kBand, column, row, kW, kH);
                at.x += (column - 1) * 3 - (row - 1);  // drags that fell short or went astray
                at.y += (row - 1) * -4 + (column == 2 ? 1 : 0);
                positions.at[{column, row}] = at;
                const MapPoint corner{start.x + at.x, start.y + at.y};
                on_picture[{column, row}] = corner;
                Bitmap tile(kW, kH);
                draw_bitmap(tile, picture, -corner.x, -corner.y);
                write_tile(folders.images + tile_file_name(column, row), tile);
            }
        }
        write_tile_positions(folders.images, positions);
        MergeRequest request = folders.request(2, 3, c.direction);
        request.threads = c.threads;
        std::string path = folders.output + "Velunor.png";
        RecordingUi ui;
        merge_tiles(request, path, ui, folders.texts.catalogue());
        int left = picture.width();
        int top = picture.height();
        int right = 0;
        int bottom = 0;
        for (const auto& [tile, corner] : on_picture) {
            left = std::min(left, corner.x);
            top = std::min(top, corner.y);
            right = std::max(right, corner.x + kW);
            bottom = std::max(bottom, corner.y + kH);
        }
        // Where no tile reaches (the corners the crooked drags leave), the map is white.
        Bitmap expected(right - left, bottom - top);
        for (const auto& [tile, corner] : on_picture) {
            Bitmap part(kW, kH);
            draw_bitmap(part, picture, -corner.x, -corner.y);
            draw_bitmap(expected, part, corner.x - left, corner.y - top);
        }
        EXPECT_TRUE(same_pixels(read_png(path), expected));
    }
}

TEST(TileMerge, BandOfTheFileGivesTheGridPlaceOfATileItDoesNotList) {
    MergeFolders folders;
    test::write_tile_grid(folders.images, 1, 2, 50, 40);
    TilePositions positions{Direction::DownRight, 10, {}};
    positions.at[{1, 1}] = {0, 0};
    write_tile_positions(folders.images, positions);
    std::string path = folders.output + "Velunor.png";
    RecordingUi ui;
    merge_tiles(folders.request(1, 2, Direction::DownRight), path, ui, folders.texts.catalogue());
    const Bitmap merged = read_png(path);
    EXPECT_EQ(merged.width(), 90);
    EXPECT_EQ(merged.height(), 40);
    // col-2_row1 begins 40 px in, over the last 10 columns of col-1_row1.
    EXPECT_EQ(merged.pixel(40, 0), Rgb{});
    EXPECT_EQ(merged.pixel(39, 0),
              test::patterned_tile(50, 40, test::tile_colour(1, 1)).pixel(39, 0));
}

TEST(TileMerge, DamagedPositionsFileNamesItsLineAndWritesNoMap) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"", "1"},
        {"loxera-tile-positions 2\ndirection 0\nband 8\n", "1"},
        {"loxera-tile-positions 1\ndirection 3\nband 8\n", "2"},
        {"loxera-tile-positions 1\ndirection 1\nband -1\n", "3"},
        {"loxera-tile-positions 1\ndirection 1\nband 8\ncol-1_row1.png 0\n", "4"},
        {"loxera-tile-positions 1\ndirection 1\nband 8\ncol-1_row1.png 0 0\nrow 1 2\n", "5"},
        {"loxera-tile-positions 1\ndirection 1\nband 8\ncol-01_row1.png 0 0\n", "4"},
        {"loxera-tile-positions 1\ndirection 1\nband 8\ncol-1_row1.png 0 0 7\n", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MergeFolders folders;
        test::write_tile_grid(folders.images, 1, 1, 5, 5);
        test::write_file(folders.images + kTilePositionsName, c.text);
        std::string path = folders.output + "Velunor.png";
        RecordingUi ui;
        try {
            merge_tiles(folders.request(1, 1, Direction::DownRight), path, ui,
                        folders.texts.catalogue());
            ADD_FAILURE() << "a damaged positions file was merged";
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), msg::kDamagedTilePositions);
            EXPECT_EQ(error.values(),
                      (std::vector<std::string>{folders.images + kTilePositionsName, c.line}));
        }
        EXPECT_TRUE(folders.output_files().empty());
    }
}

}  // namespace
}  // namespace loxera
