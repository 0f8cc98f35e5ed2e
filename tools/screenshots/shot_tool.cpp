// Small helper of scripts/make-screenshots.sh, on the X server of $DISPLAY:
//   shot_tool grab WINDOW_ID FILE           the window's pixels as PNG (id as xwininfo gives it)
//   shot_tool grab-area X Y W H FILE        a screen rectangle as PNG
//   shot_tool click X Y                     a left click at a screen point (XTest)
//   shot_tool move WINDOW_ID X Y            moves a top-level window's corner to a screen point
//                                           (with no window manager, as the pictures are made)
//   shot_tool scale IN OUT WIDTH            a picture scaled to WIDTH pixels, smoothly
//   shot_tool frame IN OUT                  a picture with a grey one-pixel frame (a white page
//                                           on a white manual page needs an edge)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

int save(const QPixmap& pixmap, const char* file) {
    if (pixmap.isNull() || !pixmap.save(QString::fromLocal8Bit(file), "PNG")) {
        std::fprintf(stderr, "shot_tool: cannot save %s\n", file);
        return 1;
    }
    return 0;
}

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

DisplayPtr open_display() {
    DisplayPtr display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "shot_tool: no display\n");
    }
    return display;
}

int click(int x, int y) {
    const DisplayPtr display = open_display();
    if (!display) {
        return 1;
    }
    XTestFakeMotionEvent(display.get(), -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display.get(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display.get(), 1, False, CurrentTime);
    XFlush(display.get());
    return 0;
}

int move(Window window, int x, int y) {
    const DisplayPtr display = open_display();
    if (!display) {
        return 1;
    }
    XMoveWindow(display.get(), window, x, y);
    XSync(display.get(), False);
    return 0;
}

int scale(const char* in, const char* out, int width) {
    const QImage image(QString::fromLocal8Bit(in));
    if (image.isNull()) {
        std::fprintf(stderr, "shot_tool: cannot read %s\n", in);
        return 1;
    }
    return save(QPixmap::fromImage(image.scaledToWidth(width, Qt::SmoothTransformation)), out);
}

int frame(const char* in, const char* out) {
    QImage image(QString::fromLocal8Bit(in));
    if (image.isNull()) {
        std::fprintf(stderr, "shot_tool: cannot read %s\n", in);
        return 1;
    }
    QPainter painter(&image);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return save(QPixmap::fromImage(image), out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "click" && argc == 4) {
        return click(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (command == "move" && argc == 5) {
        return move(std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (command == "grab" && argc == 4) {
        return save(screen->grabWindow(std::strtoul(argv[2], nullptr, 0)), argv[3]);
    }
    if (command == "grab-area" && argc == 7) {
        return save(screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]),
                                       std::atoi(argv[4]), std::atoi(argv[5])),
                    argv[6]);
    }
    if (command == "scale" && argc == 5) {
        return scale(argv[2], argv[3], std::atoi(argv[4]));
    }
    if (command == "frame" && argc == 4) {
        return frame(argv[2], argv[3]);
    }
    std::fprintf(stderr,
                 "usage: shot_tool grab WINDOW_ID FILE | grab-area X Y W H FILE | click X Y | "
                 "move WINDOW_ID X Y | scale IN OUT WIDTH | frame IN OUT\n");
    return 2;
}
