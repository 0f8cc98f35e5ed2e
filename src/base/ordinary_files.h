#pragma once

#include <string>
#include <vector>

namespace loxera {

// The names of the ordinary files in the folder, in no particular order: hidden files (names
// starting with a dot), symbolic links and subfolders are not counted; a missing folder has none.
std::vector<std::string> ordinary_file_names(const std::string& folder);

// Deletes the named files of the folder. Gives the names of those that could not be deleted (a
// name that is gone already counts as deleted).
std::vector<std::string> delete_files(const std::string& folder,
                                      const std::vector<std::string>& names);

}  // namespace loxera
