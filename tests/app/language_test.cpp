#include "app/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace loxera {
namespace {

TEST(LanguageModules, FileNamesForEachLocale) {
    const struct {
        const char* exe;
        int locale;
        std::vector<std::string> expected;
    } cases[] = {
        {"/opt/loxera/loxera", 2057, {"/opt/loxera/loxera.ENG", "/opt/loxera/loxera.EN"}},
        {"/opt/loxera/loxera", 1036, {"/opt/loxera/loxera.FRA", "/opt/loxera/loxera.FR"}},
        {"/opt/loxera/loxera", 1029, {"/opt/loxera/loxera.CSY", "/opt/loxera/loxera.CS"}},
        // an extension of the file name is replaced; a dot in a folder name is not one
        {"/opt/loxera/loxera.exe", 2057, {"/opt/loxera/loxera.ENG", "/opt/loxera/loxera.EN"}},
        {"/opt/lox.d/loxera", 2057, {"/opt/lox.d/loxera.ENG", "/opt/lox.d/loxera.EN"}},
        {"/opt/loxera/loxera", 1031, {}},
        {"", 2057, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language_module_paths(c.exe, c.locale), c.expected) << c.exe << " " << c.locale;
    }
    EXPECT_EQ(language_by_index(3), nullptr);
    EXPECT_EQ(language_by_index(-1), nullptr);
}

}  // namespace
}  // namespace loxera
