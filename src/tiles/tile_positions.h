#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "tiles/tile_files.h"

namespace loxera {

// Where the tiles of a run lie on the map, as the capture measured them: the file polohy.txt
// beside the tiles. Written only by runs whose tiles overlap by a band; the merge then puts every
// tile at its measured place instead of on the plain grid.
//
//   loxera-tile-positions 1
//   direction 0
//   band 64
//   col-1_row1.png 0 0
//   col-1_row2.png 0 -236
//
// A position is the tile's top-left corner in map pixels, x to the right and y downwards, with
// col-1_row1 at (0, 0).
inline constexpr const char* kTilePositionsName = "polohy.txt";

struct MapPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct TilePositions {
    Direction direction = Direction::UpLeft;
    int band = 0;                                 // pixels two neighbouring tiles share
    std::map<std::pair<int, int>, MapPoint> at;  // (column, row) -> top-left corner

    // Where the tile lies: as measured, or, for a tile the file does not list, where the drags
    // should have put it beside col-1_row1.
    MapPoint position(int column, int row, int tile_width, int tile_height) const;
};

// Where the plain grid of tiles that share `band` pixels puts the tile, relative to col-1_row1.
MapPoint grid_position(Direction direction, int band, int column, int row, int tile_width,
                       int tile_height);

std::string tile_positions_text(const TilePositions& positions);

// Writes the file into the images folder (ends with the separator), replacing it whole.
void write_tile_positions(const std::string& images_folder, const TilePositions& positions);

// The file of the images folder; nothing when there is none. Throws UserError naming the file
// when it is damaged or of a newer version.
std::optional<TilePositions> read_tile_positions(const std::string& images_folder);

}  // namespace loxera
