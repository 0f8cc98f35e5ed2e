#include "support/small_file_system.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace loxera::test {

SmallFileSystem::SmallFileSystem(std::size_t bytes) {
    std::string folder = (std::filesystem::temp_directory_path() / "loxera-fs-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = folder;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted_) {
        reason_ = std::string("cannot mount a small file system: ") + std::strerror(errno);
    }
}

SmallFileSystem::~SmallFileSystem() {
    if (mounted_) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void SmallFileSystem::fill() {
    std::FILE* file = std::fopen((path_ / "filler").c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot create the filler file");
    }
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
           std::fflush(file) == 0) {
    }
    std::fclose(file);
}

void SmallFileSystem::make_read_only() {
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        throw std::runtime_error(std::string("cannot make the file system read-only: ") +
                                 std::strerror(errno));
    }
}

}  // namespace loxera::test
