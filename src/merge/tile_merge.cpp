#include "merge/tile_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"
#include "image/parallel_png.h"
#include "image/png.h"
#include "merge/merged_map_name.h"
#include "tiles/tile_files.h"
#include "tiles/tile_positions.h"

namespace loxera {

namespace fs = std::filesystem;

namespace {

const char* const kLineBreak = "\r\n";

// The tile whose cell is canvas column kc and canvas row t, both counted from 1.
TilePlacement placement(int kc, int t, const MergeRequest& request, int tile_width,
                        int tile_height) {
    TilePlacement tile;
    if (request.direction == Direction::UpLeft) {
        tile.column = request.columns - kc + 1;
        tile.row = request.rows - t + 1;
    } else {
        tile.column = kc;
        tile.row = t;
    }
    tile.x = (kc - 1) * tile_width;
    tile.y = (t - 1) * tile_height;
    return tile;
}

fs::path tile_path(const MergeRequest& request, const TilePlacement& tile) {
    return os::path_of(request.images_folder + tile_file_name(tile.column, tile.row));
}

// Calls visit(tile) for the tiles in drawing_order() without setting the list aside: its length is
// the grid's, which may be far more than the tiles there are.
template <typename Visit>
void visit_drawing_order(const MergeRequest& request, int tile_width, int tile_height,
                         Visit&& visit) {
    for (int kc = 1; kc <= request.columns; ++kc) {
        for (int i = 1; i <= request.rows; ++i) {
            visit(placement(kc, tile_row(kc, i, request.rows), request, tile_width, tile_height));
        }
    }
}

// Every tile of the grid must be an ordinary file of the images folder. One listing of the folder
// tells, before the tiles' headers are read and before anything is set aside for the grid: each
// tile found is a file of the folder, so a grid far larger than the tiles there is refused after
// one look-up per file. A name the listing lacks is looked at once more on its own (a file system
// that ignores case, a tile that has just appeared); a folder that cannot be listed is left to the
// reading of the headers, whose opening names what is wrong.
void check_tiles_present(const MergeRequest& request) {
    std::unordered_set<std::string> files;
    std::error_code error;
    for (fs::directory_iterator entry(os::path_of(request.images_folder), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored)) {
            files.insert(entry->path().filename().string());
        }
    }
    if (error) {
        return;
    }
    visit_drawing_order(request, 0, 0, [&](const TilePlacement& tile) {
        const std::string name = tile_file_name(tile.column, tile.row);
        if (files.contains(name)) {
            return;
        }
        const std::string path = request.images_folder + name;
        // A folder or a pipe of the tile's name says what it is.
        check_ordinary_file(os::path_of(path));
        std::error_code ignored;
        if (fs::is_regular_file(os::path_of(path), ignored)) {
            return;
        }
        const std::string rows = std::to_string(request.rows);
        const std::string columns = std::to_string(request.columns);
        throw UserError(msg::kMissingTile,
                        "The tile " + path + " is missing. Merging " + rows + " rows and " +
                            columns +
                            " columns needs every tile of that grid in the images folder; check "
                            "the numbers of rows and columns.",
                        {path, rows, columns});
    });
}

std::int64_t canvas_width(const MergeRequest& request, int tile_width) {
    return std::int64_t{tile_width} * request.columns;
}

std::int64_t canvas_height(const MergeRequest& request, int tile_height) {
    return std::int64_t{tile_height} * request.rows;
}

// A PNG image's sides, like a Bitmap's, stay below 2^31.
bool sides_fit(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max();
    return width <= kMaxSide && height <= kMaxSide;
}

// Whether a buffer of `rows` canvas rows stays within the limit.
bool buffer_fits(std::int64_t width, std::int64_t rows, const ImageLimits& limits) {
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(rows) * 3 <=
           limits.max_pixel_bytes;
}

bool all_tiles_sized(const MergeRequest& request, int tile_width, int tile_height) {
    bool equal = true;
    // Every header is read, so a missing or damaged tile stops the merge before anything is
    // written.
    visit_drawing_order(request, tile_width, tile_height, [&](const TilePlacement& tile) {
        const PngHeader header = read_png_header(tile_path(request, tile));
        equal = equal && header.width == tile_width && header.height == tile_height;
    });
    return equal;
}

bool file_exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(os::path_of(path), ignored);
}

