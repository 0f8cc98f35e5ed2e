// The program's windows as start-up makes them, offscreen: which exist and which show, the merge
// again from the main window, the rounding each run of them keeps, and the top-level error
// handler.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <utility>

#include "app/gui/background_run.h"
#include "app/gui/language_modules.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/page_layout_window.h"
#include "app/gui/program_run.h"
#include "app/gui/program_windows.h"
#include "base/message_ids.h"
#include "base/rounding.h"
#include "image/bitmap.h"
#include "image/png.h"
#include "support/temp_dir.h"
#include "tiles/tile_files.h"
#include "ui_main_window.h"

namespace loxera {
namespace {

using test::write_file;

class ProgramWindowsTest : public test::ProgramRun {
protected:
    // Tiles of one colour each, so the merged map shows where each one went.
    void write_tiles(int rows, int columns) {
        for (int c = 1; c <= columns; ++c) {
            for (int r = 1; r <= rows; ++r) {
                Bitmap tile(4, 3);
                for (int y = 0; y < 3; ++y) {
                    for (int x = 0; x < 4; ++x) {
                        tile.set_pixel(x, y,
                                       Rgb{static_cast<std::uint8_t>(c * 40),
                                           static_cast<std::uint8_t>(r * 40), 0});
                    }
                }
                write_tile(paths.images_folder + tile_file_name(c, r), tile);
            }
        }
    }
};

TEST_F(ProgramWindowsTest, AllFourExistAndOnlyTheMainWindowShows) {
    ProgramWindows windows(paths, modules);
    windows.main_window.show();
    const QWidgetList top_level = QApplication::topLevelWidgets();
    for (QWidget* window :
         {static_cast<QWidget*>(&windows.main_window),
          static_cast<QWidget*>(&windows.page_settings),
          static_cast<QWidget*>(&windows.stop_window), static_cast<QWidget*>(&windows.preview)}) {
        EXPECT_TRUE(top_level.contains(window)) << window->objectName().toStdString();
        EXPECT_EQ(window->isVisible(), window == &windows.main_window)
            << window->objectName().toStdString();
    }
    EXPECT_EQ(windows.main_window.windowTitle(), QStringLiteral("Loxera"));
    EXPECT_EQ(windows.stop_window.geometry(), QRect(0, 0, 98, 46));
    EXPECT_FALSE(windows.capture_state.stop_requested);
    EXPECT_FALSE(windows.main_window.controls().Button15->isEnabled());
}

TEST_F(ProgramWindowsTest, MergeAgainUsesTheCountsAndTheDirectionOfTheWindow) {
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    write_tiles(2, 3);

    // A count that is not a whole number does nothing, without a message.
    for (const auto& [rows, columns] : {std::pair{"2,5", "3"}, std::pair{"2", "x"}}) {
        SCOPED_TRACE(std::string(rows) + " x " + columns);
        ui.pocet_nahoru_Edit->setText(rows);
        ui.pocet_doleva_edit->setText(columns);
        {
            const test::ModalBoxAnswerer boxes;
            ui.Button18->click();
            EXPECT_TRUE(boxes.texts().empty());
        }
        EXPECT_FALSE(std::filesystem::exists(paths.merged_map_path));
        EXPECT_FALSE(ui.Button15->isEnabled());
    }

    ui.pocet_nahoru_Edit->setText("2");
    ui.pocet_doleva_edit->setText("3");
    ui.RadioButton1->setChecked(true);  // col-1_row1 at the top left
    const test::ModalBoxAnswerer boxes;
    ui.Button18->click();
    // The merge runs on a worker thread.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !BackgroundRun::of(windows.main_window).running(); }, 30000));
    ASSERT_EQ(boxes.texts().size(), 1u);  // saved (6), open it? (7) in one box
    const Bitmap map = read_png(paths.merged_map_path);
    ASSERT_EQ(map.width(), 12);
    ASSERT_EQ(map.height(), 6);
    EXPECT_EQ(map.pixel(0, 0), (Rgb{40, 40, 0}));
    EXPECT_EQ(map.pixel(11, 5), (Rgb{120, 80, 0}));
    EXPECT_TRUE(ui.Button15->isEnabled());
    EXPECT_TRUE(windows.main_window.isVisible());
}

TEST_F(ProgramWindowsTest, AfterAMergeTheFileFieldNamesTheNewMap) {
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    const std::string earlier = paths.output_folder + "Velunor.png";
    write_png(earlier, Bitmap(2, 2));
    ui.Edit7->setText(QString::fromStdString(earlier));
    write_tiles(1, 2);
    ui.pocet_nahoru_Edit->setText("1");
    ui.pocet_doleva_edit->setText("2");

    const test::ModalBoxAnswerer boxes;
    ui.Button18->click();
    const QString merged = QString::fromStdString(paths.output_folder + "Velunor1.png");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.Edit7->text() == merged; }, 10000))
        << ui.Edit7->text().toStdString();
    EXPECT_EQ(read_png(ui.Edit7->text().toStdString()).width(), 8);
    EXPECT_EQ(read_png(earlier).width(), 2);
}

