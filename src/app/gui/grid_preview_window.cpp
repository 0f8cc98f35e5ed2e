#include "app/gui/grid_preview_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/gui/qt_conversions.h"
#include "image/bitmap.h"

namespace loxera {

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)) {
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

void TForm3::show_grid(const PreviewPicture& preview, const PageGrid& grid) {
    if (preview.picture.empty()) {
        Image1->setPixmap(QPixmap());
    } else {
        QImage picture = image_of(preview.picture);
        {
            QPainter painter(&picture);
            painter.setPen(QPen(Qt::black, preview_pen_width(preview.scale)));
            for (const PreviewLine& line :
                 preview_lines(grid, preview.map_width, preview.map_height, preview.scale)) {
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
