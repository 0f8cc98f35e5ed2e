#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/os.h"
#include "pdf/fonts/folder_catalogue.h"

namespace loxera::fonts {
namespace {

// The folders Windows installs fonts into: the system's (%WINDIR%\Fonts) and, since Windows 10
// 1809, the user's own (%LOCALAPPDATA%\Microsoft\Windows\Fonts).
std::vector<std::filesystem::path> font_folders() {
    std::vector<std::filesystem::path> folders;
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        folders.push_back(std::filesystem::path(std::wstring(windows, length)) / L"Fonts");
    }
    const std::string local = os::environment("LOCALAPPDATA");
    if (!local.empty()) {
        folders.push_back(os::path_of(local) / L"Microsoft" / L"Windows" / L"Fonts");
    }
    return folders;
}

}  // namespace

std::shared_ptr<const FontCatalogue> installed_fonts() {
    // Reading every face of the font folders takes a while, and FontSystem is made often: the
    // folders are read once a run. The catalogue does not change once read, so threads share it.
    static const std::shared_ptr<const FontCatalogue> catalogue =
        std::make_shared<FolderCatalogue>(font_folders());
    return catalogue;
}

}  // namespace loxera::fonts
