#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/os.h"

namespace loxera::os {

std::filesystem::path path_of(std::string_view utf8) {
    return std::filesystem::path(utf8);
}

std::string utf8_of(const std::filesystem::path& path) {
    return path.string();
}

int create_new_file(const std::filesystem::path& path, int& error) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = file < 0 ? errno : 0;
    return file;
}

long write_some(int file, const char* data, std::size_t size, int& error) {
    for (;;) {
        const ssize_t written = ::write(file, data, size);
        if (written >= 0 || errno != EINTR) {
            error = written < 0 ? errno : 0;
            return static_cast<long>(written);
        }
    }
}

int flush_to_disk(int file) {
    return ::fsync(file) == 0 ? 0 : errno;
}

int close_file(int file) {
    return ::close(file) == 0 ? 0 : errno;
}

int flush_file_to_disk(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return errno;
    }
    const int error = flush_to_disk(file);
    ::close(file);
    return error;
}

void remove_file(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int move_without_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // File systems without an atomic no-replace rename get a hard link instead, which fails the
    // same way on an existing name.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return 0;
        }
    }
    return errno;
}

int sync_folder(const std::filesystem::path& folder) {
    const int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) {
        return 0;
    }
    // File systems that cannot flush a folder say EINVAL; the file is in place all the same.
    const int error = flush_to_disk(file);
    ::close(file);
    return error == EINVAL ? 0 : error;
}

std::filesystem::path executable_path() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe;
}

long current_process_id() {
    return static_cast<long>(::getpid());
}

bool process_alive(long pid) {
    if (pid <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::filesystem::path system_temporary_folder() {
    const std::string set = environment("TMPDIR");
    return set.empty() ? std::filesystem::path("/tmp") : std::filesystem::path(set);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void use_utf8_console() {}

void leave_own_console() {}

void log_line(const std::string& line) {
    syslog(LOG_USER | LOG_WARNING, "loxera: %s", line.c_str());
}

}  // namespace loxera::os
