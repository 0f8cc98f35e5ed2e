#include "app/gui/stop_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app/gui/program_run.h"

namespace loxera {
namespace {

class TForm2Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::keep_application("tform2_test"); }

    capture::CaptureState state;
    int main_window_shown = 0;
    TForm2 form{state, [this] { ++main_window_shown; }, ','};
};

TEST_F(TForm2Test, IsASmallRedFramelessTopmostBoxAtTheTopLeftCorner) {
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.geometry(), QRect(0, 0, 98, 46));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(form.Label1()->text(), "STOP");
    EXPECT_EQ(form.Label1()->pos(), QPoint(24, 8));
    EXPECT_EQ(form.Label1()->font().pixelSize(), 21);
    EXPECT_EQ(form.Label2()->text(), "");
    EXPECT_EQ(form.Label3()->geometry().right() + 1, 95);
    EXPECT_EQ(form.Label3()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(form.Timer1()->interval(), 100);
    EXPECT_FALSE(form.Timer1()->isActive());
}

TEST_F(TForm2Test, StandsWhereTheRunPlacesItOutsideTheWindowManagersStacking) {
    form.place(1822, 1034);
    form.show();
    EXPECT_EQ(form.geometry(), QRect(1822, 1034, 98, 46));
    EXPECT_TRUE(form.windowFlags() & Qt::BypassWindowManagerHint);
    form.place(0, 1034);  // a new run while it is shown
    EXPECT_EQ(form.pos(), QPoint(0, 1034));
}

TEST_F(TForm2Test, TimerCountsDownInTheLocaleFormAndStopsAtZero) {
    state.remaining_ms = 120000;
    form.start_timer();
    form.Timer1Timer();
    EXPECT_EQ(form.Label2()->text(), "119,9s");
    state.remaining_ms -= 920;
    form.Timer1Timer();
    EXPECT_EQ(form.Label2()->text(), "118,88s");

    state.remaining_ms = 50;
    form.Timer1Timer();
    EXPECT_FALSE(form.Timer1()->isActive());
    EXPECT_EQ(form.Label2()->text(), "118,88s");  // keeps its last text
}

TEST_F(TForm2Test, RealTimerTicksWhileMessagesAreHandled) {
    // Only that the timer ticks by itself, whole ticks at a time: how many ticks a loaded machine
    // manages in a given time is no property of the window.
    state.remaining_ms = 10000;
    form.start_timer();
    EXPECT_TRUE(QTest::qWaitFor([this] { return state.remaining_ms <= 9800; }, 10000));
    form.stop_timer();
    const double ticks = (10000 - state.remaining_ms) / 100;
    EXPECT_EQ(ticks, std::floor(ticks));
    EXPECT_EQ(form.Label2()->text(),
              QString::number(state.remaining_ms / 1000).replace('.', ',') + "s");
}

TEST_F(TForm2Test, ClickOnTheRedAreaOrOnTheWordStopStopsTheRun) {
    for (const QPoint point : {QPoint(3, 3), QPoint(40, 18)}) {
        state.stop_requested = false;
        form.show();
        QTest::mouseClick(&form, Qt::LeftButton, {}, point);
        EXPECT_TRUE(state.stop_requested);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(main_window_shown, 2);
}

TEST_F(TForm2Test, ShowsTheProgressCounter) {
    form.set_progress("7/25");
    EXPECT_EQ(form.Label3()->text(), "7/25");
    EXPECT_TRUE(form.Label3()->alignment() & Qt::AlignRight);
}

}  // namespace
}  // namespace loxera
