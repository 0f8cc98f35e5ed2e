#include "tiles/tile_files.h"

#include "base/paths.h"
#include "image/png.h"

namespace loxera {

Direction direction_of_index(int item_index) {
    return item_index == 1 ? Direction::DownRight : Direction::UpLeft;
}

int tile_row(int column, int visit, int rows) {
    return column % 2 == 1 ? visit : rows - visit + 1;
}

std::string tile_file_name(int column, int row) {
    return "col-" + std::to_string(column) + "_row" + std::to_string(row) + ".png";
}

std::string with_png_extension(const std::string& path) {
    const std::size_t name_start = path.find_last_of(std::string("/") + kPathSeparator) + 1;
    const std::size_t dot = path.rfind('.');
    const bool has_extension = dot != std::string::npos && dot >= name_start;
    return (has_extension ? path.substr(0, dot) : path) + ".png";
}

void write_tile(const std::string& path, const Bitmap& bitmap) {
    write_png(with_png_extension(path), bitmap, tile_png_options());
}

}  // namespace loxera
