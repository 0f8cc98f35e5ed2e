#include "app/gui/looks.h"

#include <QLocale>
#include <QWidget>

namespace loxera {

void paint_background(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

char locale_decimal_separator() {
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

}  // namespace loxera
