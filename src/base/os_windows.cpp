#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cerrno>
#include <cstdlib>

#include "base/os.h"

namespace loxera::os {

namespace {

// The errno value closest to a Windows error code, for the messages' reasons.
int errno_of(DWORD code) {
    switch (code) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
            return EINVAL;
        default:
            return EIO;
    }
}

int rename_file(const std::filesystem::path& from, const std::filesystem::path& to, DWORD flags) {
    return MoveFileExW(from.c_str(), to.c_str(), flags | MOVEFILE_WRITE_THROUGH) != 0
               ? 0
               : errno_of(GetLastError());
}

}  // namespace

std::filesystem::path path_of(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

int create_new_file(const std::filesystem::path& path, int& error) {
    const int file = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    error = file < 0 ? errno : 0;
    return file;
}

long write_some(int file, const char* data, std::size_t size, int& error) {
    // _write takes an unsigned int count.
    const unsigned part = size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size);
    const int written = _write(file, data, part);
    error = written < 0 ? errno : 0;
    return written;
}

int flush_to_disk(int file) {
    return _commit(file) == 0 ? 0 : errno;
}

int close_file(int file) {
    return _close(file) == 0 ? 0 : errno;
}

int flush_file_to_disk(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return errno_of(GetLastError());
    }
    const int error = FlushFileBuffers(file) != 0 ? 0 : errno_of(GetLastError());
    CloseHandle(file);
    return error;
}

void remove_file(const std::filesystem::path& path) {
    DeleteFileW(path.c_str());
}

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    return rename_file(from, to, MOVEFILE_REPLACE_EXISTING);
}

int move_without_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return rename_file(from, to, 0);
}

int sync_folder(const std::filesystem::path&) {
    return 0;
}

std::filesystem::path executable_path() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
}

long current_process_id() {
    return static_cast<long>(GetCurrentProcessId());
}

bool process_alive(long pid) {
    if (pid <= 0) {
        return false;
    }
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // Another user's process may not be opened, but it is there.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exit_code = 0;
    const bool running =
        GetExitCodeProcess(process, &exit_code) != 0 && exit_code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

std::filesystem::path system_temporary_folder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length == 0 || length > MAX_PATH ? std::filesystem::path(L"C:\\Windows\\Temp")
                                            : std::filesystem::path(folder);
}

std::string environment(const char* name) {
    const std::filesystem::path wide_name = path_of(name);
    const wchar_t* value = _wgetenv(wide_name.c_str());
    return value == nullptr ? std::string() : utf8_of(std::filesystem::path(value));
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(utf8_of(std::filesystem::path(wide[i])));
    }
    LocalFree(wide);
    return arguments;
}

void use_utf8_console() {
    SetConsoleOutputCP(CP_UTF8);
}

void leave_own_console() {
    DWORD processes[2] = {};
    if (GetConsoleProcessList(processes, 2) == 1) {
        FreeConsole();
    }
}

void log_line(const std::string& line) {
    const HANDLE source = RegisterEventSourceW(nullptr, L"Loxera");
    if (source == nullptr) {
        return;
    }
    const std::wstring text = path_of("loxera: " + line).wstring();
    const wchar_t* strings[] = {text.c_str()};
    ReportEventW(source, EVENTLOG_WARNING_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
    DeregisterEventSource(source);
}

}  // namespace loxera::os
