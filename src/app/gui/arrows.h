#pragma once

#include <QPixmap>

namespace loxera {

// The 135 x 90 picture beside the tile counts: two black arrows on white that start from a common
// corner at the bottom right, one pointing up and one pointing left.
QPixmap draw_tile_count_arrows();

}  // namespace loxera
