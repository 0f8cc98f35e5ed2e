#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "capture/countdown.h"
#include "capture/platform_interfaces.h"

class QLabel;
class QTimer;

namespace loxera {

// The STOP window: a small red box in a corner of the screen outside the capture area, above every
// other window, that shows a run's remaining time and progress; a click on it stops the run.
// Created hidden; the capture run places, shows and hides it. It is a top-level window of its own,
// so it stays on screen while the main window is hidden, and one the window manager leaves alone
// (override-redirect), so no full-screen window is stacked above it.
class TForm2 : public QWidget, public capture::StopWindow {
    Q_OBJECT

public:
    // `state` is the run state shared with the capture engine and must outlive the window.
    // `show_main_window` brings the main window back after a click.
    TForm2(capture::CaptureState& state, std::function<void()> show_main_window,
           char decimal_separator);

    // capture::StopWindow
    void show() override;
    void hide() override;
    void place(int left, int top) override;
    void start_timer() override;
    void stop_timer() override;
    void set_progress(const std::string& text) override;

    // A click on the red box "STOP": set the stop flag, hide this window, show the main window.
    void Image1Click();
    void Timer1Timer();

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QTimer* Timer1() const { return timer1_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    capture::CaptureState& state_;
    std::function<void()> show_main_window_;
    char decimal_separator_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QTimer* timer1_;
    // Raises the window while it is shown: a window manager stacks a full-screen map or the
    // window a drag pressed on above it, whatever its hints say.
    QTimer* keep_on_top_;
    QPoint place_;
};

// The STOP window of a capture that runs without the main window (from the command line), as
// the capture run sees it: a click on it stops the run. Needs a QApplication.
std::unique_ptr<capture::StopWindow> make_stop_window(capture::CaptureState& state,
                                                      char decimal_separator);

}  // namespace loxera
