#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QTest>
#include <stdexcept>
#include <string>

#include "image/bitmap.h"
#include "test_picture.h"

namespace loxera::test {

// The pixels of the screen's top `rows` rows that differ from what a viewer showing the test
// picture with picture pixel (offset_x, offset_y) at the screen's top-left corner puts there.
inline int top_rows_unlike_picture(int offset_x, int offset_y, int rows) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shown = screen->grabWindow(0, 0, 0, screen->geometry().width(), rows)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            const PicturePixel p = picture_pixel(offset_x + x, offset_y + y);
            wrong += qRed(c) != p.r || qGreen(c) != p.g || qBlue(c) != p.b;
        }
    }
    return wrong;
}

// The panning viewer in a process of its own, showing the test picture with the given picture
// pixel at the screen's top-left corner, until the object goes out of scope. `ignored_drags`
// ("2-3") names drags that leave the map where it is; `full_screen` asks the window manager for a
// full-screen window, as a browser in full screen is.
//
// The constructor returns once the picture is on the screen. The viewer says "ready" from its
// first paint, before the painted frame has reached the X server and, under a window manager,
// possibly before the window has its full-screen place; a capture started then can copy the
// screen as it was before. So the screen itself is watched: its top rows, where no test keeps a
// window of its own while a viewer starts, must show the picture at the viewer's offset.
class ViewerProcess {
public:
    static constexpr int kStartLimitMs = 60000;  // generous, for a loaded machine
    ViewerProcess(int offset_x, int offset_y, const QString& ignored_drags = {},
                  bool full_screen = false) {
        process_.setProgram(PANNING_VIEWER);
        QStringList arguments{QString::number(offset_x), QString::number(offset_y)};
        if (!ignored_drags.isEmpty()) {
            arguments = QStringList{"--ignore-drags", ignored_drags} + arguments;
        }
        if (full_screen) {
            arguments.prepend("--full-screen");
        }
        process_.setArguments(arguments);
        process_.start();
        if (!process_.waitForStarted(kStartLimitMs) || !process_.waitForReadyRead(kStartLimitMs)) {
            give_up("the panning viewer did not come up");
        }
        constexpr int kProbeRows = 2;
        int wrong = -1;
        const bool shown = QTest::qWaitFor(
            [&] {
                wrong = top_rows_unlike_picture(offset_x, offset_y, kProbeRows);
                return wrong == 0 || process_.state() == QProcess::NotRunning;
            },
            kStartLimitMs);
        if (process_.state() == QProcess::NotRunning) {
            give_up("the panning viewer ended before its picture was on the screen");
        }
        if (!shown) {
            give_up("the panning viewer's picture did not reach the screen within " +
                    std::to_string(kStartLimitMs / 1000) + " s: " + std::to_string(wrong) +
                    " pixels of the screen's top rows differ from it");
        }
    }
    ~ViewerProcess() { stop(); }
    ViewerProcess(const ViewerProcess&) = delete;
    ViewerProcess& operator=(const ViewerProcess&) = delete;

private:
    void stop() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    [[noreturn]] void give_up(const std::string& why) {
        stop();
        throw std::runtime_error(why);
    }

    QProcess process_;
};

// The number of pixels of the image that differ from the test picture's region whose top-left
// corner is (origin_x, origin_y).
inline int pixels_unlike_picture(const Bitmap& image, int origin_x, int origin_y) {
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const PicturePixel p = picture_pixel(origin_x + x, origin_y + y);
            wrong += image.pixel(x, y) != Rgb{p.r, p.g, p.b};
        }
    }
    return wrong;
}

}  // namespace loxera::test
