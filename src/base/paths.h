#pragma once

#include <string>
#include <string_view>

namespace loxera {

// Folder paths are kept as texts that end with the platform's separator, and file paths are made
// by appending a file name to them.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
// Every character that separates the parts of a path.
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kPathSeparators = "/";
#endif

// The folder with a separator appended unless it already ends with one (on Windows '/' counts as
// one too). An empty text stays empty.
std::string with_trailing_separator(std::string folder);

// The merged map's name in the output folder until the merge picks a free one.
inline constexpr const char* kMergedMapName = "Velunor.png";

// The folders and files the whole program works with while it runs.
struct RuntimePaths {
    std::string program_folder;   // folder of the executable
    std::string data_folder;      // per-user settings (nastaveni.ini, pdf.ini)
    std::string catalogue_path;   // jazyk.ini in the program folder
    std::string output_folder;    // chosen by the user, default the data folder
    std::string images_folder;    // the tiles of a capture run: output folder + "obrazky"
    std::string merged_map_path;  // output folder + "Velunor.png" until the merge picks another
};

// The folder of the running executable, ending with the separator.
std::string executable_folder();

// The Linux rule for the data folder: $XDG_DATA_HOME/Loxera/ when XDG_DATA_HOME is an absolute
// path, else $HOME/.local/share/Loxera/, else (no home) the program folder. Null or empty values
// count as unset.
std::string data_folder_for_linux(const char* xdg_data_home, const char* home,
                                  std::string_view program_folder);

// The Windows rule for the data folder: %APPDATA%\Loxera\ (the user's roaming application data),
// else (no APPDATA) the program folder.
std::string data_folder_for_windows(std::string_view app_data, std::string_view program_folder);

// The data folder of this platform for the running process.
std::string platform_data_folder(std::string_view program_folder);

}  // namespace loxera
