#pragma once

#include <string>

#include "base/ini_file.h"

namespace loxera {

// nastaveni.ini in the data folder: the language index and the output folder.
class UserSettings {
public:
    explicit UserSettings(const std::string& data_folder);

    static constexpr const char* kFileName = "nastaveni.ini";

    // 0 Czech, 1 English, 2 French; a missing or non-integer value reads as 0.
    int language_index() const;
    void set_language_index(int index);

    // The stored output folder as the user saw it; the data folder when missing or empty.
    std::string output_folder(const std::string& data_folder) const;
    void set_output_folder(const std::string& folder);

private:
    IniFile file_;
};

}  // namespace loxera
