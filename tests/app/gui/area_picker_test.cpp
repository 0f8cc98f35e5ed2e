// Drawing the capture area on a frame of the screen, as "Zachytit oblast mapy dle velikosti okna
// programu" does on Wayland: the area a drag spans, the picker window driven by the mouse and
// Esc, the main window hidden while the frame is taken, and the button's choice of the back end.
#include "app/gui/area_picker.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRubberBand>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/gui/application.h"
#include "app/gui/main_window.h"
#include "app/gui/program_windows.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/program_run.h"
#include "app/settings.h"
#include "base/ini_file.h"
#include "base/message_ids.h"
#include "capture/platform_interfaces.h"
#include "image/bitmap.h"
#include "ui_main_window.h"

namespace loxera {

namespace capture {
bool operator==(const Area& a, const Area& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
void PrintTo(const Area& area, std::ostream* out) {
    *out << area.width << " x " << area.height << " at (" << area.x << ", " << area.y << ")";
}
}  // namespace capture

namespace {

using capture::Area;

TEST(AreaOfDragTest, SpansThePointsInAnyDirectionWithinTheScreen) {
    const QSize screen(1920, 1080);
    const struct {
        const char* what;
        QPoint press;
        QPoint release;
        std::optional<Area> area;
    } cases[] = {
        {"down and right", {10, 20}, {410, 320}, Area{10, 20, 400, 300}},
        {"up and left", {410, 320}, {10, 20}, Area{10, 20, 400, 300}},
        {"up and right", {10, 320}, {410, 20}, Area{10, 20, 400, 300}},
        {"down and left", {410, 20}, {10, 320}, Area{10, 20, 400, 300}},
        {"one pixel", {5, 5}, {6, 6}, Area{5, 5, 1, 1}},
        {"the whole screen", {0, 0}, {1920, 1080}, Area{0, 0, 1920, 1080}},
        {"past the right and bottom", {1800, 1000}, {2500, 1500}, Area{1800, 1000, 120, 80}},
        {"past the left and top", {100, 50}, {-30, -7}, Area{0, 0, 100, 50}},
        {"from outside to outside", {-10, -10}, {2000, 1100}, Area{0, 0, 1920, 1080}},
        {"a click", {300, 200}, {300, 200}, std::nullopt},
        {"a line across", {100, 200}, {500, 200}, std::nullopt},
        {"a line down", {100, 200}, {100, 600}, std::nullopt},
        {"along the right edge, outside", {1950, 10}, {2100, 500}, std::nullopt},
        {"wholly above the screen", {10, -50}, {500, -5}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(area_of_drag(c.press, c.release, screen), c.area);
    }
    EXPECT_EQ(area_of_drag({0, 0}, {10, 10}, QSize(0, 0)), std::nullopt);
}

// A frame whose every pixel tells where it is, so that a picture shown 1:1 can be recognised.
Bitmap numbered_frame(int width, int height) {
    Bitmap frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.set_pixel(
                x, y, Rgb{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90});
        }
    }
    return frame;
}

// The picker that is open, once pick() has shown it.
AreaPicker* open_picker() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* picker = qobject_cast<AreaPicker*>(widget); picker && picker->isVisible()) {
            return picker;
        }
    }
    return nullptr;
}

// Runs `user` on the picker as soon as it is open, from within its event loop.
void when_open(std::function<void(AreaPicker&)> user) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, user = std::move(user)] {
        if (AreaPicker* picker = open_picker()) {
            poll->stop();
            poll->deleteLater();
            user(*picker);
        }
    });
    poll->start();
}

struct SeenDuringDrag {
    QString size_text;
    bool size_visible = false;
    QRect band;
};

// Presses the left button at `press`, moves to `release` in two steps and releases there,
// noting what the picker showed before the release.
void drag(AreaPicker& picker, QPoint press, QPoint release, SeenDuringDrag& seen) {
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(&picker, (press + release) / 2);
    QTest::mouseMove(&picker, release);
    const auto* size = picker.findChild<QLabel*>("size");
    seen.size_text = size->text();
    seen.size_visible = size->isVisible();
    const auto* band = picker.findChild<QRubberBand*>();
    seen.band = band->isVisible() ? band->geometry() : QRect();
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, release);
}

TEST(AreaPickerTest, ShowsTheFrameOneToOne) {
    AreaPicker picker(numbered_frame(60, 40));
    when_open([](AreaPicker& open) {
        const QImage shown = open.grab().toImage();
        for (const QPoint at : {QPoint(0, 0), QPoint(59, 39), QPoint(31, 17)}) {
            EXPECT_EQ(shown.pixelColor(at), QColor(at.x() * 4, at.y() * 4, 90)) << at.x();
        }
        EXPECT_EQ(shown.pixelColor(61, 20), QColor(Qt::black));  // beyond the frame
        QTest::keyClick(&open, Qt::Key_Escape);
    });
    EXPECT_EQ(picker.pick(), std::nullopt);
    EXPECT_FALSE(picker.isVisible());
}

