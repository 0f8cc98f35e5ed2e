#include "app/gui/page_layout_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <exception>

#include "app/gui/qt_user_interface.h"
#include "app/gui/widget_style.h"
#include "base/ini_file.h"
#include "base/os.h"
#include "layout/drag.h"
#include "ui_page_layout_window.h"

namespace loxera {

namespace {

// Label colours of the miniature, RGB.
struct LabelLook {
    const char* name;
    QColor colour;
};

const std::array<LabelLook, 9> kLabelLooks{{
    {"Margin_Top_Label", QColor(215, 235, 255)},
    {"Margin_bottom_Label", QColor(201, 201, 228)},
    {"Margin_left_Label", QColor(168, 255, 211)},
    {"Margin_right_Label", QColor(207, 255, 159)},
    {"Top_Label", QColor(0, 128, 255)},
    {"Bottom_Label", QColor(128, 128, 192)},
    {"Left_Label", QColor(0, 242, 121)},
    {"Right_Label", QColor(128, 255, 0)},
    {"Number_Label", QColor(128, 128, 128)},
}};

// Background of the position readout: pale yellow, as a tool tip.
const QColor kReadoutColour(255, 255, 225);
// Gap between the readout and the label it tells about, pixels.
constexpr int kReadoutGap = 4;

}  // namespace

TForm1::TForm1(std::string pdf_ini, char decimal_separator, DragState& drag,
               const Rounding& rounding, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::TForm1>()),
      orientation_group_(new QButtonGroup(this)),
      readout_(new QLabel(this)),
      pdf_ini_(std::move(pdf_ini)),
      decimal_separator_(decimal_separator),
      drag_(drag),
      rounding_(rounding) {
    ui_->setupUi(this);
    setFixedSize(size());
    paint_background(this, Qt::white);
    readout_->setObjectName("Position_Readout");
    readout_->setFrameShape(QFrame::Box);
    readout_->setMargin(2);
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    paint_background(readout_, kReadoutColour);
    readout_->hide();
    for (const LabelLook& look : kLabelLooks) {
        auto* label = findChild<QLabel*>(look.name);
        paint_background(label, look.colour);
        label->installEventFilter(this);
    }
    for (int i = 0; i < kFreeLabelCount; ++i) {
        free_label(static_cast<FreeLabel>(i))->raise();
    }
    orientation_group_->addButton(ui_->RadioGroup1Item0, 0);
    orientation_group_->addButton(ui_->RadioGroup1Item1, 1);
    connect(orientation_group_, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui_->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    align_margin_labels();
    saved_ = miniature();
}

TForm1::~TForm1() = default;

void TForm1::retranslate() {
    ui_->retranslateUi(this);
}

Orientation TForm1::orientation() const {
    return orientation_of_item(orientation_group_->checkedId());
}

void TForm1::select_orientation(int item) {
    if (item < 0) {
        // A radio group shows "nothing selected" only while it is not exclusive.
        orientation_group_->setExclusive(false);
        for (QAbstractButton* button : orientation_group_->buttons()) {
            button->setChecked(false);
        }
        orientation_group_->setExclusive(true);
        return;
    }
    orientation_group_->button(item)->setChecked(true);
}

QLabel* TForm1::free_label(FreeLabel which) const {
    switch (which) {
        case FreeLabel::Top:
            return ui_->Top_Label;
        case FreeLabel::Bottom:
            return ui_->Bottom_Label;
        case FreeLabel::Left:
            return ui_->Left_Label;
        case FreeLabel::Right:
            return ui_->Right_Label;
        case FreeLabel::Number:
            return ui_->Number_Label;
    }
    return nullptr;
}

bool TForm1::is_margin_label(const QLabel* label) const {
    return label == ui_->Margin_Top_Label || label == ui_->Margin_bottom_Label ||
           label == ui_->Margin_left_Label || label == ui_->Margin_right_Label;
}

Miniature TForm1::miniature() const {
    Miniature m;
    m.client_width = width();
    m.client_height = height();
    m.orientation = orientation();
    m.margin_top = ui_->Margin_Top_Label->height();
    m.margin_bottom = ui_->Margin_bottom_Label->height();
    m.margin_left = ui_->Margin_left_Label->width();
    m.margin_right = ui_->Margin_right_Label->width();
    for (int i = 0; i < kFreeLabelCount; ++i) {
        const QRect g = free_label(static_cast<FreeLabel>(i))->geometry();
        m.labels[static_cast<std::size_t>(i)] = {g.x(), g.y(), g.width(), g.height()};
    }
    return m;
}

void TForm1::move_free_labels(const Miniature& m) {
    for (int i = 0; i < kFreeLabelCount; ++i) {
        const LabelRect& rect = m.labels[static_cast<std::size_t>(i)];
        free_label(static_cast<FreeLabel>(i))->move(rect.left, rect.top);
    }
}

void TForm1::place_labels(const Miniature& m) {
    move_free_labels(m);
    ui_->Margin_Top_Label->resize(ui_->Margin_Top_Label->width(), m.margin_top);
    ui_->Margin_bottom_Label->resize(ui_->Margin_bottom_Label->width(), m.margin_bottom);
    ui_->Margin_left_Label->resize(m.margin_left, ui_->Margin_left_Label->height());
    ui_->Margin_right_Label->resize(m.margin_right, ui_->Margin_right_Label->height());
    align_margin_labels();
}

// The margin labels stick to their edges: top and bottom span the width, left and right fill
// the height between them. Their own size across the edge is the margin.
void TForm1::align_margin_labels() {
    const int top = ui_->Margin_Top_Label->height();
    const int bottom = ui_->Margin_bottom_Label->height();
    const int left = ui_->Margin_left_Label->width();
    const int right = ui_->Margin_right_Label->width();
    const int between = std::max(0, height() - top - bottom);
    ui_->Margin_Top_Label->setGeometry(0, 0, width(), top);
    ui_->Margin_bottom_Label->setGeometry(0, height() - bottom, width(), bottom);
    ui_->Margin_left_Label->setGeometry(0, top, left, between);
    ui_->Margin_right_Label->setGeometry(width() - right, top, right, between);
}

void TForm1::Button1Click() {
    save();
}

bool TForm1::save() {
    try {
        IniFile file(os::path_of(pdf_ini_), decimal_separator_);
        const Miniature m = miniature();
        save_miniature(file, m);
        saved_ = m;
        return true;
    } catch (const std::exception& error) {
        show_error_box(this, error);
        return false;
    }
}

bool TForm1::has_unsaved_changes() const {
    return miniature() != saved_;
}

void TForm1::Button2Click() {
    try {
        IniFile file(os::path_of(pdf_ini_), decimal_separator_);
        write_reset_values(file);
    } catch (const std::exception& error) {
        show_error_box(this, error);
        return;
    }
    FormShow();
}

void TForm1::FormShow() {
    const IniFile file(os::path_of(pdf_ini_), decimal_separator_);
    const int stored = read_orientation_item(file);
    if (stored != orientation_group_->checkedId()) {
        select_orientation(stored);
        RadioGroup1Click();
    }
    Miniature m = miniature();
    load_miniature(file, m, rounding_.rule());
    place_labels(m);
    saved_ = miniature();
}

void TForm1::RadioGroup1Click() {
    Miniature m = miniature();
    turn_miniature(m, orientation());
    if (m.client_width == width()) {
        return;  // already in the shape of the orientation
    }
    setFixedSize(m.client_width, m.client_height);
    place_labels(m);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    align_margin_labels();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Changes that pdf.ini does not hold are saved, discarded (the window shows pdf.ini again, so
// that the orientation the export reads is the saved one) or kept with the window open.
void TForm1::closeEvent(QCloseEvent* event) {
    Left_LabelMouseUp();
    if (!has_unsaved_changes()) {
        QWidget::closeEvent(event);
        return;
    }
    QMessageBox box(
        QMessageBox::Question, windowTitle(),
        QCoreApplication::translate("TForm1", "Rozložení stránky má neuložené změny. Uložit je?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("TForm1", "Uložit"));
    box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("TForm1", "Zahodit"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("TForm1", "Zrušit"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (answer == QMessageBox::Save && save()) {
        QWidget::closeEvent(event);
    } else if (answer == QMessageBox::Discard) {
        FormShow();
        QWidget::closeEvent(event);
    } else {
        event->ignore();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:  // the second press of a quick pair
            Left_LabelMouseDown(label, static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            Left_LabelMouseUp();
            return true;
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (is_margin_label(label)) {
                Margin_left_LabelMouseMove(label, at);
            } else {
                Left_LabelMouseMove(label, at);
            }
            return true;
        }
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void TForm1::Left_LabelMouseDown(QLabel* label, QPoint position) {
    begin_drag(drag_, position.x(), position.y(), label->width(), label->height());
}

void TForm1::Left_LabelMouseUp() {
    end_drag(drag_);
    readout_->hide();
}

void TForm1::show_readout(const QString& text, const QRect& beside) {
    readout_->setText(text);
    readout_->adjustSize();
    const QSize size = readout_->size();
    const QRect client = rect();
    const int middle_x = beside.center().x() - size.width() / 2;
    const int middle_y = beside.center().y() - size.height() / 2;
    // Right of the label, left of it, below it, above it: the first place wholly inside.
    const QPoint places[] = {
        {beside.right() + 1 + kReadoutGap, beside.top()},
        {beside.left() - kReadoutGap - size.width(), beside.top()},
        {middle_x, beside.bottom() + 1 + kReadoutGap},
        {middle_x, beside.top() - kReadoutGap - size.height()},
    };
    QPoint at(middle_x, middle_y);
    for (const QPoint& place : places) {
        if (client.contains(QRect(place, size))) {
            at = place;
            break;
        }
    }
    at.setX(std::clamp(at.x(), 0, std::max(0, client.width() - size.width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, client.height() - size.height())));
    readout_->move(at);
    readout_->raise();
    readout_->show();
}

void TForm1::Left_LabelMouseMove(QLabel* label, QPoint position) {
    if (!drag_.dragging) {
        return;
    }
    const Point moved =
        dragged_label_position(drag_, {label->x(), label->y()}, label->width(), label->height(),
                               {position.x(), position.y()}, width(), height());
    label->move(moved.x, moved.y);
    const Miniature m = miniature();
    show_readout(
        QCoreApplication::translate("TForm1", "x = %1 cm\ny = %2 cm")
            .arg(QString::fromStdString(readout_cm(across_cm(m, moved.x), decimal_separator_)),
                 QString::fromStdString(readout_cm(down_cm(m, moved.y), decimal_separator_))),
        label->geometry());
}

void TForm1::Margin_left_LabelMouseMove(QLabel* label, QPoint position) {
    if (!drag_.dragging) {
        return;
    }
    const DragState& state = drag_;
    if (label == ui_->Margin_left_Label || label == ui_->Margin_right_Label) {
        const MarginEdge edge =
            label == ui_->Margin_left_Label ? MarginEdge::Left : MarginEdge::Right;
        label->resize(dragged_margin_size(state, edge, label->width(), position.x()),
                      label->height());
    } else {
        const MarginEdge edge =
            label == ui_->Margin_Top_Label ? MarginEdge::Top : MarginEdge::Bottom;
        label->resize(label->width(),
                      dragged_margin_size(state, edge, label->height(), position.y()));
    }
    align_margin_labels();
    const Miniature m = miniature();
    const bool across = label == ui_->Margin_left_Label || label == ui_->Margin_right_Label;
    const double cm = across ? across_cm(m, label->width()) : down_cm(m, label->height());
    show_readout(QCoreApplication::translate("TForm1", "%1 cm")
                     .arg(QString::fromStdString(readout_cm(cm, decimal_separator_))),
                 label->geometry());
}

}  // namespace loxera
