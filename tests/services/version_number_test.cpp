// Version texts of the version file and their order.
#include <gtest/gtest.h>

#include "services/version_number.h"

namespace loxera::services {
namespace {

TEST(VersionNumber, ParsesTheFirstLineOnly) {
    struct Case {
        const char* text;
        std::optional<VersionNumber> expected;
    };
    const Case cases[] = {
        {"0.3.0", VersionNumber{0, 3, 0}},
        {"0.3.0\r\nnotes of the release\n", VersionNumber{0, 3, 0}},
        {"  1.2 \t\n", VersionNumber{1, 2}},
        {"7", VersionNumber{7}},
        {"1.2.3.4", VersionNumber{1, 2, 3, 4}},
        {"1.2.3.4.5", std::nullopt},
        {"", std::nullopt},
        {"\n0.3.0", std::nullopt},
        {"v0.3.0", std::nullopt},
        {"0.3.", std::nullopt},
        {".3", std::nullopt},
        {"0..3", std::nullopt},
        {"0.-3", std::nullopt},
        {"0.3 beta", std::nullopt},
        {"<html>", std::nullopt},
        {"99999999999999999999999.0", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_version(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(VersionNumber, ComparesNumberByNumber) {
    struct Case {
        const char* candidate;
        const char* running;
        bool newer;
    };
    const Case cases[] = {
        {"0.10.0", "0.9.0", true},  {"0.9.0", "0.10.0", false}, {"0.3.0", "0.3.0", false},
        {"1.0", "0.99.99", true},   {"0.3.1", "0.3", true},     {"0.3", "0.3.0", false},
        {"0.3.0", "0.3", false},    {"0.2.9", "0.3", false},    {"2", "10", false},
        {"0.1.0.1", "0.1.0", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_newer_version(*parse_version(c.candidate), *parse_version(c.running)), c.newer)
            << c.candidate << " against " << c.running;
    }
}

TEST(VersionNumber, ProgramVersionParses) {
    EXPECT_TRUE(parse_version(program_version()).has_value()) << program_version();
}

}  // namespace
}  // namespace loxera::services
