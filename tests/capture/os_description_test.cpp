// The first line of the capture log on Linux, from os-release and the kernel.
#ifndef _WIN32
#include "capture/os_description.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace loxera::capture {
namespace {

TEST(OsDescription, PrettyNameOfTheOsReleaseText) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"PRETTY_NAME=Alpine\n", "Alpine"},
        {"PRETTY_NAME=\"Debian 12\"\r\nID=debian\r\n", "Debian 12"},
        // Backslash escapes count inside double quotes only.
        {"PRETTY_NAME=\"A \\\"b\\\" \\\\ c\"\n", "A \"b\" \\ c"},
        {"PRETTY_NAME='A \\b'\n", "A \\b"},
        // An empty value is passed over for a later one.
        {"PRETTY_NAME=\"\"\nPRETTY_NAME=\"Later\"\n", "Later"},
        // Only a line that starts with the key: no name, so "Linux".
        {"NAME=Debian\n  PRETTY_NAME=Indented\nXPRETTY_NAME=Other\n", "Linux"},
        {"PRETTY_NAME=\"\"\n", "Linux"},
        {"", "Linux"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pretty_name_from_os_release(c.text), c.expected) << c.text;
    }
}

// The line keeps the form of the logs of every earlier version, "<product> <service pack>, Build
// <build>", with an empty service pack on Linux.
TEST(OsDescription, LinuxLineIsThePrettyNameAndTheKernelRelease) {
    std::string os_release;  // none at all: "Linux"
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        if (std::filesystem::exists(file)) {
            os_release = loxera::test::read_file(file);
            break;
        }
    }
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(linux_os_line(),
              pretty_name_from_os_release(os_release) + " , Build " + names.release);
}

}  // namespace
}  // namespace loxera::capture
#endif
