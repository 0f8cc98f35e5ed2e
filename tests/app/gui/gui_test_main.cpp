// GoogleTest entry for window tests: one application object for the whole run, the program's own
// with its top-level error handler, offscreen unless the environment picks a platform.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "app/gui/application.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    loxera::LoxeraApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
