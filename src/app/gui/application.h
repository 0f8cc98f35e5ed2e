#pragma once

#include <QApplication>

namespace loxera {

// The application object. It is also the top-level error handler: an exception that ends a
// handler is shown in a modal box with its own text and an OK button, and the program goes on.
class LoxeraApplication : public QApplication {
public:
    LoxeraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace loxera
