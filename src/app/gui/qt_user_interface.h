#pragma once

#include "base/user_interface.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace loxera {

// Modal boxes captioned "Loxera" with plain text only (a path or a catalogue text is never read
// as markup), files opened with their associated application; a file that is not there or that
// the desktop cannot hand to a program is said so in a box.
class QtUserInterface : public UserInterface {
public:
    // `message` gives catalogue texts in the current language, for what open() reports.
    QtUserInterface(QWidget* parent, std::function<std::string(int)> message)
        : parent_(parent), message_(std::move(message)) {}

    void inform(const std::string& text) override;
    bool ask(const std::string& text, Question kind) override;
    void open(const std::string& path) override;
    void process_events() override;

private:
    QWidget* parent_;
    std::function<std::string(int)> message_;
};

// The standard error box: the text and an OK button.
void show_error_box(QWidget* parent, const QString& text);
// The same for a failure, in the user's language when the application knows the catalogue.
void show_error_box(QWidget* parent, const std::exception& error);

// Runs a handler of a window and shows what it throws in the standard error box over the active
// window. A failure must end here: Qt's signal and event dispatch does not clean up after an
// exception that unwinds through it.
void run_showing_failure(const std::function<void()>& handler);

// The slot that runs `handler` so.
template <typename Handler>
auto showing_failure(Handler handler) {
    return [handler] { run_showing_failure(handler); };
}

}  // namespace loxera
