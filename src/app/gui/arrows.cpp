#include "app/gui/arrows.h"

#include <QPainter>
#include <QPolygon>

namespace loxera {

QPixmap draw_tile_count_arrows() {
    QPixmap picture(135, 90);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap));
    painter.setBrush(Qt::black);
    const QPoint corner(118, 76);
    const QPoint up_tip(118, 10);
    const QPoint left_tip(14, 76);
    painter.drawLine(corner, up_tip + QPoint(0, 12));
    painter.drawLine(corner, left_tip + QPoint(12, 0));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygon({up_tip, up_tip + QPoint(-9, 16), up_tip + QPoint(9, 16)}));
    painter.drawPolygon(QPolygon({left_tip, left_tip + QPoint(16, -9), left_tip + QPoint(16, 9)}));
    return picture;
}

}  // namespace loxera
