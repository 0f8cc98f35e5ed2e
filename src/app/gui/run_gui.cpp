#include "app/gui/run_gui.h"

#include <QApplication>
#include <QWidget>

namespace loxera {

int run_gui(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Loxera");
    QWidget main_window;
    main_window.setWindowTitle("Loxera");
    main_window.show();
    return QApplication::exec();
}

}  // namespace loxera
