#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace loxera::test {

// Answers the program's modal message boxes while a handler runs, the way a user would who
// always says no (or, with `yes`, always yes): "No" (or "Yes") where there is one, otherwise "OK".
// Keeps each box's text in order.
class ModalBoxAnswerer {
public:
    explicit ModalBoxAnswerer(bool yes = false) : yes_(yes) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(20);
    }

    const std::vector<std::string>& texts() const { return texts_; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        texts_.push_back(box->text().toStdString());
        QAbstractButton* button = box->button(yes_ ? QMessageBox::Yes : QMessageBox::No);
        if (button == nullptr) {
            button = box->button(QMessageBox::Ok);
        }
        button->click();
    }

    bool yes_;
    QTimer timer_;
    std::vector<std::string> texts_;
};

}  // namespace loxera::test
