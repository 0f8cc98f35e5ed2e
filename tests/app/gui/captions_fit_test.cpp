// Every caption of the four windows fits its control in Czech, English and French: each visible
// text is measured with the font its control uses and compared with the room the style gives it.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <sstream>
#include <string>
#include <vector>

#include "app/gui/program_windows.h"
#include "app/gui/program_run.h"
#include "ui_main_window.h"

namespace loxera {
namespace {

// The widest line of a caption, in pixels of the control's font.
int text_width(const QWidget& control, const QString& text) {
    const QFontMetrics metrics(control.font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// The rectangle the style draws a button's caption in.
QRect button_room(const QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(element, &option, &button);
}

QRect group_title_room(const QGroupBox& group) {
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                QStyle::SC_GroupBoxLabel, &group);
    // The title is sized to its text; what matters is the part inside the group.
    return title.intersected(group.rect());
}

struct Caption {
    QString text;
    int needed = 0;  // pixels the text takes across (for a wrapped label: down)
    int room = 0;    // pixels the control gives it
};

// The caption of a control and its room; empty text for a control without one.
Caption caption_of(QWidget& control) {
    if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        return {check->text(), text_width(*check, check->text()),
                button_room(*check, QStyle::SE_CheckBoxContents).width()};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(&control)) {
        return {radio->text(), text_width(*radio, radio->text()),
                button_room(*radio, QStyle::SE_RadioButtonContents).width()};
    }
    if (auto* push = qobject_cast<QPushButton*>(&control)) {
        // Inside its frame a button keeps the style's margin around the caption, as its size
        // hint does; a caption that reaches into it touches the frame.
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push);
        return {push->text(), text_width(*push, push->text()),
                button_room(*push, QStyle::SE_PushButtonContents).width() - margin};
    }
    if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        return {group->title(), text_width(*group, group->title()),
                group_title_room(*group).width()};
    }
    if (auto* label = qobject_cast<QLabel*>(&control); label && label->pixmap().isNull()) {
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const QRect wrapped = label->fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
            return {label->text(), wrapped.height(), room.height()};
        }
        return {label->text(), text_width(*label, label->text()), room.width()};
    }
    return {};
}

// The labels of the miniature page in the layout window are coloured markers of a fixed size whose
// text only tells the position while one is dragged; they are not captions to read.
bool is_miniature_marker(const QWidget& control) {
    static const QStringList kMarkers = {
        "Margin_Top_Label",   "Margin_bottom_Label", "Margin_left_Label",
        "Margin_right_Label", "Top_Label",           "Bottom_Label",
        "Left_Label",         "Right_Label",         "Number_Label"};
    return qobject_cast<const QLabel*>(&control) && kMarkers.contains(control.objectName());
}

class CaptionsFitTest : public test::ProgramRun {};

TEST_F(CaptionsFitTest, EveryVisibleCaptionOfTheFourWindowsFitsInEveryLanguage) {
    ProgramWindows windows(paths, modules);
    // The STOP window as a run shows it: progress and the remaining time at their widest.
    windows.stop_window.set_progress("100/100");
    windows.preview.show();
    windows.page_settings.show();
    windows.stop_window.show();
    windows.main_window.show();
    QWidget* const all[] = {&windows.main_window, &windows.page_settings, &windows.stop_window,
                            &windows.preview};
    int measured = 0;
    std::ostringstream overflows;
    for (int language = 0; language < 3; ++language) {
        QComboBox* box = windows.main_window.controls().ComboBox1;
        box->setCurrentIndex(language);
        emit box->activated(language);
        for (QWidget* window : all) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (!control->isVisibleTo(window) || is_miniature_marker(*control)) {
                    continue;
                }
                const Caption caption = caption_of(*control);
                if (caption.text.isEmpty()) {
                    continue;
                }
                ++measured;
                if (caption.needed > caption.room) {
                    overflows << box->currentText().toStdString() << " "
                              << window->objectName().toStdString() << "."
                              << control->objectName().toStdString() << " \""
                              << caption.text.toStdString() << "\" needs " << caption.needed
                              << " px, has " << caption.room << "\n";
                }
            }
        }
    }
    EXPECT_EQ(overflows.str(), "");
    // The walk must have found the captions: more than the main window's buttons alone.
    EXPECT_GT(measured, 3 * 30);
}

}  // namespace
}  // namespace loxera
