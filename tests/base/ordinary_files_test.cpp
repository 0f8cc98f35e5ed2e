#include "base/ordinary_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::TempDir;
using test::write_file;

TEST(OrdinaryFiles, ListsOrdinaryFilesOnly) {
    TempDir dir;
    write_file(dir / "col-1_row1.png", "x");
    write_file(dir / "protokol.txt", "x");
    write_file(dir / ".hidden", "x");
    std::filesystem::create_directory(dir / "sub");
    write_file(dir / "sub" / "inner.png", "x");
#ifndef _WIN32  // links to files need rights on Windows, and wine makes none
    std::filesystem::create_symlink(dir / "sub" / "inner.png", dir / "link.png");
#endif

    std::vector<std::string> names = ordinary_file_names(dir.folder());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"col-1_row1.png", "protokol.txt"}));
    EXPECT_TRUE(ordinary_file_names((dir / "missing").string()).empty());
}

// Only the named files go; a name already gone counts as deleted, one that cannot go (a folder
// with something in it) is given back.
TEST(OrdinaryFiles, DeletesTheNamedFilesAndGivesBackWhatStays) {
    TempDir dir;
    write_file(dir / "col-1_row1.png", "x");
    write_file(dir / "dovolena.jpg", "x");
    std::filesystem::create_directory(dir / "full");
    write_file(dir / "full" / "inner.png", "x");

    EXPECT_EQ(delete_files(dir.folder(), {"col-1_row1.png", "gone.png", "full"}),
              std::vector<std::string>{"full"});
    EXPECT_FALSE(std::filesystem::exists(dir / "col-1_row1.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "dovolena.jpg"));
    EXPECT_TRUE(std::filesystem::exists(dir / "full" / "inner.png"));
}

}  // namespace
}  // namespace loxera
