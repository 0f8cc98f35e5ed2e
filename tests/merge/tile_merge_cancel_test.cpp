// A merge cancelled part way, on each of its three ways of composing the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cancellation.h"
#include "image/png.h"
#include "tiles/tile_files.h"
#include "merge/tile_merge.h"
#include "tiles/tile_positions.h"
#include "merge_fixtures.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

enum class Composition { Bands, WholeCanvas, MeasuredPlaces };

TEST(TileMergeCancel, LeavesNoFileKeepsTheNameAndTellsNothing) {
    const struct {
        const char* name;
        Composition composition;
        long long cancel_at;  // of 6 tiles
    } cases[] = {
        {"bands, after the first tile", Composition::Bands, 1},
        {"bands, after the last tile", Composition::Bands, 6},
        {"whole canvas, half way", Composition::WholeCanvas, 3},
        {"measured places, after the first tile", Composition::MeasuredPlaces, 1},
        {"measured places, after the last tile", Composition::MeasuredPlaces, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir root;
        const std::string images = root.folder() + "obrazky/";
        const std::string output = root.folder() + "out/";
        std::filesystem::create_directories(images);
        std::filesystem::create_directories(output);
        test::write_tile_grid(images, 2, 3, 40, 30);
        if (c.composition == Composition::WholeCanvas) {
            // A tile of another size: the map is drawn whole instead of band by band.
            write_tile(images + tile_file_name(2, 1), Bitmap(50, 35));
        } else if (c.composition == Composition::MeasuredPlaces) {
            TilePositions positions{Direction::DownRight, 10, {}};
            positions.at[{1, 1}] = {0, 0};
            write_tile_positions(images, positions);
        }
        // An earlier map of the program's name: a finished merge would tell of it and pick
        // Velunor1.png; a cancelled one does neither.
        const std::string earlier = output + kMergedMapName;
        write_png(earlier, Bitmap(3, 2));
        const std::vector<std::string> before = test::names_in(output);

        MergeRequest request;
        request.rows = 2;
        request.columns = 3;
        request.images_folder = images;
        request.output_folder = output;
        request.direction = Direction::DownRight;
        request.threads = 2;
        CancelToken token;
        request.cancel = &token;
        // Cancel pressed when the merge reports that many tiles done.
        test::RecordingUi ui;
        ui.on_progress = [&](long long done, long long) {
            if (done == c.cancel_at) {
                token.cancel();
            }
        };
        const test::MergeCatalogue texts;
        std::string path = earlier;
        EXPECT_THROW(merge_tiles(request, path, ui, texts.catalogue()), Cancelled);
        EXPECT_EQ(path, earlier);
        EXPECT_EQ(test::names_in(output), before);
        EXPECT_EQ(read_png(earlier).width(), 3);
        EXPECT_TRUE(ui.informed.empty());
        EXPECT_TRUE(ui.asked.empty());
        EXPECT_TRUE(ui.opened.empty());
    }
}

// The same request without a token, or with one nobody cancels, merges as ever.
TEST(TileMergeCancel, AnUncancelledTokenChangesNothing) {
    const test::TempDir root;
    const std::string images = root.folder() + "obrazky/";
    std::filesystem::create_directories(images);
    test::write_tile_grid(images, 2, 3, 40, 30);
    RuntimePaths paths;
    paths.images_folder = images;
    paths.output_folder = root.folder();
    const CancelToken token;
    test::RecordingUi ui;
    const test::MergeCatalogue texts;
    merge_run_tiles(2, 3, Direction::DownRight, paths, ui, texts.catalogue(), &token);
    EXPECT_EQ(paths.merged_map_path, root.folder() + kMergedMapName);
    EXPECT_EQ(read_png(paths.merged_map_path).width(), 120);
    EXPECT_EQ(ui.asked.size(), 1u);  // saved; open it?
}

}  // namespace
}  // namespace loxera
