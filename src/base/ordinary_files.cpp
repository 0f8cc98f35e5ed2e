#include "base/ordinary_files.h"
#include "base/os.h"

#include <filesystem>

namespace loxera {

std::vector<std::string> ordinary_file_names(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(os::path_of(folder), error);
    if (error) {
        return names;
    }
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.' || entry.is_symlink(error) ||
            !entry.is_regular_file(error)) {
            continue;
        }
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> delete_files(const std::string& folder,
                                      const std::vector<std::string>& names) {
    std::vector<std::string> failed;
    for (const std::string& name : names) {
        std::error_code error;
        std::filesystem::remove(os::path_of(folder) / os::path_of(name), error);
        if (error) {
            failed.push_back(name);
        }
    }
    return failed;
}

}  // namespace loxera
