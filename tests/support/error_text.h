#pragma once

#include <gtest/gtest.h>

#include <string>

namespace loxera::test {

// The what() of the exception of type E that `run` throws. Fails the test, and answers "", when
// it throws none; another type of exception fails it too, by leaving the test.
template <class E, class F>
std::string error_text(F&& run) {
    try {
        run();
    } catch (const E& error) {
        return error.what();
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

}  // namespace loxera::test
