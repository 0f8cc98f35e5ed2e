#include "app/gui/run_gui.h"

#include "app/gui/application.h"
#include "app/gui/language_modules.h"
#include "app/gui/program_windows.h"
#include "app/startup.h"

namespace loxera {

int run_gui(int argc, char** argv) {
    LoxeraApplication application(argc, argv);
    RuntimePaths paths = prepare_program_folders(executable_folder());
    QApplication::setApplicationName(QStringLiteral("Loxera"));
    QApplication::setApplicationDisplayName(QStringLiteral("Loxera"));

    LanguageModules modules(paths.program_folder + "loxera");
    ProgramWindows windows(paths, modules);
    application.set_catalogue(windows.main_window.catalogue());
    windows.main_window.show();
    return QApplication::exec();
}

}  // namespace loxera
