#include "app/gui/run_gui.h"

#include <QIcon>

#include "app/gui/application.h"
#include "app/gui/language_modules.h"
#include "app/gui/mapy_form.h"
#include "app/startup.h"

namespace loxera {

int run_gui(int argc, char** argv) {
    LoxeraApplication application(argc, argv);
    RuntimePaths paths = prepare_program_folders(executable_folder());
    QApplication::setApplicationName(QStringLiteral("Loxera"));
    QApplication::setApplicationDisplayName(QStringLiteral("Loxera"));

    LanguageModules modules(paths.program_folder + "loxera");
    Tmapy_form main_window(paths, modules);
    main_window.show();
    return QApplication::exec();
}

}  // namespace loxera
