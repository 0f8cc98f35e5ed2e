#include "merge/merged_map_name.h"

#include "base/paths.h"

namespace loxera {

std::string numbered_map_path(const std::string& path, int number) {
    const std::size_t name_start = path.find_last_of(std::string("/") + kPathSeparator) + 1;
    const std::string folder = path.substr(0, name_start);
    const std::string name = path.substr(name_start);
    const std::size_t last_dot = name.rfind('.');
    const std::string extension = last_dot == std::string::npos ? "" : name.substr(last_dot);
    return folder + name.substr(0, name.find('.')) + std::to_string(number) + extension;
}

}  // namespace loxera