// Steps after composing: an empty path means the default name in the output folder; an existing
// file keeps its name and the map takes a free one (`renamed` says so). The empty path is settled
// first, so that an existing map of the default name is kept too. The file is written with the
// extension ".png", so that is the name checked for existence and the one kept.
std::string choose_map_path(std::string path, const MergeRequest& request, bool& renamed) {
    if (path.empty()) {
        path = request.output_folder + kMergedMapName;
    }
    renamed = file_exists(with_png_extension(path));
    if (renamed) {
        path = next_free_map_path(path, [](const std::string& candidate) {
            return file_exists(with_png_extension(candidate));
        });
    }
    return with_png_extension(path);
}

// Gives the finished map the chosen name, or, when a file of that name appeared since it was
// chosen, the next free name: an existing file is never replaced.
std::string save_under_free_name(ParallelPngWriter& writer, std::string path) {
    while (!writer.finish_new(os::path_of(path))) {
        path = with_png_extension(next_free_map_path(path, file_exists));
    }
    return path;
}

// One box for the end of a merge: the new name if an earlier map kept its own, where the map was
// saved, and whether to open it.
void report_saved(const std::string& path, bool renamed, UserInterface& ui,
                  const MessageCatalogue& catalogue) {
    std::string summary = renamed ? catalogue.text(msg::kMergedMapExists) + kLineBreak : "";
    summary += catalogue.text(msg::kMergedMapSaved) + kLineBreak + path + kLineBreak + kLineBreak +
               catalogue.text(msg::kOpenMergedMap);
    if (ui.ask(summary, UserInterface::Question::Warning)) {
        ui.open(path);
    }
}

void check_counts(const MergeRequest& request) {
    if (request.rows < 1 || request.columns < 1) {
        const std::string rows = std::to_string(request.rows);
        const std::string columns = std::to_string(request.columns);
        throw UserError(msg::kTileCountsRefused,
                        "Cannot merge " + rows + " x " + columns +
                            " tiles: the numbers of rows and columns must be at least 1.",
                        {rows, columns});
    }
}

}  // namespace

MapTooLarge::MapTooLarge(std::int64_t width, std::int64_t height)
    : UserError(msg::kMapTooLarge,
                "The merged map would have " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels, which is too many. No file was written.",
                {std::to_string(width), std::to_string(height)}) {}

std::vector<TilePlacement> drawing_order(int rows, int columns, Direction direction, int tile_width,
                                         int tile_height) {
    const MergeRequest request{rows, columns, {}, {}, direction, {}};
    std::vector<TilePlacement> order;
    order.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    visit_drawing_order(request, tile_width, tile_height,
                        [&](const TilePlacement& tile) { order.push_back(tile); });
    return order;
}

Bitmap compose_whole_canvas(const MergeRequest& request, int tile_width, int tile_height,
                            UserInterface& ui) {
    Bitmap canvas(static_cast<int>(canvas_width(request, tile_width)),
                  static_cast<int>(canvas_height(request, tile_height)));
    const long long total = static_cast<long long>(request.rows) * request.columns;
    long long done = 0;
    visit_drawing_order(request, tile_width, tile_height, [&](const TilePlacement& tile) {
        throw_if_cancelled(request.cancel);
        draw_bitmap(canvas, read_png(tile_path(request, tile), request.limits), tile.x, tile.y);
        ui.progress(++done, total);
        ui.process_events();
    });
    return canvas;
}

