// The Windows back end on a real screen (wine on a private X server): GDI copies, SendInput
// pointer moves and the Esc hot key, each checked against what the system itself reports.
#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <climits>
#include <memory>

#include "base/message_ids.h"
#include "base/rounding.h"
#include "base/user_error.h"
#include "capture/map_drag.h"
#include "capture/win32/win32_devices.h"

namespace loxera::capture::win32 {
namespace {

constexpr int kWaitMs = 10000;

// A pixel of the picture the test window shows: red across, green down, blue both ways, so that
// swapped channels, a mirrored row order or an offset of one pixel all show.
QRgb shown_pixel(int x, int y) {
    return qRgb((x * 3) & 0xFF, (y * 5) & 0xFF, ((x + 2 * y) * 7) & 0xFF);
}

// A frameless window above the others showing the picture at a known place.
class PictureWindow : public QWidget {
public:
    PictureWindow(int x, int y, int w, int h)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          picture_(w, h, QImage::Format_RGB32) {
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                picture_.setPixel(column, row, shown_pixel(column, row));
            }
        }
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(x, y, w, h);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

class Win32DevicesTest : public ::testing::Test {
protected:
    Win32Devices devices;
};

// Qt asks the system in its own way (the monitors' descriptions): both must tell the same screen.
TEST_F(Win32DevicesTest, ScreenFactsAreThoseOfThePrimaryScreen) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize size = primary->geometry().size() * primary->devicePixelRatio();
    const ScreenSize facts = devices.screen.primary_screen_size();
    EXPECT_EQ(facts.width, size.width());
    EXPECT_EQ(facts.height, size.height());
    EXPECT_EQ(devices.screen.monitor_count(), QGuiApplication::screens().size());
    EXPECT_EQ(devices.screen.logical_pixels_per_inch(),
              qRound(primary->logicalDotsPerInch() * primary->devicePixelRatio()));
}

TEST_F(Win32DevicesTest, ACopyShowsExactlyThePixelsOnTheScreen) {
    constexpr int kLeft = 101, kTop = 77, kWidth = 64, kHeight = 48;
    PictureWindow window(kLeft, kTop, kWidth, kHeight);
    window.show();
    // The copy takes the window with a margin around it, so that where it puts the window's
    // pixels tells where it copied from.
    constexpr int kMarginX = 11, kMarginY = 6;
    int wrong = -1;
    const bool shown = QTest::qWaitFor(
        [&] {
            const Bitmap copy = devices.screen.copy(kLeft - kMarginX, kTop - kMarginY,
                                                    kWidth + 2 * kMarginX, kHeight + 2 * kMarginY);
            wrong = copy.width() == kWidth + 2 * kMarginX && copy.height() == kHeight + 2 * kMarginY
                        ? 0
                        : -2;
            for (int y = 0; wrong >= 0 && y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const QRgb expected = shown_pixel(x, y);
                    wrong += copy.pixel(x + kMarginX, y + kMarginY) !=
                             Rgb{static_cast<std::uint8_t>(qRed(expected)),
                                 static_cast<std::uint8_t>(qGreen(expected)),
                                 static_cast<std::uint8_t>(qBlue(expected))};
                }
            }
            return wrong == 0;
        },
        kWaitMs);
    EXPECT_TRUE(shown) << wrong << " pixels differ (-2: wrong size)";
}

TEST_F(Win32DevicesTest, AreasThatLeaveTheScreenAreRefused) {
    const ScreenSize screen = devices.screen.primary_screen_size();
    const struct {
        const char* what;
        int x, y, w, h;
    } cases[] = {
        {"left of the screen", -1, 0, 10, 10},
        {"above the screen", 0, -1, 10, 10},
        {"past the right edge", screen.width - 9, 0, 10, 10},
        {"past the bottom", 0, screen.height - 9, 10, 10},
        {"no width", 0, 0, 0, 10},
        {"no height", 0, 0, 10, 0},
        {"negative width", 20, 20, -5, 10},
        {"an edge past the largest int", INT_MAX - 5, 0, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            devices.screen.copy(c.x, c.y, c.w, c.h);
            ADD_FAILURE() << "copied";
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), msg::kScreenCopyFailed);
        }
    }
    const Bitmap whole = devices.screen.copy(0, 0, screen.width, screen.height);
    EXPECT_EQ(whole.width(), screen.width);
    EXPECT_EQ(whole.height(), screen.height);
}

// The engine normalises a point as mouse_event takes it, under either rounding rule of a run;
// the pointer must land on that very pixel, the screen's last row and column included.
TEST_F(Win32DevicesTest, ThePointerLandsOnThePixelTheEngineMeant) {
    const ScreenSize screen = devices.screen.primary_screen_size();
    const POINT points[] = {{0, 0},
                            {1, 1},
                            {screen.width - 1, screen.height - 1},
                            {screen.width / 2 + 1, screen.height / 3},
                            {333, 777 % screen.height},
                            {screen.width - 2, 2}};
    for (const RoundingRule rule : {RoundingRule::HalfEven, RoundingRule::Upward}) {
        for (const POINT point : points) {
            SCOPED_TRACE(testing::Message() << point.x << ", " << point.y << " upward "
                                            << (rule == RoundingRule::Upward));
            devices.mouse.mouse_event(kMouseAbsolute | kMouseMove,
                                      normalised_coordinate(point.x, screen.width, rule),
                                      normalised_coordinate(point.y, screen.height, rule));
            POINT now{-1, -1};
            const bool landed = QTest::qWaitFor(
                [&] { return GetCursorPos(&now) && now.x == point.x && now.y == point.y; }, 2000);
            EXPECT_TRUE(landed) << "at " << now.x << ", " << now.y;
        }
    }
}

void press_escape() {
    INPUT keys[2]{};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_ESCAPE;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
}

// Waits for a press, handling the thread's window messages only through pressed() itself, or
// through Qt's event loop first, which takes every message of the thread as the window's run
// does between its polls.
bool press_seen(EscapeHotKey& watch, bool qt_handles_messages_first) {
    return QTest::qWaitFor(
        [&] {
            if (qt_handles_messages_first) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            }
            return watch.pressed();
        },
        kWaitMs);
}

TEST(EscapeHotKeyTest, APressIsSeenOnceWhoeverHandlesTheMessages) {
    EscapeHotKey watch;
    ASSERT_TRUE(watch.watching());
    EXPECT_FALSE(watch.pressed());
    for (const bool qt_first : {false, true}) {
        SCOPED_TRACE(qt_first ? "Qt's event loop first" : "pressed() alone");
        press_escape();
        EXPECT_TRUE(press_seen(watch, qt_first));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        EXPECT_FALSE(watch.pressed()) << "one press told twice";
    }
}

// Esc is one program's hot key at a time; a watch gives it back when it ends, however often.
TEST(EscapeHotKeyTest, TheKeyIsHeldOnlyWhileAWatchLives) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        auto first = std::make_unique<EscapeHotKey>();
        ASSERT_TRUE(first->watching());
        {
            const EscapeHotKey second;
            EXPECT_FALSE(second.watching());
        }
        // The watch that never held the key took nothing from the one that does.
        press_escape();
        EXPECT_TRUE(press_seen(*first, false));
        first.reset();
    }
    EscapeHotKey after;
    EXPECT_TRUE(after.watching());
}

}  // namespace
}  // namespace loxera::capture::win32

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
