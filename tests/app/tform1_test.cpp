#include "app/gui/tform1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include "base/ini_file.h"
#include "base/rounding.h"
#include "layout/page_settings.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::TempDir;
using test::write_file;

class TForm1Test : public ::testing::Test {
protected:
    void SetUp() override {
        saved_rule_ = rounding_rule();
        set_rounding_rule(RoundingRule::HalfEven);  // no export has run yet
    }
    void TearDown() override { set_rounding_rule(saved_rule_); }

    QLabel* label(const char* name) const { return form.findChild<QLabel*>(name); }
    std::string ini() const { return (dir / "pdf.ini").string(); }

    // A press at `from` and moves to `to`, in the label's own coordinates, then a release.
    void drag(QLabel* target, QPoint from, QPoint to) {
        send(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(target, QEvent::MouseMove, to, Qt::LeftButton);
        send(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    TempDir dir;
    TForm1 form{(dir / "pdf.ini").string(), ','};

    static void send(QLabel* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

private:
    RoundingRule saved_rule_ = RoundingRule::HalfEven;
};

TEST_F(TForm1Test, ResetWritesTheDefaultsAndShowsThem) {
    form.Button2Click();
    const IniFile file(ini());
    EXPECT_EQ(file.read_string("top", "top", ""), "0,7");
    EXPECT_EQ(file.read_real("number_first_left", "left", 0), 20.3);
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
    ASSERT_EQ(form.orientation(), 1);
    EXPECT_EQ(form.size(), QSize(515, 417));

    form.Button2Click();
    EXPECT_EQ(form.orientation(), 0);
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
    EXPECT_EQ(form.orientation(), 1);
    EXPECT_EQ(form.size(), QSize(515, 417));
    // Scaled by the landscape page: half of 29.7 across, half of 21 down.
    EXPECT_EQ(label("Bottom_Label")->pos(), QPoint(258, 208));  // 257.5 -> even 258, 208.5 -> 208
    EXPECT_EQ(label("Margin_left_Label")->width(), 52);         // 51.5 -> even 52
    EXPECT_EQ(label("Top_Label")->pos(), QPoint(0, 0));         // missing: the top-left corner
}

TEST_F(TForm1Test, LandscapeSwitchPullsLabelsBackOntoThePage) {
    form.Button2Click();  // Bottom_Label and Number_Label at 486 down, Right_Label at 397 across
    form.findChild<QRadioButton*>("RadioGroup1Item1")->click();
    EXPECT_EQ(label("Bottom_Label")->y(), 417 - 20);
    EXPECT_EQ(label("Number_Label")->y(), 417 - 20);
    EXPECT_EQ(label("Right_Label")->x(), 397);  // still inside the wider page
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
        convert_orientation(converted, turned_to);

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
    form.Button2Click();
    QLabel* right = label("Right_Label");
    drag(right, {5, 5}, {300, 5});
    EXPECT_EQ(right->x(), 417 - 20);
    EXPECT_EQ(right->text(),
              QString("x=%1\r\ny=%2\r\n")
                  .arg(QString::number(397 * 21.0 / 417, 'g', 15).replace('.', ','))
                  .arg(QString::number(right->y() * 29.7 / 515, 'g', 15).replace('.', ',')));
    drag(right, {5, 5}, {-1000, -1000});
    EXPECT_EQ(right->pos(), QPoint(0, 0));
    EXPECT_EQ(right->text(), "x=0\r\ny=0\r\n");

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
    drag(left, {10, 100}, {40, 100});
    EXPECT_EQ(left->width(), 50);
    EXPECT_EQ(left->text(), QString::number(50 * 21.0 / 417, 'g', 15).replace('.', ','));
    QLabel* bottom = label("Margin_bottom_Label");
    drag(bottom, {3, 10}, {3, -20});  // dragged upward: the bottom margin grows
    EXPECT_EQ(bottom->height(), 47);
    EXPECT_EQ(bottom->y(), 515 - 47);
    // Moves without saving reach nothing outside the window.
    EXPECT_EQ(IniFile(ini()).read_real("page", "margin-left", 0), 1);
}

}  // namespace
}  // namespace loxera
