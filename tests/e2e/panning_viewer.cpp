// A stand-in for a web map: shows the test picture in a full-screen window and pans it while the
// left button is held, following the pointer, as map applications do.
//
// Usage: panning_viewer [--ignore-drags FIRST-LAST] OFFSET_X OFFSET_Y [PICTURE]
// The picture pixel at OFFSET_X, OFFSET_Y is shown at the window's top-left corner. The picture is
// the generated test picture, outside of which the window is black, or the image file PICTURE
// (the bundled sample map, for instance), repeated in every direction so that it never ends.
// With --ignore-drags the drags FIRST to LAST (counted from 1) leave the map where it is, as a
// browser does that lost the drag or a map that reached its edge.
// Prints "ready" once the window has been painted.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "test_picture.h"

namespace {

QImage make_picture() {
    using loxera::test::kPictureHeight;
    using loxera::test::kPictureWidth;
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) {
            const auto p = loxera::test::picture_pixel(x, y);
            line[x] = qRgb(p.r, p.g, p.b);
        }
    }
    return image;
}

class Viewer : public QWidget {
public:
    Viewer(QImage picture, bool repeated, QPoint offset, int first_ignored, int last_ignored)
        : picture_(std::move(picture)),
          tiles_(repeated ? QPixmap::fromImage(picture_) : QPixmap()),
          offset_(offset),
          first_ignored_(first_ignored),
          last_ignored_(last_ignored) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!tiles_.isNull()) {
            painter.drawTiledPixmap(rect(), tiles_, offset_);
        } else {
            painter.fillRect(rect(), Qt::black);
            painter.drawImage(QPoint(0, 0) - offset_, picture_);
        }
        if (!announced_) {
            announced_ = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            last_ = event->globalPosition().toPoint();
            ++drags_;
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const bool ignored = drags_ >= first_ignored_ && drags_ <= last_ignored_;
        if ((event->buttons() & Qt::LeftButton) && !ignored) {
            const QPoint now = event->globalPosition().toPoint();
            offset_ -= now - last_;
            last_ = now;
            repaint();
        }
    }

private:
    QImage picture_;
    QPixmap tiles_;  // the picture repeated without end; null for the test picture
    QPoint offset_;
    QPoint last_;
    int first_ignored_;
    int last_ignored_;
    int drags_ = 0;  // left-button presses so far
    bool announced_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int first_ignored = 0;
    int last_ignored = -1;
    bool full_screen = false;
    if (argc >= 2 && std::strcmp(argv[1], "--full-screen") == 0) {
        full_screen = true;
        --argc;
        ++argv;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--ignore-drags") == 0) {
        if (std::sscanf(argv[2], "%d-%d", &first_ignored, &last_ignored) != 2) {
            std::fprintf(stderr, "panning_viewer: --ignore-drags takes FIRST-LAST\n");
            return 2;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: panning_viewer [--full-screen] [--ignore-drags FIRST-LAST] OFFSET_X "
                     "OFFSET_Y "
                     "[PICTURE]\n");
        return 2;
    }
    QImage picture = argc == 4 ? QImage(QString::fromLocal8Bit(argv[3])) : make_picture();
    if (picture.isNull()) {
        std::fprintf(stderr, "panning_viewer: cannot read the picture %s\n", argv[3]);
        return 1;
    }
    Viewer viewer(std::move(picture), argc == 4, QPoint(std::atoi(argv[1]), std::atoi(argv[2])),
                  first_ignored, last_ignored);
    viewer.setGeometry(QGuiApplication::primaryScreen()->geometry());
    if (full_screen) {
        viewer.showFullScreen();
    } else {
        viewer.show();
    }
    return QApplication::exec();
}
