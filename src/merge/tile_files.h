#pragma once

#include <string>

#include "image/bitmap.h"

namespace loxera {

// The file name of the tile in column `column` and row `row` of a capture run, numbers in plain
// decimal: tile_file_name(12, 3) == "col-12_row3.png".
std::string tile_file_name(int column, int row);

// `path` with its extension replaced by ".png" (appended when the file name has none).
std::string with_png_extension(const std::string& path);

// Saves a tile: the bitmap as a 24-bit PNG under `path` with its extension replaced by ".png".
// Throws ImageError when the file cannot be written; an existing file of that name is replaced
// only once the new one is complete.
void uloz_to(const std::string& path, const Bitmap& bitmap);

}  // namespace loxera
