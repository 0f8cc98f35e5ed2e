#include "base/safe_file.h"

#include <cerrno>
#include <cstring>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/scratch.h"

namespace loxera {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// The folder part of `file`, "." for a bare name.
std::filesystem::path folder_of(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Creates a new scratch file beside `target` (".loxera-<name>-<pid>-<n>", see scratch.h), open for
// writing; gives its descriptor and sets `temp` to its path. Throws FileWriteError naming the
// target.
int create_temporary_beside(const std::filesystem::path& target, std::filesystem::path& temp) {
    int fd = -1;
    int error = 0;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder_of(target) / os::path_of(scratch_name(os::utf8_of(target.filename())));
        fd = os::create_new_file(temp, error);
        if (fd < 0 && error != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        throw FileWriteError(target, error);
    }
    return fd;
}

// Makes the rename of a file into its folder durable: only once the folder itself is on the disk.
void sync_folder_of(const std::filesystem::path& name) {
    if (const int error = os::sync_folder(folder_of(name)); error != 0) {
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
                "Cannot write the file " + os::utf8_of(file) + ": " + system_reason(error_number) +
                    (previous_file_kept(file) ? ". A previous file of that name is kept unchanged."
                                              : "."),
                {os::utf8_of(file)}),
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
        os::close_file(fd_);
    }
    if (!committed_) {
        os::remove_file(temp_);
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
        int error = 0;
        const long n = os::write_some(fd_, data + done, size - done, error);
        if (n <= 0) {
            throw FileWriteError(target_, n < 0 ? error : ENOSPC);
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
    if (const int error = os::flush_to_disk(fd); error != 0) {
        os::close_file(fd);
        throw FileWriteError(target_, error);
    }
    if (const int error = os::close_file(fd); error != 0) {
        throw FileWriteError(target_, error);
    }
}

void SafeFile::finished(const std::filesystem::path& name) {
    committed_ = true;
    sync_folder_of(name);
}

void SafeFile::commit() {
    sync_and_close();
    if (const int error = os::replace_file(temp_, target_); error != 0) {
        throw FileWriteError(target_, error);
    }
    finished(target_);
}

bool SafeFile::commit_new(const std::filesystem::path& name) {
    sync_and_close();
    const int error = os::move_without_replace(temp_, name);
    if (error == 0) {
        finished(name);
        return true;
    }
    if (error == EEXIST) {
        return false;
    }
    throw FileWriteError(name, error);
}

SafeFileAtPath::SafeFileAtPath(std::filesystem::path target) : target_(std::move(target)) {
    os::close_file(create_temporary_beside(target_, temp_));
}

SafeFileAtPath::~SafeFileAtPath() {
    if (!committed_) {
        os::remove_file(temp_);
    }
}

bool SafeFileAtPath::commit_new(const std::filesystem::path& name) {
    if (const int error = os::flush_file_to_disk(temp_); error != 0) {
        throw FileWriteError(target_, error);
    }
    const int error = os::move_without_replace(temp_, name);
    if (error == 0) {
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
