#pragma once

#include <QEventLoop>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <optional>

#include "capture/capture_walk.h"

class QLabel;
class QRubberBand;

namespace loxera {

class Bitmap;

namespace capture {
class ScreenFacts;
class ScreenCopier;
}  // namespace capture

// The capture area a drag from `press` to `release` spans on a screen of `screen` pixels. The
// points are pixel corners in screen pixels, so a drag from (10, 20) to (410, 320) is the area
// 400 x 300 at (10, 20), in whatever direction it went. Points outside the screen are moved to its
// edge first. Nothing when the area left has no width or no height (a click without a drag, or a
// drag along an edge or wholly outside the screen).
std::optional<capture::Area> area_of_drag(QPoint press, QPoint release, QSize screen);

// A full-screen, frameless window showing a frame of the screen at one frame pixel per screen
// (device) pixel, on which the user draws the capture area with the left mouse button: a rubber
// band follows the drag with the chosen size beside it, and a hint line says what to do. Releasing
// the button accepts the area; a click without a drag, Esc, a right click or closing the window
// cancels.
class AreaPicker : public QWidget {
    Q_OBJECT

public:
    // `frame` is the whole primary screen, as its copier gives it; the window takes a copy.
    explicit AreaPicker(const Bitmap& frame);

    // Shows the window full-screen on the primary screen and waits, in a local event loop, for
    // the user to choose; hides it again before returning. The area is in frame pixels, within
    // the frame.
    std::optional<capture::Area> pick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A position in the window as a point of the frame.
    QPoint frame_point(QPointF position) const;
    void show_band(QPoint to);
    void finish(std::optional<capture::Area> area);

    QImage frame_;
    QLabel* hint_;
    QLabel* size_;
    QRubberBand* band_;
    std::optional<QPoint> press_;  // in window coordinates, while the left button is held
    std::optional<capture::Area> chosen_;
    bool done_ = false;
    QEventLoop loop_;
};

// What "Zachytit oblast mapy dle velikosti okna programu" does on a Wayland desktop, where the
// program cannot learn where its own window is: hides `main_window`, gives the compositor a moment
// to draw the screen without it, copies the whole primary screen, lets the user draw the area on
// that frame (AreaPicker) and shows `main_window` again, whatever happened. Nothing when the user
// cancelled. The copier's errors pass through.
std::optional<capture::Area> pick_area_on_screen(QWidget& main_window, capture::ScreenFacts& screen,
                                                 capture::ScreenCopier& copier);

}  // namespace loxera
