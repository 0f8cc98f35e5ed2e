#include "app/gui/page_layout_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/gui/modal_box_answerer.h"
#include "app/gui/program_run.h"
#include "app/gui/program_windows.h"
#include "base/ini_file.h"
#include "base/rounding.h"
#include "layout/page_settings.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"

namespace loxera {
namespace {

using test::TempDir;
using test::write_file;

class TForm1Test : public ::testing::Test {
protected:
    QLabel* label(const char* name) const { return form.findChild<QLabel*>(name); }
    std::string ini() const { return (dir / "pdf.ini").string(); }

    // A press at `from` and moves to `to`, in the label's own coordinates, then a release.
    void drag(QLabel* target, QPoint from, QPoint to) {
        send(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(target, QEvent::MouseMove, to, Qt::LeftButton);
        send(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    TempDir dir;
    DragState drag_record;
    Rounding rounding;  // the run's: no export has run yet
    TForm1 form{(dir / "pdf.ini").string(), ',', drag_record, rounding};

    static void send(QLabel* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(TForm1Test, ResetWritesTheDefaultsAndShowsThem) {
    form.Button2Click();
    const IniFile file(ini());
    EXPECT_EQ(file.read_string("top", "top", ""), "0,7");
    EXPECT_EQ(file.read_real("number_first_left", "left", 0), 19.4);
    EXPECT_EQ(file.read_real("page", "margin-right", 0), 1);
    EXPECT_EQ(file.read_int("orientation", "itemindex", -5), 0);
    // On the 417 x 515 miniature: 10 cm across is 198.57 px, 0.7 cm down 12.14, 1 cm 17.34.
    EXPECT_EQ(label("Top_Label")->pos(), QPoint(199, 12));
    EXPECT_EQ(label("Margin_Top_Label")->height(), 17);
    EXPECT_EQ(label("Margin_left_Label")->width(), 20);
    EXPECT_EQ(label("Margin_bottom_Label")->geometry(), QRect(0, 515 - 17, 417, 17));
}

TEST_F(TForm1Test, SaveWritesTheMiniatureInCentimetres) {
    form.Button2Click();
    label("Number_Label")->move(0, 100);
    form.Button1Click();
    const IniFile file(ini());
    // Written with 15 significant digits.
    EXPECT_NEAR(file.read_real("page", "margin-top", 0), 17 * 29.7 / 515, 1e-12);
    EXPECT_NEAR(file.read_real("top", "left", 0), 199 * 21.0 / 417, 1e-12);
    EXPECT_DOUBLE_EQ(file.read_real("number_first_right", "left", 0), 0);
    EXPECT_NEAR(file.read_real("number_first_left", "left", 0), 21 - 18 * 21.0 / 417, 1e-12);
    EXPECT_NEAR(file.read_real("number_first_left", "top", 0), 100 * 29.7 / 515, 1e-12);
    // Reals carry the locale's separator.
    EXPECT_NE(file.read_string("top", "left", "").find(','), std::string::npos);
}

TEST_F(TForm1Test, ResetInLandscapeReturnsToPortrait) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* landscape = form.findChild<QRadioButton*>("RadioGroup1Item1");
    landscape->click();  // as a user's click: toggles, then reports the click
    ASSERT_EQ(form.orientation(), Orientation::Landscape);
    EXPECT_EQ(form.size(), QSize(515, 417));

    form.Button2Click();
    EXPECT_EQ(form.orientation(), Orientation::Portrait);
    EXPECT_EQ(form.size(), QSize(417, 515));
    EXPECT_EQ(label("Top_Label")->pos(), QPoint(199, 12));
    EXPECT_EQ(label("Number_Label")->pos(), QPoint(14, 486));
    EXPECT_EQ(IniFile(ini()).read_int("orientation", "itemindex", -5), 0);
}

TEST_F(TForm1Test, ShowRoutineTakesTheStoredLandscapePage) {
    write_file(dir / "pdf.ini",
               "[orientation]\nitemindex=7\n[Bottom]\nleft=14,85\ntop=10,5\n"
               "[Page]\nMargin-left=2,97\n");
    form.show();
    EXPECT_EQ(form.orientation(), Orientation::Landscape);
    EXPECT_EQ(form.size(), QSize(515, 417));
    // Scaled by the landscape page: half of 29.7 across, half of 21 down.
    EXPECT_EQ(label("Bottom_Label")->pos(), QPoint(258, 208));  // 257.5 -> even 258, 208.5 -> 208
    EXPECT_EQ(label("Margin_left_Label")->width(), 52);         // 51.5 -> even 52
    EXPECT_EQ(label("Top_Label")->pos(), QPoint(0, 0));         // missing: the top-left corner
    // Once an export has switched the run's rounding, the show routine rounds upward.
    rounding.switch_to_upward();
    form.FormShow();
    EXPECT_EQ(label("Bottom_Label")->pos(), QPoint(258, 209));
}

// After a switch of orientation the labels at the right and bottom edges are at those edges of
// the turned page, everything lies inside it, and what Save then writes keeps every box of the
// template's size where printers print.
TEST_F(TForm1Test, OrientationSwitchKeepsEdgeLabelsAtTheirEdges) {
    write_file(dir / "pdf.ini", "[label]\nwidth=0,9\nheight=0,6\n");
    form.Button2Click();
    for (const int item : {1, 0}) {
        SCOPED_TRACE(item);
        form.findChild<QRadioButton*>(item == 1 ? "RadioGroup1Item1" : "RadioGroup1Item0")->click();
        const QRect client = form.rect();
        EXPECT_EQ(client.size(), item == 1 ? QSize(515, 417) : QSize(417, 515));
        for (const char* name : {"Top_Label", "Bottom_Label", "Left_Label", "Right_Label",
                                 "Number_Label", "Margin_Top_Label", "Margin_bottom_Label",
                                 "Margin_left_Label", "Margin_right_Label"}) {
            EXPECT_TRUE(client.contains(label(name)->geometry())) << name;
        }
        // Within about 0.7 cm (14 px) of their edges, as the Reset values put them.
        EXPECT_LE(client.width() - label("Right_Label")->geometry().right(), 14);
        EXPECT_LE(client.height() - label("Bottom_Label")->geometry().bottom(), 14);
        EXPECT_LE(client.height() - label("Number_Label")->geometry().bottom(), 14);
        EXPECT_LE(label("Left_Label")->x(), 14);
        EXPECT_EQ(label("Margin_bottom_Label")->geometry().bottom(), client.bottom());
        EXPECT_EQ(label("Margin_right_Label")->geometry().right(), client.right());

        form.Button1Click();
        const IniFile saved(ini());
        const PageSize page = page_size_for_orientation(orientation_of_item(item));
        EXPECT_NO_THROW(check_boxes_on_page(saved, ini(), page));
        for (const char* section : kBoxSections) {
            const BoxPosition at = read_box(saved, section);
            EXPECT_GE(
                std::min({at.left, at.top, page.width - at.left - 0.9, page.height - at.top - 0.6}),
                kPrintableInset)
                << section;
        }
    }
}

// The command line turns pdf.ini with convert_orientation; it must write what the window writes
// when the user picks the other orientation and saves, in both directions.
TEST_F(TForm1Test, SavingAfterAnOrientationChangeWritesWhatTheCommandLineConversionWrites) {
    const char* keys[][2] = {{"page", "margin-top"},
                             {"page", "margin-bottom"},
                             {"page", "margin-left"},
                             {"page", "margin-right"},
                             {"top", "left"},
                             {"top", "top"},
                             {"bottom", "left"},
                             {"bottom", "top"},
                             {"left", "left"},
                             {"left", "top"},
                             {"right", "left"},
                             {"right", "top"},
                             {"number_first_right", "left"},
                             {"number_first_right", "top"},
                             {"number_first_left", "left"},
                             {"number_first_left", "top"},
                             {"orientation", "itemindex"}};
    form.Button2Click();
    for (const int turned_to : {1, 0}) {
        SCOPED_TRACE(turned_to);
        const std::string before = test::read_file(dir / "pdf.ini");
        write_file(dir / "converted.ini", before);
        IniFile converted(dir / "converted.ini", ',');
        convert_orientation(converted, orientation_of_item(turned_to), rounding.rule());

        form.findChild<QRadioButton*>(turned_to == 1 ? "RadioGroup1Item1" : "RadioGroup1Item0")
            ->click();
        form.Button1Click();
        const IniFile saved(ini());
        for (const auto& key : keys) {
            EXPECT_EQ(saved.read_string(key[0], key[1], "?"),
                      converted.read_string(key[0], key[1], "!"))
                << key[0] << " " << key[1];
        }
        form.FormShow();  // the window as it shows the saved file
    }
}

TEST_F(TForm1Test, DraggingAFreeLabelStopsAtTheEdgesAndShowsItsPosition) {
    form.show();
    form.Button2Click();
    QLabel* right = label("Right_Label");
    const QString caption = right->text();
    auto* readout = form.findChild<QLabel*>("Position_Readout");
    ASSERT_NE(readout, nullptr);
    EXPECT_FALSE(readout->isVisible());

    // While the button is down the readout tells the position Save would write, wholly inside
    // the window and wide enough for its text; the label keeps its caption.
    send(right, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    send(right, QEvent::MouseMove, {300, 5}, Qt::LeftButton);
    EXPECT_EQ(right->x(), 417 - 20);
    EXPECT_TRUE(readout->isVisible());
    EXPECT_EQ(readout->text(),
              QString("x = 19,99 cm\ny = %1 cm")
                  .arg(QString::number(std::round(right->y() * 29.7 / 515 * 100) / 100)
                           .replace('.', ',')));
    EXPECT_TRUE(form.rect().contains(readout->geometry()));
    EXPECT_FALSE(readout->geometry().intersects(right->geometry()));
    EXPECT_GE(readout->width(), readout->sizeHint().width());
    EXPECT_GE(readout->height(), readout->sizeHint().height());
    EXPECT_EQ(right->text(), caption);
    send(right, QEvent::MouseButtonRelease, {300, 5}, Qt::NoButton);
    EXPECT_FALSE(readout->isVisible());

    drag(right, {5, 5}, {-1000, -1000});
    EXPECT_EQ(right->pos(), QPoint(0, 0));
    EXPECT_EQ(right->text(), caption);

    // A quick second press arrives as a double click and starts a drag all the same.
    send(right, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton);
    send(right, QEvent::MouseMove, {35, 45}, Qt::LeftButton);
    send(right, QEvent::MouseButtonRelease, {35, 45}, Qt::NoButton);
    EXPECT_EQ(right->pos(), QPoint(30, 40));

    // After the release a move does nothing.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), right->mapToGlobal(QPointF(50, 50)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(right, &move);
    EXPECT_EQ(right->pos(), QPoint(30, 40));
}

TEST_F(TForm1Test, DraggingAMarginResizesItFromItsEdge) {
    form.Button2Click();
    QLabel* left = label("Margin_left_Label");
    auto* readout = form.findChild<QLabel*>("Position_Readout");
    send(left, QEvent::MouseButtonPress, {10, 100}, Qt::LeftButton);
    send(left, QEvent::MouseMove, {40, 100}, Qt::LeftButton);
    EXPECT_EQ(left->width(), 50);
    EXPECT_EQ(readout->text(), "2,52 cm");  // 50 px of 417 for 21 cm
    EXPECT_TRUE(form.rect().contains(readout->geometry()));
    send(left, QEvent::MouseButtonRelease, {40, 100}, Qt::NoButton);
    EXPECT_TRUE(left->text().isEmpty());
    QLabel* bottom = label("Margin_bottom_Label");
    drag(bottom, {3, 10}, {3, -20});  // dragged upward: the bottom margin grows
    EXPECT_EQ(bottom->height(), 47);
    EXPECT_EQ(bottom->y(), 515 - 47);
    // Moves without saving reach nothing outside the window.
    EXPECT_EQ(IniFile(ini()).read_real("page", "margin-left", 0), 1);
}

// Closing the window, by its close button or by Esc, with changes that pdf.ini does not hold asks
// Save / Discard / Cancel; without changes it just closes.
TEST_F(TForm1Test, ClosingWithUnsavedChangesAsks) {
    struct Case {
        const char* name;
        bool by_escape;
        bool change;
        QMessageBox::StandardButton answer;
        bool asked, still_open;
        double stored_top;  // [top] top afterwards, cm
    };
    const double moved_top = 100 * 29.7 / 515;
    for (const Case& c :
         {Case{"close, no change", false, false, QMessageBox::Cancel, false, false, 0.7},
          Case{"Esc, no change", true, false, QMessageBox::Cancel, false, false, 0.7},
          Case{"close, save", false, true, QMessageBox::Save, true, false, moved_top},
          Case{"Esc, save", true, true, QMessageBox::Save, true, false, moved_top},
          Case{"close, discard", false, true, QMessageBox::Discard, true, false, 0.7},
          Case{"Esc, cancel", true, true, QMessageBox::Cancel, true, true, 0.7},
          Case{"close, cancel", false, true, QMessageBox::Cancel, true, true, 0.7}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "pdf.ini");
        form.show();
        form.Button2Click();
        ASSERT_FALSE(form.has_unsaved_changes());
        if (c.change) {
            drag(label("Top_Label"), {0, 0}, {0, 100 - label("Top_Label")->y()});
            ASSERT_EQ(label("Top_Label")->y(), 100);
            ASSERT_TRUE(form.has_unsaved_changes());
        }
        const test::ModalBoxAnswerer boxes(c.answer);
        if (c.by_escape) {
            QTest::keyClick(&form, Qt::Key_Escape);
        } else {
            form.close();
        }
        EXPECT_EQ(boxes.texts().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(form.isVisible(), c.still_open);
        EXPECT_NEAR(IniFile(ini()).read_real("top", "top", -1), c.stored_top, 1e-12);
        // Kept open, the change is still there; closed, the window holds what the file holds.
        EXPECT_EQ(form.has_unsaved_changes(), c.still_open);
        form.hide();
    }
}

// Discarding a turn to landscape puts the saved orientation back, the one the export reads.
TEST_F(TForm1Test, DiscardingAnOrientationChangeRestoresTheSavedOne) {
    form.show();
    form.Button2Click();
    form.findChild<QRadioButton*>("RadioGroup1Item1")->click();
    ASSERT_EQ(form.orientation(), Orientation::Landscape);
    const test::ModalBoxAnswerer boxes(QMessageBox::Discard);
    form.close();
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(form.orientation(), Orientation::Portrait);
    EXPECT_EQ(form.size(), QSize(417, 515));
}

// Given the main window as parent, the window is a dialog of it: the window manager keeps it
// above that window.
TEST_F(TForm1Test, BelongsToItsParentWindow) {
    QWidget owner;
    owner.show();
    TForm1 owned((dir / "pdf.ini").string(), ',', drag_record, rounding, &owner);
    owned.show();
    EXPECT_TRUE(owned.isWindow());
    EXPECT_EQ(owned.windowType(), Qt::Dialog);
    ASSERT_NE(owned.windowHandle(), nullptr);
    EXPECT_EQ(owned.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_FALSE(owned.isModal());
}

class LayoutWindowLanguages : public test::ProgramRun {};

// In each language the window is called by the name of the main window's button that opens it,
// and its texts, the question on closing with unsaved changes included, are in that language.
TEST_F(LayoutWindowLanguages, TextsFollowTheLanguage) {
    ProgramWindows windows(paths, modules);
    TForm1& form = windows.page_settings;
    Ui::Tmapy_form& ui = windows.main_window.controls();
    struct Case {
        int language;  // item of the language box
        const char* reset;
        const char* number_tip;
        const char* question;
        const char* discard;
    };
    for (const Case& c :
         {Case{0, "Výchozí", "Číslo stránky", "Rozložení stránky má neuložené změny. Uložit je?",
               "Zahodit"},
          Case{1, "Defaults", "Page number", "The page layout has unsaved changes. Save them?",
               "Discard"},
          Case{2, "Par défaut", "Numéro de page",
               "La mise en page a des modifications non enregistrées. Les enregistrer ?",
               "Abandonner"}}) {
        SCOPED_TRACE(c.language);
        ui.ComboBox1->setCurrentIndex(c.language);
        emit ui.ComboBox1->activated(c.language);
        // The switch as a user makes it, long before the window is closed: Qt's own texts
        // (of standard buttons) follow the language through posted events.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(form.windowTitle(), ui.Button13->text());
        EXPECT_EQ(form.findChild<QPushButton*>("Button2")->text().toStdString(), c.reset);
        EXPECT_EQ(form.findChild<QLabel*>("Number_Label")->toolTip().toStdString(), c.number_tip);

        form.show();
        QLabel* top = form.findChild<QLabel*>("Top_Label");
        top->move(top->x(), top->y() + 10);
        QString discard;
        QTimer::singleShot(0, [&] {
            // The question is up: read its Discard button before the answerer clicks it.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                discard = box->button(QMessageBox::Discard)->text();
            }
        });
        const test::ModalBoxAnswerer boxes(QMessageBox::Discard);
        form.close();
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(boxes.texts()[0], c.question);
        EXPECT_EQ(discard.toStdString(), c.discard);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_NE(windows.page_settings.windowTitle(), QString("PDF rozložení"));  // French last
}

}  // namespace
}  // namespace loxera
