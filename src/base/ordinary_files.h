#pragma once

#include <string>
#include <vector>

namespace loxera {

// The names of the ordinary files in the folder, in no particular order: hidden files (names
// starting with a dot), symbolic links and subfolders are not counted; a missing folder has none.
std::vector<std::string> ordinary_file_names(const std::string& folder);

// Deletes every ordinary file in the folder; hidden files (names starting with a dot), symbolic
// links and subfolders are left alone. Gives the names of the files that could not be deleted;
// a missing folder gives none.
std::vector<std::string> delete_ordinary_files(const std::string& folder);

}  // namespace loxera
