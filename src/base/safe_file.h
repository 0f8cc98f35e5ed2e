#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/user_error.h"

namespace loxera {

// A file that could not be written. what() and the catalogue text name the file and give the
// system's reason ("No space left on device", "Read-only file system", ...): msg::kFileWriteFailed,
// which says that the previous file of that name is kept, or msg::kNewFileWriteFailed for a name
// that had none, with %1 the file and %2 the reason.
class FileWriteError : public UserError {
public:
    // `error_number`: the errno value of the failure.
    FileWriteError(const std::filesystem::path& file, int error_number);

    const std::filesystem::path& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string reason_;
};

// The one way the program writes a file. The bytes go to a new temporary file in the target's
// folder; commit() flushes it to the disk, renames it over the target and flushes the folder, so
// the target is either the old file or the whole new one, never a part. Without a commit the
// destructor removes the temporary file. Every failure throws FileWriteError naming the target.
class SafeFile {
public:
    explicit SafeFile(std::filesystem::path target);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    const std::filesystem::path& target() const { return target_; }

    // Appends the bytes (buffered).
    void write(const void* bytes, std::size_t size);

    // Replaces the target with the written bytes.
    void commit();

    // Puts the written bytes under `name` (in the target's folder) only when no file has that name
    // at this moment, even one that appeared after an earlier existence check; returns false and
    // keeps the bytes for another attempt when the name is taken.
    bool commit_new(const std::filesystem::path& name);

private:
    void flush_buffer();
    void write_all(const char* data, std::size_t size);
    void sync_and_close();
    void finished(const std::filesystem::path& name);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::vector<char> buffer_;
    bool committed_ = false;
};

// A file that a library makes whole by its path (libzip writes an archive so), published the way
// SafeFile publishes its bytes: it is made under a hidden temporary name in the target's folder
// (path()), flushed to the disk and renamed by commit_new only, and removed when the object goes
// without a commit. Failures throw FileWriteError naming the target.
class SafeFileAtPath {
public:
    explicit SafeFileAtPath(std::filesystem::path target);
    ~SafeFileAtPath();
    SafeFileAtPath(const SafeFileAtPath&) = delete;
    SafeFileAtPath& operator=(const SafeFileAtPath&) = delete;

    const std::filesystem::path& target() const { return target_; }
    // Where the writer makes the file; an empty file is there already.
    const std::filesystem::path& path() const { return temp_; }

    // As SafeFile::commit_new.
    bool commit_new(const std::filesystem::path& name);

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    bool committed_ = false;
};

// Writes the whole file through SafeFile.
void write_file_safely(const std::filesystem::path& target, std::string_view bytes);

}  // namespace loxera
