#include "tiles/tile_files.h"

#include <algorithm>

#include "base/ordinary_files.h"
#include "base/os.h"
#include "base/paths.h"
#include "image/png.h"
#include "tiles/tile_positions.h"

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

namespace {

// Plain decimal digits of a number from 1, as std::to_string writes it.
bool is_counting_number(std::string_view digits) {
    if (digits.empty() || digits.size() > 10 || digits.front() == '0') {
        return false;
    }
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_tile_file_name(std::string_view name) {
    constexpr std::string_view kColumn = "col-";
    constexpr std::string_view kRow = "_row";
    constexpr std::string_view kExtension = ".png";
    if (!name.starts_with(kColumn) || !name.ends_with(kExtension)) {
        return false;
    }
    name = name.substr(kColumn.size(), name.size() - kColumn.size() - kExtension.size());
    const std::size_t row = name.find(kRow);
    return row != std::string_view::npos && is_counting_number(name.substr(0, row)) &&
           is_counting_number(name.substr(row + kRow.size()));
}

}  // namespace

bool written_by_capture_runs(std::string_view name) {
    return is_tile_file_name(name) || name == kTilePositionsName || name == kCaptureLogName;
}

std::vector<std::string> run_file_names(const std::string& images_folder) {
    std::vector<std::string> names = ordinary_file_names(images_folder);
    std::erase_if(names, [](const std::string& name) { return !written_by_capture_runs(name); });
    return names;
}

std::string with_png_extension(const std::string& path) {
    const std::size_t name_start = path.find_last_of(std::string("/") + kPathSeparator) + 1;
    const std::size_t dot = path.rfind('.');
    const bool has_extension = dot != std::string::npos && dot >= name_start;
    return (has_extension ? path.substr(0, dot) : path) + ".png";
}

void write_tile(const std::string& path, const Bitmap& bitmap) {
    write_png(os::path_of(with_png_extension(path)), bitmap, tile_png_options());
}

}  // namespace loxera
