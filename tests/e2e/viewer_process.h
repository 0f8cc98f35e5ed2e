#pragma once

#include <QProcess>
#include <QString>
#include <stdexcept>

#include "image/bitmap.h"
#include "test_picture.h"

namespace loxera::test {

// The panning viewer in a process of its own, showing the test picture with the given picture
// pixel at the screen's top-left corner, until the object goes out of scope. `ignored_drags`
// ("2-3") names drags that leave the map where it is; `full_screen` asks the window manager for a
// full-screen window, as a browser in full screen is.
class ViewerProcess {
public:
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
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(30000)) {
            throw std::runtime_error("the panning viewer did not come up");
        }
    }
    ~ViewerProcess() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    ViewerProcess(const ViewerProcess&) = delete;
    ViewerProcess& operator=(const ViewerProcess&) = delete;

private:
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
