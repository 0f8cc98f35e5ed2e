#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace loxera {

// The language choice of the main window: index, catalogue code and the locale whose window
// texts the language modules carry.
struct Language {
    int index;
    const char* code;          // key in jazyk.ini
    int locale_id;             // Windows locale id of its language module
    const char* abbreviation;  // abbreviated language name of that locale
    // Language of Qt's own translation file (qtbase_cs.qm) for the texts Qt draws itself, such as
    // the Yes / No / Cancel buttons; empty for English, which Qt carries built in.
    const char* qt_language;
};

// CZ (1029, CSY, cs), EN (2057, ENG), FR (1036, FRA, fr); nothing for an index outside 0..2.
const Language* language_by_index(int index);
const Language* language_by_locale(int locale_id);

// The files to try, in order, for the language module of a locale: the executable's path with
// the extension of its file name replaced by the three-letter abbreviation (appended when the
// file name has none, as on Linux), then by its first two letters.
//   "/opt/loxera/loxera", 2057 -> "/opt/loxera/loxera.ENG", "/opt/loxera/loxera.EN"
// Empty for an unknown locale or an empty path.
std::vector<std::string> language_module_paths(std::string_view executable_path, int locale_id);

}  // namespace loxera
