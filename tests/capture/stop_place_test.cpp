#include "capture/stop_place.h"

#include <gtest/gtest.h>

namespace loxera::capture {
namespace {

TEST(StopWindowPlace, FirstScreenCornerClearOfTheAreaElseTheAreasBottomRight) {
    const ScreenSize screen{1920, 1080};
    const struct {
        const char* name;
        Area area;
        StopPlace expected;
    } cases[] = {
        {"area clear of the top left", {100, 200, 400, 300}, {0, 0, false}},
        {"area touching the top left window", {97, 45, 400, 300}, {1822, 0, false}},
        {"area across the top", {5, 5, 1910, 300}, {0, 1034, false}},
        {"area over the left half", {0, 0, 960, 1080}, {1822, 0, false}},
        {"area one pixel short of the bottom right", {0, 0, 1919, 1079}, {1821, 1033, true}},
        {"full screen from (5, 5)", {5, 5, 1915, 1075}, {1822, 1034, true}},
        {"area reaching past the screen", {5, 5, 3000, 2000}, {1822, 1034, true}},
        {"full screen, ending short", {0, 0, 1900, 1070}, {1802, 1024, true}},
    };
    for (const auto& c : cases) {
        const StopPlace place = stop_window_place(c.area, screen);
        EXPECT_EQ(place.left, c.expected.left) << c.name;
        EXPECT_EQ(place.top, c.expected.top) << c.name;
        EXPECT_EQ(place.in_area, c.expected.in_area) << c.name;
    }
}

}  // namespace
}  // namespace loxera::capture
