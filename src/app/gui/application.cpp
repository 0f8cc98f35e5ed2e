#include "app/gui/application.h"

#include <exception>

#include "app/gui/qt_user_interface.h"

namespace loxera {

LoxeraApplication::LoxeraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LoxeraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        show_error_box(activeWindow(), QString::fromUtf8(error.what()));
    }
    return false;
}

}  // namespace loxera
