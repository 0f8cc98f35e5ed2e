#include "app/gui/run_gui.h"

#include <QIcon>

#include "app/gui/application.h"
#include "app/gui/language_modules.h"
#include "app/gui/mapy_form.h"
#include "app/gui/pdf_export_handlers.h"
#include "app/gui/tform1.h"
#include "app/gui/tform3.h"
#include "app/startup.h"

namespace loxera {

int run_gui(int argc, char** argv) {
    LoxeraApplication application(argc, argv);
    RuntimePaths paths = prepare_program_folders(executable_folder());
    QApplication::setApplicationName(QStringLiteral("Loxera"));
    QApplication::setApplicationDisplayName(QStringLiteral("Loxera"));

    LanguageModules modules(paths.program_folder + "loxera");
    Tmapy_form main_window(paths, modules);
    // Owned windows of the main window: they close with it and never keep the program running.
    TForm1 page_settings(paths.data_folder + kPdfSettingsName, locale_decimal_separator(),
                         &main_window);
    TForm3 preview(&main_window);
    PdfExportHandlers pdf_handlers(main_window, page_settings, preview);
    main_window.show();
    return QApplication::exec();
}

}  // namespace loxera
