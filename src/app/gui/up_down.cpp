#include "app/gui/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/number_format.h"

namespace loxera {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, d = delta] { step(d); });
        layout->addWidget(button);
    }
}

void UpDown::setBuddy(QLineEdit* edit) {
    buddy_ = edit;
    if (const auto value = parse_int(edit->text().toStdString())) {
        position_ = std::clamp(*value, minimum_, maximum_);
    }
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDown::step(int delta) {
    // In 64 bits: a typed 2147483647 plus one must not overflow.
    long long next = static_cast<long long>(position_) + delta;
    if (buddy_ != nullptr) {
        if (const auto typed = parse_int(buddy_->text().toStdString())) {
            next = static_cast<long long>(*typed) + delta;
        }
    }
    position_ = static_cast<int>(std::clamp<long long>(next, minimum_, maximum_));
    if (buddy_ != nullptr) {
        buddy_->setText(QString::number(position_));
    }
}

}  // namespace loxera