void compose_in_bands(const MergeRequest& request, int tile_width, int tile_height,
                      ParallelPngWriter& writer, WorkerPool& pool, UserInterface& ui) {
    Bitmap band(static_cast<int>(canvas_width(request, tile_width)), tile_height);
    const long long total = static_cast<long long>(request.rows) * request.columns;
    // Tiles are decoded on the workers a few ahead of the one drawn, and drawn in order; the
    // decoding runs on into the next band, so the workers have tiles to decode beside the blocks
    // of rows the band gives the writer.
    const std::size_t ahead = 2 * static_cast<std::size_t>(pool.worker_count());
    std::deque<std::future<Bitmap>> decoded;
    long long submitted = 0;
    long long done = 0;
    for (int t = 1; t <= request.rows; ++t) {
        // A tile that changed size since its header was read must not show the band above.
        std::memset(band.data(), 0xFF, band.row_bytes() * static_cast<std::size_t>(tile_height));
        for (int kc = 1; kc <= request.columns; ++kc) {
            throw_if_cancelled(request.cancel);
            for (; submitted < total && decoded.size() < ahead; ++submitted) {
                const int next_column = static_cast<int>(submitted % request.columns) + 1;
                const int next_row = static_cast<int>(submitted / request.columns) + 1;
                const fs::path path = tile_path(
                    request, placement(next_column, next_row, request, tile_width, tile_height));
                decoded.push_back(pool.submit(
                    [path, limits = request.limits] { return read_png(path, limits); }));
            }
            const TilePlacement tile = placement(kc, t, request, tile_width, tile_height);
            draw_bitmap(band, decoded.front().get(), tile.x, 0);
            decoded.pop_front();
            ui.progress(++done, total);
            ui.process_events();
        }
        for (int y = 0; y < tile_height; ++y) {
            writer.write_row(band.row(y));
        }
    }
}

namespace {

// A tile at its measured place on the canvas, and its size from its header.
struct PositionedTile {
    int column = 0;
    int row = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PositionedLayout {
    std::vector<PositionedTile> tiles;  // in drawing order
    std::int64_t width = 0;
    std::int64_t height = 0;
};

PositionedLayout positioned_layout(const MergeRequest& request, const TilePositions& positions,
                                   int tile_width, int tile_height) {
    PositionedLayout layout;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    // Every header is read, so a missing or damaged tile stops the merge before anything is
    // written; a tile of another size keeps its own.
    visit_drawing_order(request, tile_width, tile_height, [&](const TilePlacement& cell) {
        const PngHeader header = read_png_header(tile_path(request, cell));
        const MapPoint at = positions.position(cell.column, cell.row, tile_width, tile_height);
        PositionedTile tile{cell.column, cell.row, at.x, at.y, header.width, header.height};
        if (layout.tiles.empty()) {
            left = tile.x;
            top = tile.y;
            right = std::int64_t{tile.x} + tile.width;
            bottom = std::int64_t{tile.y} + tile.height;
        }
        left = std::min<std::int64_t>(left, tile.x);
        top = std::min<std::int64_t>(top, tile.y);
        right = std::max(right, std::int64_t{tile.x} + tile.width);
        bottom = std::max(bottom, std::int64_t{tile.y} + tile.height);
        layout.tiles.push_back(tile);
    });
    for (PositionedTile& tile : layout.tiles) {
        tile.x = static_cast<int>(tile.x - left);
        tile.y = static_cast<int>(tile.y - top);
    }
    layout.width = right - left;
    layout.height = bottom - top;
    return layout;
}

void compose_by_positions(const MergeRequest& request, const PositionedLayout& layout,
                          ParallelPngWriter& writer, WorkerPool& pool, UserInterface& ui) {
    // Tiles arrive as the rows reach their top edge and leave below their bottom edge, so only the
    // tiles that cross the current row are held, decoded on the workers a few ahead.
    std::vector<std::size_t> arrival(layout.tiles.size());
    for (std::size_t i = 0; i < arrival.size(); ++i) {
        arrival[i] = i;
    }
    std::stable_sort(arrival.begin(), arrival.end(), [&](std::size_t a, std::size_t b) {
        return layout.tiles[a].y < layout.tiles[b].y;
    });
    const std::size_t ahead = 2 * static_cast<std::size_t>(pool.worker_count());
    std::deque<std::future<Bitmap>> decoded;
    std::size_t submitted = 0;
    std::size_t arrived = 0;
    // Keyed by the drawing order: where tiles overlap, the later one is drawn over the earlier.
    std::map<std::size_t, Bitmap> crossing;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(layout.width) * 3);
    const long long total = static_cast<long long>(layout.tiles.size());
    auto decode_ahead = [&] {
        for (; submitted < arrival.size() && submitted < arrived + ahead; ++submitted) {
            const PositionedTile& tile = layout.tiles[arrival[submitted]];
            const fs::path path =
                os::path_of(request.images_folder + tile_file_name(tile.column, tile.row));
            decoded.push_back(
                pool.submit([path, limits = request.limits] { return read_png(path, limits); }));
        }
    };
    for (int y = 0; y < layout.height; ++y) {
        throw_if_cancelled(request.cancel);
        decode_ahead();
        while (arrived < arrival.size() && layout.tiles[arrival[arrived]].y <= y) {
            crossing.emplace(arrival[arrived], decoded.front().get());
            decoded.pop_front();
            ++arrived;
            decode_ahead();
            ui.progress(static_cast<long long>(arrived), total);
            ui.process_events();
        }
        std::memset(row.data(), 0xFF, row.size());
        for (auto it = crossing.begin(); it != crossing.end();) {
            const PositionedTile& tile = layout.tiles[it->first];
            const Bitmap& pixels = it->second;
            const int tile_row = y - tile.y;
            if (tile_row >= std::min(pixels.height(), tile.height)) {
                it = crossing.erase(it);
                continue;
            }
            // A tile that changed size since its header was read is cut to the header's size.
            const int width = std::min(pixels.width(), tile.width);
            std::memcpy(row.data() + static_cast<std::size_t>(tile.x) * 3, pixels.row(tile_row),
                        static_cast<std::size_t>(width) * 3);
            ++it;
        }
        writer.write_row(row.data());
    }
}

}  // namespace

