#pragma once

#include <QColor>

class QWidget;

namespace loxera {

// Fills the widget's background with the colour (its palette's window colour).
void paint_background(QWidget* widget, const QColor& colour);

}  // namespace loxera
