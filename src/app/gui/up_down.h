#pragma once

#include <QWidget>

class QLineEdit;

namespace loxera {

// A pair of small up and down buttons that step the number in an associated edit by one within a
// range (0..100 by default). The edit also accepts typed text; a text that is not a number is
// replaced by the last position the buttons set.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* edit);
    void setRange(int minimum, int maximum);
    void step(int delta);

private:
    QLineEdit* buddy_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace loxera