// Quitting the program with a layout change not saved asks as closing the layout window does;
// Cancel keeps the program and the change.
TEST_F(ProgramWindowsTest, QuittingWithUnsavedLayoutChangesAsksFirst) {
    ProgramWindows windows(paths, modules);
    windows.main_window.show();
    windows.page_settings.show();
    windows.page_settings.findChild<QRadioButton*>("RadioGroup1Item1")->click();
    ASSERT_TRUE(windows.page_settings.has_unsaved_changes());
    {
        const test::ModalBoxAnswerer boxes(QMessageBox::Cancel);
        EXPECT_FALSE(windows.main_window.close());
        EXPECT_EQ(boxes.texts().size(), 1u);
    }
    EXPECT_TRUE(windows.main_window.isVisible());
    EXPECT_TRUE(windows.page_settings.has_unsaved_changes());

    const test::ModalBoxAnswerer boxes(QMessageBox::Discard);
    EXPECT_TRUE(windows.main_window.close());
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_FALSE(windows.page_settings.isVisible());
}

TEST_F(ProgramWindowsTest, TheMainWindowCanBeSizedOverTheMap) {
    ProgramWindows windows(paths, modules);
    Tmapy_form& window = windows.main_window;
    window.show();
    EXPECT_EQ(window.size(), QSize(726, 511));
    window.resize(1100, 800);
    EXPECT_EQ(window.size(), QSize(1100, 800));
    const QPoint start_button = window.controls().Button1->pos();
    window.resize(400, 300);  // never smaller than the controls need
    EXPECT_EQ(window.size(), QSize(726, 511));
    EXPECT_EQ(window.controls().Button1->pos(), start_button);
}

TEST_F(ProgramWindowsTest, AreaButtonTakesTheMainWindowsOuterFrame) {
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    windows.main_window.show();
    windows.main_window.setGeometry(37, 52, 713, 491);
    const QRect frame = windows.main_window.frameGeometry();
    ASSERT_NE(frame.width(), frame.height());
    ui.Button2->click();
    EXPECT_EQ(ui.x_edit->text(), QString::number(frame.left()));
    EXPECT_EQ(ui.y_edit->text(), QString::number(frame.top()));
    EXPECT_EQ(ui.vyska_edit->text(), QString::number(frame.height()));
    EXPECT_EQ(ui.sirka_edit->text(), QString::number(frame.width()));
}

TEST_F(ProgramWindowsTest, StopButtonSaysSoDuringARunAndThatNothingRunsOtherwise) {
    ProgramWindows windows(paths, modules);
    {
        const test::ModalBoxAnswerer boxes;
        windows.main_window.controls().Button5->click();
        EXPECT_FALSE(windows.capture_state.stop_requested);
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(boxes.texts()[0], windows.main_window.catalogue().text(msg::kNothingToStop));
    }
    windows.capture_state.run_active = true;
    const test::ModalBoxAnswerer boxes;
    windows.main_window.controls().Button5->click();
    windows.capture_state.run_active = false;
    EXPECT_TRUE(windows.capture_state.stop_requested);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], windows.main_window.catalogue().text(msg::kStopRequested));
}

class ProgramRunRounding : public test::ProgramRun {};

// An export through the windows switches the rounding of their run, and only of theirs: that
// run's layout window rounds upward from then on, another run's windows still half to even.
TEST_F(ProgramRunRounding, AnExportSwitchesTheRoundingOfItsRunOnly) {
    ProgramWindows exporting(paths, modules);
    ProgramWindows other(paths, modules);
    // Landscape: [bottom] lies at 257.5, 208.5 pixels of the miniature.
    write_file(dir / "pdf.ini", "[orientation]\nitemindex=1\n[bottom]\nleft=14,85\ntop=10,5\n");
    write_png(dir / "map.png", Bitmap(300, 200));
    exporting.main_window.controls().Edit7->setText(
        QString::fromStdString((dir / "map.png").string()));
    {
        const test::ModalBoxAnswerer boxes(QMessageBox::No);  // the atlas is not made
        exporting.main_window.controls().Button12->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !boxes.texts().empty() &&
                       !BackgroundRun::of(exporting.main_window).running();
            },
            30000));
    }
    EXPECT_EQ(exporting.rounding.rule(), RoundingRule::Upward);
    EXPECT_EQ(other.rounding.rule(), RoundingRule::HalfEven);
    exporting.page_settings.show();
    other.page_settings.show();
    const auto bottom = [](const TForm1& form) {
        return form.findChild<QLabel*>("Bottom_Label")->pos();
    };
    EXPECT_EQ(bottom(exporting.page_settings), QPoint(258, 209));
    EXPECT_EQ(bottom(other.page_settings), QPoint(258, 208));
}

TEST(TopLevelErrorHandler, ShowsTheErrorTextAndTheProgramGoesOn) {
    const test::ModalBoxAnswerer boxes;
    bool later_event_ran = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Cannot write the settings file x"); });
    QTimer::singleShot(50, [&] { later_event_ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later_event_ran; }, 10000));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Cannot write the settings file x");
}

}  // namespace
}  // namespace loxera
