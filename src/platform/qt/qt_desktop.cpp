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
#include <string>
#include <vector>

#include "base/user_error.h"

namespace loxera::platform {

namespace {

constexpr int kNoScreenMessage = 225;
constexpr int kCopyFailedMessage = 226;

QScreen& primary_screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        throw UserError(kNoScreenMessage, "There is no screen.");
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
        const std::vector<std::string> values = {std::to_string(w), std::to_string(h),
                                                 std::to_string(x), std::to_string(y)};
        throw UserError(kCopyFailedMessage,
                        "Cannot copy the screen area of " + values[0] + " x " + values[1] + " at " +
                            values[2] + ", " + values[3] + ".",
                        values);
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
