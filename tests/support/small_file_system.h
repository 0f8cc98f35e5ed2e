#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace loxera::test {

// A private tmpfs of a few kilobytes mounted on a fresh folder and unmounted (with the folder
// removed) on destruction, for writing into a full or a read-only file system. Mounting needs root
// (CAP_SYS_ADMIN); available() says whether it worked, and why not in reason().
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool available() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Fills the free space with one file, so that the next write of any size fails.
    void fill();
    // Makes the file system read-only; what is in it stays readable.
    void make_read_only();

private:
    std::filesystem::path path_;
    std::string reason_;
    bool mounted_ = false;
};

}  // namespace loxera::test
