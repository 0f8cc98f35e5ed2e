#include "app/gui/tile_count_arrows.h"

#include <QPainter>
#include <QPolygon>

namespace loxera {

namespace {

// A thick line from `start` to `tip` ending in a filled head of 16 px.
void draw_arrow(QPainter& painter, QPoint start, QPoint tip) {
    const QPoint along((tip.x() > start.x()) - (tip.x() < start.x()),
                       (tip.y() > start.y()) - (tip.y() < start.y()));
    const QPoint across(-along.y(), along.x());
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(start, tip - along * 12);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(
        QPolygon({tip, tip - along * 16 + across * 9, tip - along * 16 - across * 9}));
}

}  // namespace

QPixmap draw_tile_count_arrows(Direction direction) {
    QPixmap picture(135, 90);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    if (direction == Direction::DownRight) {
        const QPoint corner(16, 14);
        draw_arrow(painter, corner, QPoint(16, 80));
        draw_arrow(painter, corner, QPoint(120, 14));
    } else {
        const QPoint corner(118, 76);
        draw_arrow(painter, corner, QPoint(118, 10));
        draw_arrow(painter, corner, QPoint(14, 76));
    }
    return picture;
}

}  // namespace loxera
