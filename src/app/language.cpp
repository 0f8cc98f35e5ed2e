#include "app/language.h"

#include <array>

#include "base/paths.h"

namespace loxera {

namespace {
constexpr std::array<Language, 3> kLanguages = {{
    {0, "CZ", 1029, "CSY", "cs"},
    {1, "EN", 2057, "ENG", ""},
    {2, "FR", 1036, "FRA", "fr"},
}};
}  // namespace

const Language* language_by_index(int index) {
    return index >= 0 && index < static_cast<int>(kLanguages.size()) ? &kLanguages[index] : nullptr;
}

const Language* language_by_locale(int locale_id) {
    for (const Language& language : kLanguages) {
        if (language.locale_id == locale_id) {
            return &language;
        }
    }
    return nullptr;
}

std::vector<std::string> language_module_paths(std::string_view executable_path, int locale_id) {
    const Language* language = language_by_locale(locale_id);
    if (language == nullptr || executable_path.empty()) {
        return {};
    }
    const auto name_start = executable_path.find_last_of(kPathSeparators);
    const auto dot = executable_path.find_last_of('.');
    const bool has_extension =
        dot != std::string_view::npos && (name_start == std::string_view::npos || dot > name_start);
    const std::string stem(has_extension ? executable_path.substr(0, dot) : executable_path);
    const std::string three(language->abbreviation);
    return {stem + "." + three, stem + "." + three.substr(0, 2)};
}

}  // namespace loxera
