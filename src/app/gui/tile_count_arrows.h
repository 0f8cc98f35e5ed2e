#pragma once

#include <QPixmap>

namespace loxera {

// The 135 x 90 picture beside the tile counts: two black arrows on white that start from the
// corner where a run starts, along the way the rows and the columns go. Direction 0 ("nahoru a
// doleva"): from the bottom right, up and left; direction 1 ("dolů a doprava"): from the top
// left, down and right.
QPixmap draw_tile_count_arrows(int direction);

}  // namespace loxera
