#pragma once

#include <gtest/gtest.h>

#include <string>

#include "image/bitmap.h"

namespace loxera::test {

// Fails the test at the first row where the two images differ (or at their sizes or formats).
inline void expect_same_pixels(const Bitmap& actual, const Bitmap& expected) {
    ASSERT_TRUE(actual.format() == expected.format());
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(actual.row(y)), actual.row_bytes()),
                  std::string(reinterpret_cast<const char*>(expected.row(y)),
                              expected.row_bytes()))
            << "row " << y;
    }
}

}  // namespace loxera::test
