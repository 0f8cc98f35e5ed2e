#include "app/gui/application.h"

#include <exception>

#include "app/gui/qt_user_interface.h"
#include "base/user_error.h"

namespace loxera {

LoxeraApplication::LoxeraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LoxeraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        show_error_box(activeWindow(), error);
    }
    return false;
}

std::string LoxeraApplication::error_text(const std::exception& error) const {
    return catalogue_ ? user_text(error, *catalogue_) : error.what();
}

}  // namespace loxera
