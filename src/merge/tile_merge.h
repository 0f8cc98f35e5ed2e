#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/cancellation.h"
#include "base/message_catalogue.h"
#include "base/paths.h"
#include "base/user_interface.h"
#include "base/worker_pool.h"
#include "image/bitmap.h"
#include "image/image_error.h"
#include "tiles/tile_files.h"

namespace loxera {

class ParallelPngWriter;

struct MergeRequest {
    int rows = 0;               // N, at least 1
    int columns = 0;            // M, at least 1
    std::string images_folder;  // holds the tiles; ends with the separator
    std::string output_folder;  // ends with the separator
    Direction direction = Direction::UpLeft;
    // The largest pixel buffer the merge may allocate: the whole canvas, or one band of it when
    // every tile has the size of the first.
    ImageLimits limits;
    // Worker threads that decode the tiles and compress the merged map; the file is the same for
    // any number.
    int threads = default_worker_count();
    // Polled before each tile (each canvas row where tiles lie at measured places); none = the
    // merge cannot be cancelled.
    const CancelToken* cancel = nullptr;
};

// The merged map would be too large to make, or making it ran out of memory: msg::kMapTooLarge,
// %1 x %2 its size in pixels.
class MapTooLarge : public UserError {
public:
    MapTooLarge(std::int64_t width, std::int64_t height);
};

// Composes the tiles of the images folder into the merged map and saves it as a 24-bit PNG.
//
// Tiles are set edge to edge on the grid of the first tile's size, unless the images folder holds
// the positions a capture with a band measured (polohy.txt): then every tile lies at its measured
// place, the map is as large as the tiles' outline, each map pixel comes from one tile (the later
// in drawing order where they overlap) and what no tile covers is white.
//
// `merged_map_path` is the program's merged map path. When a file of that name exists, the user is
// told (msg::kMergedMapExists) and the path is replaced by a free name drawn with the program's
// random generator; an existing file is never overwritten. The caller keeps the changed path for
// the rest of the run of the program. Afterwards the user is shown the path (msg::kMergedMapSaved)
// and asked whether to open it (msg::kOpenMergedMap).
//
// When the merged map would be too large to make, MapTooLarge is thrown (its size in pixels); no
// file is written. Running out of memory while the map is made throws the same. A missing or damaged tile, a folder or anything but an ordinary file in a tile's
// place, and a failed save throw an exception whose text names the file (the free name being
// written, for a save); no merged map is written then either. Whether every tile of the grid is
// there is known from one listing of the images folder before anything of the grid's size is set
// aside, so counts far beyond the tiles cost no more than the tiles there are. A cancelled merge
// (request.cancel) throws Cancelled: no file, no message, and `merged_map_path` unchanged.
void merge_tiles(const MergeRequest& request, std::string& merged_map_path, UserInterface& ui,
                 const MessageCatalogue& catalogue);

// Merges the tiles of the program's images folder into its output folder: merge_tiles with
// the run-time paths, keeping the chosen name in paths.merged_map_path.
void merge_run_tiles(int rows, int columns, Direction direction, RuntimePaths& paths,
                     UserInterface& ui, const MessageCatalogue& catalogue,
                     const CancelToken* cancel = nullptr);

// A tile and the canvas pixel where its top-left corner goes.
struct TilePlacement {
    int column = 0;  // c of col-<c>_row<g>.png
    int row = 0;     // g
    int x = 0;
    int y = 0;
};

// The tiles in the order the whole canvas is drawn: canvas columns from the left; within a column
// from the top when its number (from 1) is odd, from the bottom when even.
std::vector<TilePlacement> drawing_order(int rows, int columns, Direction direction, int tile_width,
                                         int tile_height);

// The whole canvas, tiles drawn in drawing_order onto white; a tile reaches as far as its own size.
// The canvas must fit `request.limits`. The merge uses this only when tile sizes differ.
Bitmap compose_whole_canvas(const MergeRequest& request, int tile_width, int tile_height,
                            UserInterface& ui);

// Composes the canvas one row of tiles at a time and writes each band's rows to `writer`. Every
// tile must have the given size. The tiles are decoded on the threads of `pool`, which the writer
// shares; only the band and a few tiles are held.
void compose_in_bands(const MergeRequest& request, int tile_width, int tile_height,
                      ParallelPngWriter& writer, WorkerPool& pool, UserInterface& ui);

}  // namespace loxera
