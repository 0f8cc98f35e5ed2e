#include "app/gui/run_gui.h"

#include <QTimer>

#include <iostream>
#include <vector>

#include "app/gui/application.h"
#include "app/gui/language_modules.h"
#include "app/gui/program_windows.h"
#include "app/startup.h"
#include "base/interruption.h"
#include "capture/devices/capture_devices.h"

namespace loxera {

int run_gui(int argc, char** argv) {
    // Before Qt starts its threads: they inherit the blocked signals.
    const Interruption interruption;
    std::vector<char*> arguments(argv, argv + argc);
    static char platform_option[] = "-platform";
    static char xcb[] = "xcb";
    if (capture::windows_through_xwayland()) {
        arguments.insert(arguments.begin() + 1, {platform_option, xcb});
    }
    int argument_count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    LoxeraApplication application(argument_count, arguments.data());
    RuntimePaths paths = prepare_program_folders(executable_folder());
    QApplication::setApplicationName(QStringLiteral("Loxera"));
    QApplication::setApplicationDisplayName(QStringLiteral("Loxera"));

    LanguageModules modules(paths.program_folder + "loxera");
    ProgramWindows windows(paths, modules);
    application.set_catalogue(windows.main_window.catalogue());
    windows.main_window.show();

    // Ctrl-C or SIGTERM: a capture stops as with STOP, and the program ends without questions; a
    // long job is cancelled as the windows go, which removes its unfinished files.
    QTimer interrupt_poll;
    QObject::connect(&interrupt_poll, &QTimer::timeout, [&] {
        if (!interruption.token().cancelled()) {
            return;
        }
        interrupt_poll.stop();
        const UserError told = Interruption::interrupted_error(interruption.signal());
        std::cerr << "loxera: " << user_text(told, windows.main_window.catalogue()) << '\n';
        windows.stop_window.Image1Click();
        QCoreApplication::exit(128 + interruption.signal());
    });
    interrupt_poll.start(100);
    return QApplication::exec();
}

}  // namespace loxera
