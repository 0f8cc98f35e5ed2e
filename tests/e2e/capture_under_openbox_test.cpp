// The windows of a capture under a real window manager (openbox). The STOP window over a map shown
// full screen: it is the topmost window whenever it is shown, by the X server's own stacking
// order, it never ends up in a tile nor takes a drag meant for the map, and Esc stops the run
// wherever the focus is. The main window can be sized over the map through the window manager,
// and the area button takes that size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/gui/program_windows.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/program_run.h"
#include "app/settings.h"
#include "base/message_ids.h"
#include "image/png.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"
#include "viewer_process.h"

// After Qt's headers: Xlib's macros (Bool, Status, CursorShape...) break them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef Button1  // the window's buttons, not the pointer's
#undef Button2

namespace loxera {
namespace {

// How long a wait for the window manager may take: generous, for a loaded machine; a wait ends as
// soon as its condition holds.
constexpr int kWindowManagerLimitMs = 30000;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

struct TreeFree {
    void operator()(Window* children) const { XFree(children); }
};

// The topmost mapped child of the root window: the one the user sees above all others.
Window topmost_viewable(Display* display) {
    Window root_return = 0;
    Window parent = 0;
    Window* raw_children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &raw_children, &count);
    const std::unique_ptr<Window, TreeFree> children(raw_children);
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children.get()[i], &attributes) &&
            attributes.map_state == IsViewable) {
            return children.get()[i];
        }
    }
    return 0;
}

class UnderOpenbox : public test::ProgramRun {
protected:
    static void SetUpTestSuite() { test::keep_application("stop_window_on_top_test"); }

    UnderOpenbox() : display(XOpenDisplay(nullptr)) {
        UserSettings(paths.data_folder).set_output_folder(output.folder());
        UserSettings(paths.data_folder).set_language_index(1);
    }

    void type_run(Ui::Tmapy_form& ui, int x, int y, int width, int height, int rows, int cols,
                  int interval) {
        ui.x_edit->setText(QString::number(x));
        ui.y_edit->setText(QString::number(y));
        ui.sirka_edit->setText(QString::number(width));
        ui.vyska_edit->setText(QString::number(height));
        ui.pocet_nahoru_Edit->setText(QString::number(rows));
        ui.pocet_doleva_edit->setText(QString::number(cols));
        ui.cas_Edit->setText(QString::number(interval));
        ui.RadioButton1->setChecked(true);
    }

    // Runs `check` every 20 ms while the run lets messages be handled.
    void every_moment(const std::function<void()>& check) {
        sampler.setInterval(20);
        QObject::connect(&sampler, &QTimer::timeout, check);
        sampler.start();
    }

    test::TempDir output;
    DisplayHandle display;
    QTimer sampler;
};

TEST_F(UnderOpenbox, AboveAFullScreenMapAndNeverInTheTiles) {
    ASSERT_TRUE(display);
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    windows.main_window.show();
    // The map opens over the program's window, as the user opens it after starting the program.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.main_window, kWindowManagerLimitMs));
    const test::ViewerProcess viewer(100, 100, {}, true);
    // A map over the whole screen, captured from (5, 5): no corner of the screen is free.
    type_run(ui, 5, 5, 1910, 1070, 2, 2, 1);

    int shown = 0;
    int covered = 0;
    every_moment([&] {
        if (windows.stop_window.isVisible()) {
            ++shown;
            covered += topmost_viewable(display.get()) != windows.stop_window.winId();
        }
    });
    const test::ModalBoxAnswerer boxes;
    ui.Button1->click();
    sampler.stop();

    EXPECT_GT(shown, 0);
    EXPECT_EQ(covered, 0) << "of " << shown;
    const Bitmap map = read_png(output.folder() + "Velunor.png");
    ASSERT_EQ(map.width(), 1910 + (1910 - 64));
    ASSERT_EQ(map.height(), 1070 + (1070 - 64));
    EXPECT_EQ(test::pixels_unlike_picture(map, 100 + 5, 100 + 5), 0);
}

TEST_F(UnderOpenbox, EscapeStopsTheRunWhileTheMapHasTheFocus) {
    ASSERT_TRUE(display);
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    windows.main_window.move(1200, 500);
    windows.main_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.main_window, kWindowManagerLimitMs));
    const test::ViewerProcess viewer(1500, 900, {}, true);
    type_run(ui, 100, 120, 300, 200, 3, 3, 0);

    bool pressed = false;
    every_moment([&] {
        // Once the first drag is over, the map has the focus and STOP shows.
        if (!pressed && windows.stop_window.isVisible()) {
            pressed = true;
            const KeyCode escape = XKeysymToKeycode(display.get(), XK_Escape);
            XTestFakeKeyEvent(display.get(), escape, True, CurrentTime);
            XTestFakeKeyEvent(display.get(), escape, False, CurrentTime);
            XSync(display.get(), False);
        }
    });
    const test::ModalBoxAnswerer boxes;
    ui.Button1->click();
    sampler.stop();

    ASSERT_TRUE(pressed);
    const MessageCatalogue catalogue(paths.catalogue_path, [] { return std::string("EN"); });
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().back(), catalogue.text(msg::kCaptureStopped));
    int tiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(paths.images_folder)) {
        tiles += entry.path().extension() == ".png";
    }
    EXPECT_LE(tiles, 3);  // one more tile at most after the first drag
    EXPECT_TRUE(windows.main_window.isVisible());
    EXPECT_FALSE(windows.stop_window.isVisible());
    EXPECT_FALSE(std::filesystem::exists(output.folder() + "Velunor.png"));
}

// Asks the window manager to give the window a new size, as a user dragging its border does
// (EWMH _NET_MOVERESIZE_WINDOW, width and height only, from the user).
void resize_through_window_manager(Display* display, Window window, int width, int height) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (1L << 10) | (1L << 11) | (2L << 12);
    event.xclient.data.l[3] = width;
    event.xclient.data.l[4] = height;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

TEST_F(UnderOpenbox, MainWindowIsSizedOverTheMapAndGivesTheArea) {
    ASSERT_TRUE(display);
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    windows.main_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.main_window, kWindowManagerLimitMs));

    resize_through_window_manager(display.get(), windows.main_window.winId(), 1100, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.main_window.size() == QSize(1100, 800); },
                                kWindowManagerLimitMs))
        << windows.main_window.width() << " x " << windows.main_window.height();
    ui.Button2->click();
    const QRect frame = windows.main_window.frameGeometry();
    EXPECT_GE(frame.width(), 1100);
    EXPECT_EQ(ui.sirka_edit->text(), QString::number(frame.width()));
    EXPECT_EQ(ui.vyska_edit->text(), QString::number(frame.height()));
}

}  // namespace
}  // namespace loxera
