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
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(with_trailing_separator("/a/b"), "/a/b" + separator);
    EXPECT_EQ(with_trailing_separator("/a/b/"), "/a/b/");
    EXPECT_EQ(with_trailing_separator("/a/b" + separator), "/a/b" + separator);
    EXPECT_EQ(with_trailing_separator(""), "");
    const std::string exe_folder = executable_folder();
    ASSERT_FALSE(exe_folder.empty());
    EXPECT_EQ(exe_folder.back(), kPathSeparator);
}

TEST(DataFolder, WindowsRule) {
    const std::string program = "C:\\Program Files\\Loxera\\";
    const struct {
        std::string app_data;
        std::string folder;
    } cases[] = {
        {"C:\\Users\\Jiří\\AppData\\Roaming", "C:\\Users\\Jiří\\AppData\\Roaming\\Loxera\\"},
        {"C:\\Users\\a\\AppData\\Roaming\\", "C:\\Users\\a\\AppData\\Roaming\\Loxera\\"},
        {"D:/profiles/a/", "D:/profiles/a/Loxera\\"},
        {"", program},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data_folder_for_windows(c.app_data, program), c.folder) << c.app_data;
    }
}

}  // namespace
}  // namespace loxera
