#pragma once

#include <filesystem>

namespace loxera::test {

// An exclusive lock on a file (created when missing), held from construction to destruction: test
// processes that ctest starts side by side take turns at a folder they share.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor_;
};

}  // namespace loxera::test
