#include "merge/merged_map_name.h"

#include "base/paths.h"

namespace loxera {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The name up to its first dot, less the number an earlier free name put at its end.
std::string unnumbered_stem(const std::string& name) {
    const std::string stem = name.substr(0, name.find('.'));
    std::size_t end = stem.size();
    while (end > 0 && is_digit(stem[end - 1])) {
        --end;
    }
    return end == 0 ? stem : stem.substr(0, end);
}

}  // namespace

std::string numbered_map_path(const std::string& path, int number) {
    const std::size_t name_start = path.find_last_of(kPathSeparators) + 1;
    const std::string folder = path.substr(0, name_start);
    const std::string name = path.substr(name_start);
    const std::size_t last_dot = name.rfind('.');
    const std::string extension = last_dot == std::string::npos ? "" : name.substr(last_dot);
    return folder + unnumbered_stem(name) + std::to_string(number) + extension;
}

std::string next_free_map_path(const std::string& path,
                               const std::function<bool(const std::string&)>& taken) {
    for (int number = 1;; ++number) {
        std::string candidate = numbered_map_path(path, number);
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

}  // namespace loxera
