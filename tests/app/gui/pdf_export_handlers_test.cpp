// The PDF group of the main window offscreen: the calibration drag on Panel1 and the settings
// window opened without a modal loop.
#include "app/gui/pdf_export_handlers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "app/gui/application.h"
#include "app/gui/grid_preview_window.h"
#include "app/gui/language_modules.h"
#include "app/gui/main_window.h"
#include "app/gui/page_layout_window.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/program_run.h"
#include "image/png.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"

namespace loxera {
namespace {

class PdfHandlersTest : public test::ProgramRun {
protected:
    static void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    Rounding rounding;  // outlives the main window and the export's worker thread
    Tmapy_form main_window{paths, modules};
    DragState drag;
    TForm1 settings{dir.folder() + "pdf.ini", '.', drag, rounding, &main_window};
    TForm3 preview{&main_window};
    PdfExportHandlers handlers{main_window, settings, preview, drag, rounding};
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

TEST_F(PdfHandlersTest, HandleBesideTheBarEndTakesTheDragAndTheLengthShows) {
    main_window.show();
    QFrame* panel = main_window.controls().Panel1;
    auto* handle = panel->parentWidget()->findChild<QFrame*>("Panel1Handle");
    ASSERT_NE(handle, nullptr);
    // Dragged down to a pixel, the bar can still be taken by its handle.
    send(panel, QEvent::MouseButtonPress, {180, 9}, Qt::LeftButton);
    send(panel, QEvent::MouseMove, {-400, 9}, Qt::LeftButton);
    send(panel, QEvent::MouseButtonRelease, {-400, 9}, Qt::NoButton);
    ASSERT_EQ(panel->width(), 1);
    EXPECT_EQ(handle->geometry().left(), panel->geometry().right() + 1);
    EXPECT_TRUE(handle->isVisible());

    send(handle, QEvent::MouseButtonPress, {3, 9}, Qt::LeftButton);
    send(handle, QEvent::MouseMove, {123, 9}, Qt::LeftButton);
    EXPECT_EQ(panel->width(), 121);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("121 px"));
    send(handle, QEvent::MouseButtonRelease, {123, 9}, Qt::NoButton);
    EXPECT_EQ(handle->geometry().left(), panel->geometry().right() + 1);
    EXPECT_FALSE(QToolTip::isVisible());
}

// A write that fails reaches the user as one box in their language naming the file and the
// system's reason, through the application's error handler, and the previous atlas stays.
TEST_F(PdfHandlersTest, FailedWriteIsShownWithTheFileAndTheReason) {
    test::SmallFileSystem output(256 * 1024);
    if (!output.available()) {
        GTEST_SKIP() << output.reason();
    }
    const std::filesystem::path atlas = output / "vysledne_pdf.pdf";
    test::write_file(atlas, "previous atlas");
    output.make_read_only();
    write_png(dir / "map.png", Bitmap(300, 200));
    main_window.paths().output_folder = output.path().string() + "/";
    main_window.controls().Edit7->setText(QString::fromStdString((dir / "map.png").string()));

    auto& application = dynamic_cast<LoxeraApplication&>(*QCoreApplication::instance());
    application.set_catalogue(main_window.catalogue());
    const test::ModalBoxAnswerer boxes(QMessageBox::Yes);
    bool clicked = false;
    // Through the event loop, as a real click, so that the application's handler sees the failure.
    QTimer::singleShot(0, [&] {
        clicked = true;
        main_window.controls().Button12->click();
    });
    const bool answered =
        QTest::qWaitFor([&] { return clicked && boxes.texts().size() >= 2; }, 30000);
    application.set_catalogue(std::nullopt);
    ASSERT_TRUE(answered);
    ASSERT_EQ(boxes.texts().size(), 2u);  // the question, then the failure
    // The system's reason in the user's language too.
    EXPECT_EQ(boxes.texts()[1], "Soubor " + atlas.string() +
                                    " nelze zapsat: systém souborů je jen pro čtení. Předchozí "
                                    "soubor tohoto jména zůstal beze změny.");
    EXPECT_EQ(test::read_file(atlas), "previous atlas");
    EXPECT_FALSE(main_window.controls().ProgressBar1->isVisible());
}

TEST_F(PdfHandlersTest, Button13ShowsTheSettingsWindowWithoutBlocking) {
    main_window.controls().Button13->click();
    EXPECT_TRUE(settings.isVisible());
    EXPECT_FALSE(settings.isModal());
    EXPECT_EQ(settings.orientation(), Orientation::Portrait);  // nothing stored: portrait
}

}  // namespace
}  // namespace loxera
