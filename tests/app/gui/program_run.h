#pragma once

#include <gtest/gtest.h>
#include <QApplication>

#include <string>

#include "app/gui/language_modules.h"
#include "base/paths.h"
#include "support/temp_dir.h"

namespace loxera::test {

// The program folder of the build: jazyk.ini and the language modules beside the executable.
inline const std::string kProgramFolder = std::string(LOXERA_RUNTIME_DIR) + "/";

// A run of the program in miniature for window tests: the built program folder and a fresh data
// folder in `dir`; the windows derive the other paths from it.
class ProgramRun : public ::testing::Test {
protected:
    ProgramRun() {
        paths.program_folder = kProgramFolder;
        paths.data_folder = dir.folder();
    }

    TempDir dir;
    RuntimePaths paths;
    LanguageModules modules{kProgramFolder + "loxera"};
};

// Makes the QApplication of a test program that uses GoogleTest's own main. It is never destroyed:
// tearing Qt down after main has returned crashes in its globals.
inline void keep_application(const char* program_name) {
    static int argc = 1;
    static std::string name = program_name;
    static char* argv[] = {name.data(), nullptr};
    static auto* application = new QApplication(argc, argv);
    (void)application;
}

}  // namespace loxera::test
