#include "base/paths.h"

#include <cstdlib>
#include <filesystem>

namespace loxera {

std::string with_trailing_separator(std::string folder) {
    if (!folder.empty() && folder.back() != kPathSeparator) {
        folder += kPathSeparator;
    }
    return folder;
}

std::string executable_folder() {
    std::error_code error;
#ifdef _WIN32
    const std::filesystem::path exe;  // the Windows layer takes the module file name
#else
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
#endif
    if (error || exe.empty()) {
        return with_trailing_separator(std::filesystem::current_path(error).string());
    }
    return with_trailing_separator(exe.parent_path().string());
}

std::string data_folder_for_linux(const char* xdg_data_home, const char* home,
                                  std::string_view program_folder) {
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
        return with_trailing_separator(xdg_data_home) + "Loxera/";
    }
    if (home != nullptr && home[0] != '\0') {
        return with_trailing_separator(home) + ".local/share/Loxera/";
    }
    return std::string(program_folder);
}

std::string platform_data_folder(std::string_view program_folder) {
    return data_folder_for_linux(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), program_folder);
}

}  // namespace loxera
