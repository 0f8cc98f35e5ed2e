#include "base/ordinary_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::TempDir;
using test::write_file;

TEST(OrdinaryFiles, DeletesOrdinaryFilesOnly) {
    TempDir dir;
    write_file(dir / "col-1_row1.png", "x");
    write_file(dir / "protokol.txt", "x");
    write_file(dir / ".hidden", "x");
    std::filesystem::create_directory(dir / "sub");
    write_file(dir / "sub" / "inner.png", "x");
    std::filesystem::create_symlink(dir / "sub" / "inner.png", dir / "link.png");

    EXPECT_TRUE(delete_ordinary_files(dir.folder()).empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "col-1_row1.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "protokol.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".hidden"));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "inner.png"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));

    EXPECT_TRUE(delete_ordinary_files((dir / "missing").string()).empty());
}

}  // namespace
}  // namespace loxera
