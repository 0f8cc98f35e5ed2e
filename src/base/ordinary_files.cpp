#include "base/ordinary_files.h"

#include <filesystem>

namespace loxera {

std::vector<std::string> delete_ordinary_files(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> failed;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        return failed;
    }
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.' || entry.is_symlink(error) ||
            !entry.is_regular_file(error)) {
            continue;
        }
        if (!fs::remove(entry.path(), error) || error) {
            failed.push_back(name);
        }
    }
    return failed;
}

}  // namespace loxera
