#include "base/paths.h"

#include <gtest/gtest.h>

namespace loxera {
namespace {

TEST(DataFolder, LinuxRule) {
    const std::string program = "/opt/loxera/";
    EXPECT_EQ(data_folder_for_linux("/data/xdg", "/home/a", program), "/data/xdg/Loxera/");
    EXPECT_EQ(data_folder_for_linux("/data/xdg/", "/home/a", program), "/data/xdg/Loxera/");
    EXPECT_EQ(data_folder_for_linux("relative", "/home/a", program),
              "/home/a/.local/share/Loxera/");
    EXPECT_EQ(data_folder_for_linux(nullptr, "/home/a", program), "/home/a/.local/share/Loxera/");
    EXPECT_EQ(data_folder_for_linux("", "", program), program);
    EXPECT_EQ(data_folder_for_linux(nullptr, nullptr, program), program);
}

TEST(Paths, TrailingSeparator) {
    EXPECT_EQ(with_trailing_separator("/a/b"), "/a/b/");
    EXPECT_EQ(with_trailing_separator("/a/b/"), "/a/b/");
    EXPECT_EQ(with_trailing_separator(""), "");
    const std::string exe_folder = executable_folder();
    ASSERT_FALSE(exe_folder.empty());
    EXPECT_EQ(exe_folder.back(), '/');
}

}  // namespace
}  // namespace loxera
