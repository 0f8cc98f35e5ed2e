#pragma once

#include <QApplication>

#include <exception>
#include <optional>
#include <string>

#include "base/message_catalogue.h"

namespace loxera {

// The application object. It is also the top-level error handler: an exception that ends a
// handler is shown in a modal box with an OK button, and the program goes on.
class LoxeraApplication : public QApplication {
public:
    LoxeraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The catalogue that puts failures into the user's language (see user_text); until it is
    // set, a failure shows its own text.
    void set_catalogue(std::optional<MessageCatalogue> catalogue) {
        catalogue_ = std::move(catalogue);
    }
    std::string error_text(const std::exception& error) const;

private:
    std::optional<MessageCatalogue> catalogue_;
};

}  // namespace loxera
