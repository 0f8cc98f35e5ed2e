#include "base/paths.h"

#include <filesystem>

#include "base/os.h"

namespace loxera {

std::string with_trailing_separator(std::string folder) {
    // Windows takes '/' as a separator too.
    const bool ends_with_one =
        !folder.empty() && (folder.back() == kPathSeparator || folder.back() == '/');
    if (!folder.empty() && !ends_with_one) {
        folder += kPathSeparator;
    }
    return folder;
}

namespace {

// A Linux folder with '/' appended unless it ends with one.
std::string linux_folder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

std::string executable_folder() {
    const std::filesystem::path exe = os::executable_path();
    if (exe.empty()) {
        std::error_code error;
        return with_trailing_separator(os::utf8_of(std::filesystem::current_path(error)));
    }
    return with_trailing_separator(os::utf8_of(exe.parent_path()));
}

std::string data_folder_for_linux(const char* xdg_data_home, const char* home,
                                  std::string_view program_folder) {
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
        return linux_folder(xdg_data_home) + "Loxera/";
    }
    if (home != nullptr && home[0] != '\0') {
        return linux_folder(home) + ".local/share/Loxera/";
    }
    return std::string(program_folder);
}

std::string data_folder_for_windows(std::string_view app_data, std::string_view program_folder) {
    if (app_data.empty()) {
        return std::string(program_folder);
    }
    std::string folder(app_data);
    if (folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder + "Loxera\\";
}

std::string platform_data_folder(std::string_view program_folder) {
#ifdef _WIN32
    return data_folder_for_windows(os::environment("APPDATA"), program_folder);
#else
    const std::string xdg_data_home = os::environment("XDG_DATA_HOME");
    const std::string home = os::environment("HOME");
    return data_folder_for_linux(xdg_data_home.empty() ? nullptr : xdg_data_home.c_str(),
                                 home.empty() ? nullptr : home.c_str(), program_folder);
#endif
}

}  // namespace loxera
