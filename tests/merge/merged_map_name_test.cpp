#include "merge/merged_map_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace loxera {
namespace {

TEST(MergedMapName, NumberReplacesTheDigitsBeforeTheFirstDotOfTheFileName) {
    const struct {
        const char* path;
        int number;
        const char* expected;
    } cases[] = {
        {"/out/Velunor.png", 1, "/out/Velunor1.png"},
        {"/out/Velunor1.png", 2, "/out/Velunor2.png"},
        {"/out/Velunor031379.png", 3, "/out/Velunor3.png"},
        {"/my.maps/Velunor.png", 7, "/my.maps/Velunor7.png"},
        {"/out/map.v2.png", 5, "/out/map5.png"},
        {"/out/2024.png", 1, "/out/20241.png"},
        {"/my.maps/Velunor", 7, "/my.maps/Velunor7"},
        {"Velunor.png", 12, "Velunor12.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbered_map_path(c.path, c.number), c.expected) << c.path;
    }
}

TEST(MergedMapName, NextFreeNameSkipsTakenNumbers) {
    const std::set<std::string> taken = {"/out/Velunor.png", "/out/Velunor1.png",
                                         "/out/Velunor2.png", "/out/Velunor4.png"};
    const auto is_taken = [&](const std::string& path) { return taken.count(path) > 0; };
    EXPECT_EQ(next_free_map_path("/out/Velunor.png", is_taken), "/out/Velunor3.png");
    EXPECT_EQ(next_free_map_path("/out/Velunor2.png", is_taken), "/out/Velunor3.png");
    EXPECT_EQ(next_free_map_path("/out/Other.png", is_taken), "/out/Other1.png");
}

}  // namespace
}  // namespace loxera
