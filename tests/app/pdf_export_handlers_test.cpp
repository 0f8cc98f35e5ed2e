// The PDF group of the main window offscreen: the calibration drag on Panel1 and the settings
// window opened without a modal loop.
#include "app/gui/pdf_export_handlers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>

#include "app/gui/language_modules.h"
#include "app/gui/mapy_form.h"
#include "app/gui/tform1.h"
#include "app/gui/tform3.h"
#include "app/program_run.h"
#include "support/temp_dir.h"
#include "ui_mapy_form.h"

namespace loxera {
namespace {

class PdfHandlersTest : public test::ProgramRun {
protected:
    static void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    Tmapy_form main_window{paths, modules};
    TForm1 settings{dir.folder() + "pdf.ini", '.', &main_window};
    TForm3 preview{&main_window};
    PdfExportHandlers handlers{main_window, settings, preview};
};

TEST_F(PdfHandlersTest, Panel1FollowsTheMouseButKeepsOnePixel) {
    QFrame* panel = main_window.controls().Panel1;
    ASSERT_EQ(panel->width(), 185);
    send(panel, QEvent::MouseButtonPress, {180, 9}, Qt::LeftButton);
    send(panel, QEvent::MouseMove, {240, 9}, Qt::LeftButton);
    EXPECT_EQ(panel->width(), 245);
    send(panel, QEvent::MouseMove, {-400, 9}, Qt::LeftButton);
    EXPECT_EQ(panel->width(), 1);
    send(panel, QEvent::MouseButtonRelease, {-400, 9}, Qt::NoButton);
    send(panel, QEvent::MouseMove, {100, 9}, Qt::NoButton);
    EXPECT_EQ(panel->width(), 1);  // no drag after the release
    // A quick second press arrives as a double click and starts a drag all the same.
    send(panel, QEvent::MouseButtonDblClick, {0, 9}, Qt::LeftButton);
    send(panel, QEvent::MouseMove, {99, 9}, Qt::LeftButton);
    EXPECT_EQ(panel->width(), 100);
    send(panel, QEvent::MouseButtonRelease, {99, 9}, Qt::NoButton);
}

TEST_F(PdfHandlersTest, Button13ShowsTheSettingsWindowWithoutBlocking) {
    main_window.controls().Button13->click();
    EXPECT_TRUE(settings.isVisible());
    EXPECT_FALSE(settings.isModal());
    EXPECT_EQ(settings.orientation(), 0);  // nothing stored yet: the show routine reads 0
}

}  // namespace
}  // namespace loxera
