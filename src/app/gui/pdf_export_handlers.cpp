#include "app/gui/pdf_export_handlers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProgressBar>

#include "app/gui/mapy_form.h"
#include "app/gui/progress_bar.h"
#include "app/gui/qt_user_interface.h"
#include "app/gui/tform1.h"
#include "app/gui/tform3.h"
#include "app/startup.h"
#include "layout/drag.h"
#include "layout/pdf_export.h"
#include "ui_mapy_form.h"

namespace loxera {

namespace {

std::string text_of(const QString& text) {
    return text.toStdString();
}

}  // namespace

PdfExportHandlers::PdfExportHandlers(Tmapy_form& main_window, TForm1& settings, TForm3& preview)
    : main_(main_window), settings_(settings), preview_(preview) {
    Ui::Tmapy_form& ui = main_.controls();
    connect(ui.Button12, &QPushButton::clicked, this, showing_failure([this] { Button12Click(); }));
    connect(ui.Button9, &QPushButton::clicked, this, showing_failure([this] { Button9Click(); }));
    connect(ui.Button13, &QPushButton::clicked, this, showing_failure([this] { Button13Click(); }));
    ui.Panel1->installEventFilter(this);
}

void PdfExportHandlers::Button12Click() {
    Ui::Tmapy_form& ui = main_.controls();
    const ProgressShown shown(*ui.ProgressBar1);
    PdfExportRequest request;
    request.map_path = text_of(ui.Edit7->text());
    request.ratio = text_of(ui.Edit4->text());
    request.overlap = text_of(ui.Edit5->text());
    request.blank_first_page = ui.prvni_prazdna->isChecked();
    request.orientation = settings_.orientation();
    request.scale_bar = {ui.CheckBox4->isChecked(), ui.Panel1->width(), text_of(ui.Edit6->text()),
                         text_of(ui.ComboBox2->currentText())};
    request.pdf_ini = main_.paths().data_folder + kPdfSettingsName;
    request.output_folder = main_.paths().output_folder;
    ProgressOnBar progress(main_.user_interface(), *ui.ProgressBar1);
    export_pdf_atlas(request, progress, main_.catalogue(), &preview_);
}

void PdfExportHandlers::Button9Click() {
    Ui::Tmapy_form& ui = main_.controls();
    const QFileInfo current(ui.Edit7->text());
    const QString start = current.absoluteDir().exists() ? current.absolutePath() : QString();
    const QString chosen = QFileDialog::getOpenFileName(
        &main_, QString(), start,
        QStringLiteral("Portable Graphics Network (*.png);;Bitmaps (*.bmp);;"
                       "Jpeg (*.jpg, *.jpeg) (*.jpg);;Jpeg (*.jpg, *.jpeg) (*.jpeg)"));
    if (!chosen.isEmpty()) {
        ui.Edit7->setText(chosen);
    }
}

void PdfExportHandlers::Button13Click() {
    settings_.move(main_.geometry().center() - settings_.rect().center());
    settings_.show();
    settings_.raise();
}

bool PdfExportHandlers::eventFilter(QObject* watched, QEvent* event) {
    QWidget* panel = main_.controls().Panel1;
    if (watched != panel) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {  // the second press of a quick pair
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            begin_drag(drag_state(), at.x(), at.y(), panel->width(), panel->height());
            return true;
        }
        case QEvent::MouseMove:
            if (drag_state().dragging) {
                const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
                panel->resize(dragged_panel_width(drag_state(), x), panel->height());
            }
            return true;
        case QEvent::MouseButtonRelease:
            end_drag(drag_state());
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace loxera
