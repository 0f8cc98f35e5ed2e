#include <windows.h>

#include "capture/os_description.h"
#include "capture/os_info.h"

namespace loxera::capture {

namespace {

std::string utf8_of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size - 1));
    return utf8;
}

bool key_exists(const wchar_t* key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

// The version as GetVersionEx reports it to this program (without a compatibility manifest for
// later systems, Windows 8 and later report 6.2).
OsVersion reported_version() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bool known = GetVersionExW(&info) != 0;
#pragma GCC diagnostic pop
    OsVersion version;
    if (!known) {
        return version;
    }
    version.platform = info.dwPlatformId == VER_PLATFORM_WIN32_NT ? OsVersion::Platform::WindowsNt
                       : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS
                           ? OsVersion::Platform::Windows9x
                           : OsVersion::Platform::Other;
    version.major = static_cast<int>(info.dwMajorVersion);
    version.minor = static_cast<int>(info.dwMinorVersion);
    version.build = info.dwBuildNumber;
    version.service_pack = utf8_of(info.szCSDVersion);
    version.has_q246009_hotfix =
        key_exists(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009");
    return version;
}

}  // namespace

std::string this_os_line() {
    return os_description_line(TOSInfo(reported_version()));
}

}  // namespace loxera::capture
