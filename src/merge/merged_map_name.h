#pragma once

#include <string>

namespace loxera {

// The merged map path with a number worked into its file name: the folder part (up to and
// including the last separator), the file name up to its first dot, the number in decimal, then
// the file name's extension from its last dot. Dots in the folder part are left alone.
//   numbered_map_path("/out/Velunor.png", 0) == "/out/Velunor0.png"
//   numbered_map_path("/my.maps/Velunor0.png", 31379) == "/my.maps/Velunor031379.png"
std::string numbered_map_path(const std::string& path, int number);

}  // namespace loxera
