#include "app/gui/widget_style.h"

#include <QWidget>

namespace loxera {

void paint_background(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace loxera
