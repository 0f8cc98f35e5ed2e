// GoogleTest entry for window tests: one application object for the whole run, the program's own
// with its top-level error handler, offscreen unless the environment picks a platform.
#include <gtest/gtest.h>

#include <cstdlib>
#include "app/gui/application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    loxera::LoxeraApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
