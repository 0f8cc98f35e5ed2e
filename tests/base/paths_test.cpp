#include "base/paths.h"

#include <gtest/gtest.h>

namespace loxera {
namespace {

TEST(DataFolder, WindowsRoamingRule) {
    const std::string program = "C:\\Program Files\\Loxera\\";
    const struct {
        const char* roaming;
        const char* expected;
    } cases[] = {
        {"C:\\Users\\someone\\AppData\\Roaming", "C:\\Users\\someone\\AppData\\Local\\Loxera\\"},
        {"C:\\Users\\someone\\AppData\\Roaming\\", "C:\\Users\\someone\\AppData\\Local\\Loxera\\"},
        // only the first occurrence counts
        {"D:\\Roaming\\AppData\\Roaming", "D:\\Local\\Loxera\\"},
        // compared case-sensitively
        {"C:\\Users\\someone\\AppData\\roaming", program.c_str()},
        {"C:\\Documents and Settings\\someone\\Application Data", program.c_str()},
        {"", program.c_str()},
        // "Roaming" at the very start keeps nothing
        {"Roaming\\x", program.c_str()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data_folder_from_roaming(c.roaming, program), c.expected) << c.roaming;
    }
}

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