TEST(AreaPickerTest, ADragChoosesTheAreaAndShowsItsSize) {
    const struct {
        const char* what;
        QPoint press;
        QPoint release;
        Area area;
        const char* size;
    } cases[] = {
        {"down and right", {10, 5}, {40, 25}, {10, 5, 30, 20}, "30 × 20"},
        {"up and left", {40, 25}, {10, 5}, {10, 5, 30, 20}, "30 × 20"},
        {"out past the frame's corner", {50, 30}, {300, 200}, {50, 30, 10, 10}, "10 × 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AreaPicker picker(numbered_frame(60, 40));
        SeenDuringDrag seen;
        when_open([&](AreaPicker& open) { drag(open, c.press, c.release, seen); });
        EXPECT_EQ(picker.pick(), c.area);
        EXPECT_EQ(seen.size_text.toStdString(), c.size);
        EXPECT_TRUE(seen.size_visible);
        EXPECT_EQ(seen.band, QRect(c.area.x, c.area.y, c.area.width, c.area.height));
        EXPECT_FALSE(picker.isVisible());
    }
}

TEST(AreaPickerTest, EscARightClickOrAClickWithoutADragChooseNothing) {
    const struct {
        const char* what;
        std::function<void(AreaPicker&)> user;
    } cases[] = {
        {"Esc", [](AreaPicker& open) { QTest::keyClick(&open, Qt::Key_Escape); }},
        {"Esc during a drag",
         [](AreaPicker& open) {
             QTest::mousePress(&open, Qt::LeftButton, Qt::NoModifier, {5, 5});
             QTest::mouseMove(&open, {30, 30});
             QTest::keyClick(&open, Qt::Key_Escape);
         }},
        {"a right click", [](AreaPicker& open) { QTest::mouseClick(&open, Qt::RightButton); }},
        {"a click",
         [](AreaPicker& open) {
             QTest::mouseClick(&open, Qt::LeftButton, {}, {20, 20});
         }},
        {"a drag back to where it began",
         [](AreaPicker& open) {
             QTest::mousePress(&open, Qt::LeftButton, Qt::NoModifier, {20, 20});
             QTest::mouseMove(&open, {35, 30});
             QTest::mouseMove(&open, {20, 20});
             QTest::mouseRelease(&open, Qt::LeftButton, Qt::NoModifier, {20, 20});
         }},
        {"closing the window", [](AreaPicker& open) { open.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AreaPicker picker(numbered_frame(60, 40));
        when_open(c.user);
        EXPECT_EQ(picker.pick(), std::nullopt);
        EXPECT_FALSE(picker.isVisible());
    }
}

// A screen of 60 x 40 pixels that notes how it was copied.
class FakeScreen : public capture::ScreenFacts, public capture::ScreenCopier {
public:
    explicit FakeScreen(const QWidget& main_window) : main_window_(main_window) {}

    capture::ScreenSize primary_screen_size() override { return {60, 40}; }
    int monitor_count() override { return 1; }
    int logical_pixels_per_inch() override { return 96; }
    Bitmap copy(int x, int y, int w, int h) override {
        copied = QRect(x, y, w, h);
        main_window_visible_at_copy = main_window_.isVisible();
        if (fail) {
            throw std::runtime_error("the screen cannot be read");
        }
        return numbered_frame(w, h);
    }

    bool fail = false;
    QRect copied;
    std::optional<bool> main_window_visible_at_copy;

private:
    const QWidget& main_window_;
};

TEST(PickAreaOnScreenTest, HidesTheMainWindowForTheFrameAndShowsItAgain) {
    QWidget main_window;
    main_window.show();
    FakeScreen screen(main_window);
    SeenDuringDrag seen;
    bool main_window_visible_while_picking = true;
    when_open([&](AreaPicker& open) {
        main_window_visible_while_picking = main_window.isVisible();
        drag(open, {7, 9}, {47, 39}, seen);
    });
    EXPECT_EQ(pick_area_on_screen(main_window, screen, screen), (Area{7, 9, 40, 30}));
    EXPECT_EQ(screen.copied, QRect(0, 0, 60, 40));
    EXPECT_EQ(screen.main_window_visible_at_copy, false);
    EXPECT_FALSE(main_window_visible_while_picking);
    EXPECT_TRUE(main_window.isVisible());
}

TEST(PickAreaOnScreenTest, TheMainWindowComesBackWhenTheScreenCannotBeRead) {
    QWidget main_window;
    main_window.show();
    FakeScreen screen(main_window);
    screen.fail = true;
    EXPECT_THROW(pick_area_on_screen(main_window, screen, screen), std::runtime_error);
    EXPECT_EQ(screen.main_window_visible_at_copy, false);
    EXPECT_TRUE(main_window.isVisible());
}

class AreaButtonTest : public test::ProgramRun {
protected:
    void choose_backend(const std::string& name) {
        IniFile(paths.data_folder + UserSettings::kFileName)
            .write_string("nastaveni", UserSettings::kCaptureBackendKey, name);
    }
};

TEST_F(AreaButtonTest, HintSpeaksTheChosenLanguage) {
    Tmapy_form window(paths, modules);
    const struct {
        int language;
        const char* hint;
    } cases[] = {
        {1, "Drag the mouse across the map area; Esc cancels."},
        {2, "Faites glisser la souris sur la zone de la carte ; Échap annule."},
        {0, "Táhněte myší přes oblast mapy; Esc zruší."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        window.controls().ComboBox1->setCurrentIndex(c.language);
        emit window.controls().ComboBox1->activated(c.language);
        const AreaPicker picker(numbered_frame(4, 4));
        EXPECT_EQ(picker.findChild<QLabel*>("hint")->text().toStdString(), c.hint);
    }
}

// The X11 back end takes the main window's frame, as it always did, even where a Wayland
// compositor is running.
TEST_F(AreaButtonTest, OnX11TheAreaIsTheMainWindowsFrame) {
    choose_backend("x11");
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    windows.main_window.show();
    windows.main_window.setGeometry(41, 63, 733, 517);
    const QRect frame = windows.main_window.frameGeometry();
    ui.Button2->click();
    EXPECT_EQ(ui.x_edit->text(), QString::number(frame.left()));
    EXPECT_EQ(ui.y_edit->text(), QString::number(frame.top()));
    EXPECT_EQ(ui.vyska_edit->text(), QString::number(frame.height()));
    EXPECT_EQ(ui.sirka_edit->text(), QString::number(frame.width()));
    EXPECT_EQ(open_picker(), nullptr);
}

// Sets an environment variable for the scope, or unsets it, and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<QByteArray> value)
        : name_(name),
          before_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                  : std::nullopt) {
        set(value);
    }
    ~ScopedEnvironment() { set(before_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name_, *value);
        } else {
            qunsetenv(name_);
        }
    }
    const char* name_;
    std::optional<QByteArray> before_;
};

// Puts the program's failures into the user's language for the scope, as the program does.
class CatalogueOfFailures {
public:
    explicit CatalogueOfFailures(MessageCatalogue catalogue) {
        application().set_catalogue(catalogue);
    }
    ~CatalogueOfFailures() { application().set_catalogue(std::nullopt); }
    CatalogueOfFailures(const CatalogueOfFailures&) = delete;
    CatalogueOfFailures& operator=(const CatalogueOfFailures&) = delete;

private:
    static LoxeraApplication& application() {
        return dynamic_cast<LoxeraApplication&>(*QCoreApplication::instance());
    }
};

// A Wayland back end that cannot be opened is told in a box before the main window hides, and
// the fields stay as they were.
TEST_F(AreaButtonTest, AWaylandBackEndThatCannotOpenIsToldAndChangesNothing) {
    const ScopedEnvironment no_socket("WAYLAND_SOCKET", std::nullopt);
    const ScopedEnvironment no_compositor("WAYLAND_DISPLAY", "loxera-test-no-such-compositor");
    const ScopedEnvironment no_session_bus("DBUS_SESSION_BUS_ADDRESS",
                                           "unix:path=/nonexistent/loxera-test-bus");
    const struct {
        const char* backend;
        int message;
    } cases[] = {{"wlroots", msg::kNoWaylandCompositor}, {"portal", msg::kNoPortal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backend);
        choose_backend(c.backend);
        ProgramWindows windows(paths, modules);
        Ui::Tmapy_form& ui = windows.main_window.controls();
        windows.main_window.show();
        const CatalogueOfFailures told_in_czech(windows.main_window.catalogue());
        ui.x_edit->setText("11");
        ui.y_edit->setText("12");
        ui.vyska_edit->setText("13");
        ui.sirka_edit->setText("14");
        const test::ModalBoxAnswerer boxes;
        ui.Button2->click();
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(boxes.texts()[0], windows.main_window.catalogue().text(c.message));
        EXPECT_EQ(
            (ui.x_edit->text() + ui.y_edit->text() + ui.vyska_edit->text() + ui.sirka_edit->text())
                .toStdString(),
            "11121314");
        EXPECT_TRUE(windows.main_window.isVisible());
        EXPECT_EQ(open_picker(), nullptr);
    }
}

}  // namespace
}  // namespace loxera
