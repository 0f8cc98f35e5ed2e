// The page layout window and the preview under a real window manager (openbox): they belong to the
// main window and open above it, also when the main window is kept on top of all others, whether
// "always on top" was switched before they were first shown or between two showings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "app/gui/program_windows.h"
#include "app/gui/program_run.h"
#include "image/bitmap.h"
#include "layout/grid_preview.h"
#include "layout/page_grid.h"
#include "ui_main_window.h"

// After Qt's headers: Xlib's macros (Bool, Status, ...) break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace loxera {
namespace {

// How long a wait for the window manager may take: generous, for a loaded machine; a wait ends as
// soon as its condition holds.
constexpr int kWindowManagerLimitMs = 30000;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// The managed windows from the bottom to the top, as the window manager stacks them.
std::vector<Window> stacking(Display* display) {
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_WINDOW,
                           &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        const auto* ids = reinterpret_cast<const Window*>(data);
        windows.assign(ids, ids + count);
        XFree(data);
    }
    return windows;
}

// Whether `upper` is stacked above `lower`; both must be managed.
bool stacked_above(Display* display, Window upper, Window lower) {
    const std::vector<Window> order = stacking(display);
    const auto up = std::find(order.begin(), order.end(), upper);
    const auto low = std::find(order.begin(), order.end(), lower);
    return up != order.end() && low != order.end() && up > low;
}

Window transient_for(Display* display, Window window) {
    Window owner = 0;
    return XGetTransientForHint(display, window, &owner) ? owner : 0;
}

class LayoutWindowsOnTop : public test::ProgramRun {
protected:
    LayoutWindowsOnTop() : display(XOpenDisplay(nullptr)) {}

    // Waits until the window manager stacks `upper` above the main window.
    ::testing::AssertionResult opens_above_main(QWidget& upper) {
        // The top-level native windows, as the window manager knows them.
        const auto main = static_cast<Window>(windows.main_window.windowHandle()->winId());
        const auto window = static_cast<Window>(upper.windowHandle()->winId());
        const bool above = QTest::qWaitFor(
            [&] { return stacked_above(display.get(), window, main); }, kWindowManagerLimitMs);
        if (above && transient_for(display.get(), window) == main) {
            return ::testing::AssertionSuccess();
        }
        std::ostringstream text;
        text << std::hex << upper.objectName().toStdString() << " 0x" << window
             << " transient for 0x" << transient_for(display.get(), window) << ", main window 0x"
             << main << ", stacking from the bottom:";
        for (const Window w : stacking(display.get())) {
            text << " 0x" << w;
        }
        return ::testing::AssertionFailure() << text.str();
    }

    void keep_main_on_top(bool on) {
        QCheckBox* box = windows.main_window.controls().CheckBox1;
        if (box->isChecked() != on) {
            box->click();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.main_window, kWindowManagerLimitMs));
        ASSERT_EQ(windows.main_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
    }

    DisplayHandle display;
    ProgramWindows windows{paths, modules};
};

TEST_F(LayoutWindowsOnTop, OpenAboveTheMainWindowKeptOnTop) {
    ASSERT_TRUE(display) << "no X display";
    windows.main_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.main_window, kWindowManagerLimitMs));

    // Kept on top before the layout window is first shown.
    keep_main_on_top(true);
    windows.main_window.controls().Button13->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.page_settings, kWindowManagerLimitMs));
    EXPECT_TRUE(opens_above_main(windows.page_settings));
    windows.page_settings.close();

    // Switched off and on again while the layout window was closed: the main window's native
    // window is new, and the layout window opens above that one.
    keep_main_on_top(false);
    keep_main_on_top(true);
    windows.main_window.controls().Button13->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.page_settings, kWindowManagerLimitMs));
    EXPECT_TRUE(opens_above_main(windows.page_settings));
    windows.page_settings.close();

    // The preview as the export shows it.
    const GridSettings settings{
        page_size_for_orientation(Orientation::Portrait), {1, 1, 1, 1}, 2, 1};
    PreviewPicture preview;
    preview.picture = Bitmap(40, 30);
    preview.map_width = 40;
    preview.map_height = 30;
    windows.preview.show_grid(preview, PageGrid(40, 30, settings, RoundingRule::Upward));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.preview, kWindowManagerLimitMs));
    EXPECT_TRUE(opens_above_main(windows.preview));
    windows.preview.hide_preview();
}

}  // namespace
}  // namespace loxera
