#include "app/gui/tform3.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "image/bitmap.h"

namespace loxera {

namespace {

// A view of the map's pixels without a copy; valid while the map lives.
QImage view_of(const Bitmap& map) {
    if (map.format() == Bitmap::Format::Rgb24) {
        return QImage(map.data(), map.width(), map.height(),
                      static_cast<qsizetype>(map.row_bytes()), QImage::Format_RGB888);
    }
    QImage view(map.data(), map.width(), map.height(), static_cast<qsizetype>(map.row_bytes()),
                QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const Rgb& c : map.palette()) {
        colours.append(qRgb(c.r, c.g, c.b));
    }
    view.setColorTable(colours);
    return view;
}

// The picture the preview shows: the map itself up to the preview's largest size, a scaled copy
// above it. Either way the result is the only copy the preview makes; a large map is shrunk
// before it becomes a QImage, as QImage would first convert the whole map to 32 bits per pixel.
QImage picture_of(const Bitmap& map, double scale) {
    if (scale >= 1) {
        return view_of(map).convertToFormat(QImage::Format_RGB32);
    }
    const Bitmap scaled = scaled_preview_picture(map, scale);
    return view_of(scaled).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window), Image1(new QLabel(this)) {
    setObjectName("TForm3");
    retranslate();
    resize(766, 505);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);
    Image1->setMinimumSize(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

void TForm3::retranslate() {
    setWindowTitle(QCoreApplication::translate("TForm3", "Náhled"));
}

void TForm3::show_grid(const Bitmap& map, const PageGrid& grid) {
    if (map.empty()) {
        Image1->setPixmap(QPixmap());
    } else {
        const double scale = preview_scale(map.width(), map.height());
        QImage picture = picture_of(map, scale);
        {
            QPainter painter(&picture);
            painter.setPen(QPen(Qt::black, preview_pen_width(scale)));
            for (const PreviewLine& line : preview_lines(grid, map.width(), map.height(), scale)) {
                painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
            }
        }
        Image1->setPixmap(QPixmap::fromImage(std::move(picture)));
    }
    showMaximized();
}

void TForm3::hide_preview() {
    hide();
}

}  // namespace loxera
