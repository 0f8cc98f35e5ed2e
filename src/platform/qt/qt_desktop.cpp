#include "platform/qt/qt_desktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace loxera::platform {

namespace {

QScreen& primary_screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        throw std::runtime_error("Není k dispozici žádná obrazovka.");
    }
    return *screen;
}

}  // namespace

capture::ScreenSize QtScreen::primary_screen_size() {
    const QScreen& screen = primary_screen();
    const QSize size = screen.geometry().size() * screen.devicePixelRatio();
    return {size.width(), size.height()};
}

int QtScreen::monitor_count() {
    return static_cast<int>(QGuiApplication::screens().size());
}

int QtScreen::logical_pixels_per_inch() {
    return static_cast<int>(std::lround(primary_screen().logicalDotsPerInch()));
}

Bitmap QtScreen::copy(int x, int y, int w, int h) {
    const QImage image =
        primary_screen().grabWindow(0, x, y, w, h).toImage().convertToFormat(QImage::Format_RGB888);
    if (image.width() != w || image.height() != h) {
        throw std::runtime_error("Nelze zkopírovat oblast obrazovky " + std::to_string(w) + " x " +
                                 std::to_string(h) + " na " + std::to_string(x) + ", " +
                                 std::to_string(y) + ".");
    }
    Bitmap tile(w, h);
    for (int row = 0; row < h; ++row) {
        std::memcpy(tile.row(row), image.constScanLine(row), tile.row_bytes());
    }
    return tile;
}

void QtPacing::sleep_ms(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtPacing::process_events() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace loxera::platform