void merge_tiles(const MergeRequest& request, std::string& merged_map_path, UserInterface& ui,
                 const MessageCatalogue& catalogue) {
    check_counts(request);
    const PngHeader first = read_png_header(os::path_of(request.images_folder + tile_file_name(1, 1)));
    const int w = first.width;
    const int h = first.height;
    // Tiles that overlap by a band lie where the capture measured them; others on the plain grid.
    const std::optional<TilePositions> measured = read_tile_positions(request.images_folder);
    // A grid larger than any image is too large whatever the tiles are.
    if (!measured && !sides_fit(canvas_width(request, w), canvas_height(request, h))) {
        throw MapTooLarge(canvas_width(request, w), canvas_height(request, h));
    }
    check_tiles_present(request);
    std::optional<PositionedLayout> layout;
    if (measured) {
        layout = positioned_layout(request, *measured, w, h);
    }
    const std::int64_t width = layout ? layout->width : canvas_width(request, w);
    const std::int64_t height = layout ? layout->height : canvas_height(request, h);
    if (!sides_fit(width, height)) {
        throw MapTooLarge(width, height);
    }
    const bool in_bands = layout || all_tiles_sized(request, w, h);
    if (!buffer_fits(width, in_bands ? h : height, request.limits)) {
        throw MapTooLarge(width, height);
    }

    std::string path;
    bool renamed = false;
    try {
        // The name is chosen first, so that a failed write names the file being written. The
        // rows go to a temporary file in its folder, which takes the name at the end: the next
        // free one if a file of that name has appeared meanwhile.
        const std::string chosen = choose_map_path(merged_map_path, request, renamed);
        WorkerPool pool(request.threads);
        ParallelPngWriter writer(os::path_of(chosen), static_cast<int>(width), static_cast<int>(height),
                                 map_png_options(), pool);
        ui.stage(catalogue.text(msg::kStageComposingMap));
        if (layout) {
            compose_by_positions(request, *layout, writer, pool, ui);
        } else if (in_bands) {
            compose_in_bands(request, w, h, writer, pool, ui);
        } else {
            const Bitmap canvas = compose_whole_canvas(request, w, h, ui);
            for (int y = 0; y < canvas.height(); ++y) {
                writer.write_row(canvas.row(y));
            }
        }
        throw_if_cancelled(request.cancel);
        path = save_under_free_name(writer, chosen);
        renamed = renamed || path != chosen;
    } catch (const std::bad_alloc&) {
        throw MapTooLarge(width, height);
    }
    merged_map_path = path;
    report_saved(path, renamed, ui, catalogue);
}

void merge_run_tiles(int rows, int columns, Direction direction, RuntimePaths& paths,
                     UserInterface& ui, const MessageCatalogue& catalogue,
                     const CancelToken* cancel) {
    MergeRequest request;
    request.rows = rows;
    request.columns = columns;
    request.images_folder = paths.images_folder;
    request.output_folder = paths.output_folder;
    request.direction = direction;
    request.cancel = cancel;
    merge_tiles(request, paths.merged_map_path, ui, catalogue);
}

}  // namespace loxera
