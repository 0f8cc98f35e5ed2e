#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/paths.h"

namespace loxera::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes out of scope. Tests write only here, never into the user's folders.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as a text ending with the separator, the way run-time paths are kept.
    std::string folder() const { return path_.string() + kPathSeparator; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
// The names of the entries of a folder, sorted.
std::vector<std::string> names_in(const std::filesystem::path& folder);

}  // namespace loxera::test
