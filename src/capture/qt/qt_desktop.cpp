#include "capture/qt/qt_desktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera::capture::qt {

namespace {

QScreen& primary_screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        throw UserError(msg::kNoScreen, "There is no screen.");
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
    QImage image = primary_screen().grabWindow(0, x, y, w, h).toImage();
    if (image.width() != w || image.height() != h) {
        throw screen_area_not_copied(x, y, w, h);
    }
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    // One pass from the screen's 0xAARRGGBB words to the tile's R, G, B bytes.
    Bitmap tile = Bitmap::for_decoding(w, h);
    for (int row = 0; row < h; ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        std::uint8_t* target = tile.row(row);
        for (int column = 0; column < w; ++column) {
            const QRgb pixel = source[column];
            target[0] = static_cast<std::uint8_t>(qRed(pixel));
            target[1] = static_cast<std::uint8_t>(qGreen(pixel));
            target[2] = static_cast<std::uint8_t>(qBlue(pixel));
            target += 3;
        }
    }
    return tile;
}

void QtPacing::sleep_ms(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtPacing::process_events() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace loxera::capture::qt
