#include "tiles/tile_positions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/safe_file.h"
#include "base/user_error.h"

namespace loxera {

namespace {

constexpr const char* kMagic = "loxera-tile-positions";
constexpr int kVersion = 1;

[[noreturn]] void damaged(const std::string& file, int line) {
    const std::string number = std::to_string(line);
    throw UserError(msg::kDamagedTilePositions,
                    "The tile positions file " + file + " is damaged at line " + number +
                        ". Delete it to merge the tiles on the plain grid.",
                    {file, number});
}

// "col-<c>_row<g>.png" back into its numbers.
std::optional<std::pair<int, int>> tile_of_name(const std::string& name) {
    int column = 0;
    int row = 0;
    char rest = 0;
    if (std::sscanf(name.c_str(), "col-%d_row%d.pn%c", &column, &row, &rest) != 3 ||
        column < 1 || row < 1 || tile_file_name(column, row) != name) {
        return std::nullopt;
    }
    return std::pair{column, row};
}

}  // namespace

MapPoint grid_position(Direction direction, int band, int column, int row, int tile_width,
                       int tile_height) {
    // Each step to the next column or row moves by the tile less the band, leftwards and upwards
    // from the bottom-right start, or rightwards and downwards from the top-left one.
    const int sign = direction == Direction::UpLeft ? -1 : 1;
    return {sign * (column - 1) * (tile_width - band), sign * (row - 1) * (tile_height - band)};
}

MapPoint TilePositions::position(int column, int row, int tile_width, int tile_height) const {
    const auto found = at.find({column, row});
    return found != at.end() ? found->second
                             : grid_position(direction, band, column, row, tile_width, tile_height);
}

std::string tile_positions_text(const TilePositions& positions) {
    std::ostringstream text;
    text << kMagic << ' ' << kVersion << '\n'
         << "direction " << static_cast<int>(positions.direction) << '\n'
         << "band " << positions.band << '\n';
    for (const auto& [tile, point] : positions.at) {
        text << tile_file_name(tile.first, tile.second) << ' ' << point.x << ' ' << point.y
             << '\n';
    }
    return text.str();
}

void write_tile_positions(const std::string& images_folder, const TilePositions& positions) {
    write_file_safely(os::path_of(images_folder + kTilePositionsName), tile_positions_text(positions));
}

std::optional<TilePositions> read_tile_positions(const std::string& images_folder) {
    const std::string file = images_folder + kTilePositionsName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(os::path_of(file), error)) {
        return std::nullopt;
    }
    std::ifstream in(os::path_of(file));
    TilePositions positions;
    std::string line;
    int number = 0;
    auto next_line = [&]() -> std::istringstream {
        if (!std::getline(in, line)) {
            damaged(file, number + 1);
        }
        ++number;
        return std::istringstream(line);
    };
    std::string word;
    int value = 0;
    if (!(next_line() >> word >> value) || word != kMagic || value != kVersion) {
        damaged(file, number);
    }
    if (!(next_line() >> word >> value) || word != "direction" || (value != 0 && value != 1)) {
        damaged(file, number);
    }
    positions.direction = static_cast<Direction>(value);
    if (!(next_line() >> word >> value) || word != "band" || value < 0) {
        damaged(file, number);
    }
    positions.band = value;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string name;
        MapPoint point;
        std::string extra;
        if (!(fields >> name >> point.x >> point.y) || fields >> extra) {
            damaged(file, number);
        }
        const auto tile = tile_of_name(name);
        if (!tile) {
            damaged(file, number);
        }
        positions.at[*tile] = point;
    }
    return positions;
}

}  // namespace loxera
