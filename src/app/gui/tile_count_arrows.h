#pragma once

#include <QPixmap>

#include "tiles/tile_files.h"

namespace loxera {

// The 135 x 90 picture beside the tile counts: two black arrows on white that start from the
// corner where a run starts, along the way the rows and the columns go. UpLeft ("nahoru a
// doleva"): from the bottom right, up and left; DownRight ("dolů a doprava"): from the top left,
// down and right.
QPixmap draw_tile_count_arrows(Direction direction);

}  // namespace loxera
