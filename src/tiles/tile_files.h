#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "image/bitmap.h"

namespace loxera {

// Where the capture run started and which way it went: the "Směr" radio group, by item index.
// The capture walks the grid this way and the merge puts the tiles back the same way.
enum class Direction {
    UpLeft = 0,     // "nahoru a doleva": start bottom-right, rows upwards, columns to the left;
                    // col-1_row1 is the bottom-right tile
    DownRight = 1,  // "dolů a doprava": start top-left, rows downwards, columns to the right;
                    // col-1_row1 is the top-left tile
};

// The direction of the radio group's item index: 1 is DownRight, anything else UpLeft.
Direction direction_of_index(int item_index);

// The row index of the visit-th tile (1-based) of a column of the serpentine walk: the odd
// columns travel away from row 1, the even ones back towards it.
int tile_row(int column, int visit, int rows);

// The file name of the tile in column `column` and row `row` of a capture run, numbers in plain
// decimal: tile_file_name(12, 3) == "col-12_row3.png".
std::string tile_file_name(int column, int row);

// The capture log of a run, beside its tiles.
inline constexpr const char* kCaptureLogName = "protokol.txt";

// Whether a file of the images folder is one a capture run writes there: a tile (tile_file_name),
// the positions file (polohy.txt) or the capture log (protokol.txt). Clearing the folder deletes
// only these; whatever else the user keeps there stays.
bool written_by_capture_runs(std::string_view name);

// The ordinary files of the images folder that capture runs write (written_by_capture_runs); a
// missing folder has none.
std::vector<std::string> run_file_names(const std::string& images_folder);

// `path` with its extension replaced by ".png" (appended when the file name has none).
std::string with_png_extension(const std::string& path);

// Saves a tile: the bitmap as a 24-bit PNG under `path` with its extension replaced by ".png".
// Throws ImageError when the file cannot be written; an existing file of that name is replaced
// only once the new one is complete.
void write_tile(const std::string& path, const Bitmap& bitmap);

}  // namespace loxera
