#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace loxera::test {

// Answers the program's modal message boxes while a handler runs, the way a user would who
// always gives one answer ("No" unless told otherwise) where a box offers it, otherwise "OK".
// Keeps each box's text in order.
class ModalBoxAnswerer {
public:
    explicit ModalBoxAnswerer(QMessageBox::StandardButton reply = QMessageBox::No)
        : reply_(reply) {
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
        QAbstractButton* button = box->button(reply_);
        if (button == nullptr) {
            button = box->button(QMessageBox::Ok);
        }
        button->click();
    }

    QMessageBox::StandardButton reply_;
    QTimer timer_;
    std::vector<std::string> texts_;
};

}  // namespace loxera::test
