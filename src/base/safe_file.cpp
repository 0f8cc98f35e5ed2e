#include "base/safe_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/message_ids.h"
#include "base/scratch.h"

namespace loxera {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// The folder part of `file`, "." for a bare name.
std::filesystem::path folder_of(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Moves `from` to `to` unless `to` exists; false when it does. File systems without an atomic
// no-replace rename get a hard link instead, which fails the same way on an existing name.
bool move_without_replace(const std::filesystem::path& from, const std::filesystem::path& to,
                          int& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
    }
    error = errno;
    return false;
}

// Creates a new scratch file beside `target` (".loxera-<name>-<pid>-<n>", see scratch.h), open for
// writing; gives its descriptor and sets `temp` to its path. Throws FileWriteError naming the
// target.
int create_temporary_beside(const std::filesystem::path& target, std::filesystem::path& temp) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder_of(target) / scratch_name(target.filename().string());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        throw FileWriteError(target, errno);
    }
    return fd;
}

// Makes the rename of a file into its folder durable: only once the folder itself is on the disk.
// File systems that cannot flush a folder say EINVAL; the file is in place then all the same.
void sync_folder_of(const std::filesystem::path& name) {
    const int folder = ::open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(folder);
    if (!synced) {
        throw FileWriteError(name, error);
    }
}

}  // namespace

namespace {

// The write failure's message: whether a previous file of the name is kept is said only when
// there is one.
bool previous_file_kept(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
}

}  // namespace

FileWriteError::FileWriteError(const std::filesystem::path& file, int error_number)
    : UserError(previous_file_kept(file) ? msg::kFileWriteFailed : msg::kNewFileWriteFailed,
                "Cannot write the file " + file.string() + ": " + system_reason(error_number) +
                    (previous_file_kept(file) ? ". A previous file of that name is kept unchanged."
                                              : "."),
                {file.string()}),
      file_(file),
      reason_(system_reason(error_number)) {
    add_system_reason(error_number);
}

SafeFile::SafeFile(std::filesystem::path target)
    : target_(std::move(target)), fd_(create_temporary_beside(target_, temp_)) {
    buffer_.reserve(kBufferSize);
}

SafeFile::~SafeFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_) {
        ::unlink(temp_.c_str());
    }
}

void SafeFile::write(const void* bytes, std::size_t size) {
    const char* data = static_cast<const char*>(bytes);
    if (buffer_.size() + size > kBufferSize) {
        flush_buffer();
    }
    if (size < kBufferSize) {
        buffer_.insert(buffer_.end(), data, data + size);
    } else {
        write_all(data, size);
    }
}

void SafeFile::flush_buffer() {
    write_all(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void SafeFile::write_all(const char* data, std::size_t size) {
    if (fd_ < 0) {
        throw std::logic_error("SafeFile: writing after the commit");
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw FileWriteError(target_, n < 0 ? errno : ENOSPC);
        }
        done += static_cast<std::size_t>(n);
    }
}

void SafeFile::sync_and_close() {
    if (fd_ < 0) {
        return;
    }
    flush_buffer();
    const int fd = fd_;
    fd_ = -1;
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileWriteError(target_, error);
    }
    if (::close(fd) != 0) {
        throw FileWriteError(target_, errno);
    }
}

void SafeFile::finished(const std::filesystem::path& name) {
    committed_ = true;
    sync_folder_of(name);
}

void SafeFile::commit() {
    sync_and_close();
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        throw FileWriteError(target_, errno);
    }
    finished(target_);
}

bool SafeFile::commit_new(const std::filesystem::path& name) {
    sync_and_close();
    int error = 0;
    if (move_without_replace(temp_, name, error)) {
        finished(name);
        return true;
    }
    if (error == EEXIST) {
        return false;
    }
    throw FileWriteError(name, error);
}

SafeFileAtPath::SafeFileAtPath(std::filesystem::path target) : target_(std::move(target)) {
    ::close(create_temporary_beside(target_, temp_));
}

SafeFileAtPath::~SafeFileAtPath() {
    if (!committed_) {
        ::unlink(temp_.c_str());
    }
}

bool SafeFileAtPath::commit_new(const std::filesystem::path& name) {
    const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw FileWriteError(target_, errno);
    }
    const bool synced = ::fsync(fd) == 0;
    const int sync_error = errno;
    ::close(fd);
    if (!synced) {
        throw FileWriteError(target_, sync_error);
    }
    int error = 0;
    if (move_without_replace(temp_, name, error)) {
        committed_ = true;
        sync_folder_of(name);
        return true;
    }
    if (error == EEXIST) {
        return false;
    }
    throw FileWriteError(name, error);
}

void write_file_safely(const std::filesystem::path& target, std::string_view bytes) {
    SafeFile file(target);
    file.write(bytes.data(), bytes.size());
    file.commit();
}

}  // namespace loxera
