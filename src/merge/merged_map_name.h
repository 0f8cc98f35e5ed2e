#pragma once

#include <functional>
#include <string>

namespace loxera {

// The merged map path with a number worked into its file name: the folder part (up to and
// including the last separator), the file name up to its first dot without the digits it ends
// in, the number in decimal, then the file name's extension from its last dot. Dots in the folder
// part are left alone, and so are the digits of a name that is nothing but digits.
//   numbered_map_path("/out/Velunor.png", 1) == "/out/Velunor1.png"
//   numbered_map_path("/my.maps/Velunor1.png", 2) == "/my.maps/Velunor2.png"
std::string numbered_map_path(const std::string& path, int number);

// The first of numbered_map_path(path, 1), (path, 2), ... that `taken` does not claim; the
// next free name after Velunor.png or Velunor1.png is Velunor1.png or Velunor2.png, not a name
// that grows with every merge.
std::string next_free_map_path(const std::string& path,
                               const std::function<bool(const std::string&)>& taken);

}  // namespace loxera
