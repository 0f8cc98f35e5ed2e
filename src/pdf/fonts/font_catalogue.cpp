#include "pdf/fonts/font_catalogue.h"

#include <algorithm>

namespace loxera::fonts {
namespace {

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares as strcasecmp does in the C locale: byte values, ASCII letters folded to lower case.
int compare_ignoring_case(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lower_ascii(a[i]));
        const auto y = static_cast<unsigned char>(lower_ascii(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

void sort_family_list(std::vector<std::string>& families) {
    std::erase_if(families,
                  [](const std::string& name) { return name.empty() || name.front() == '@'; });
    std::sort(families.begin(), families.end(), [](const std::string& a, const std::string& b) {
        const int order = compare_ignoring_case(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    families.erase(std::unique(families.begin(), families.end()), families.end());
}

bool same_family_name(std::string_view a, std::string_view b) {
    return compare_ignoring_case(a, b) == 0;
}

}  // namespace loxera::fonts
