#include "app/gui/pdf_export_handlers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "app/atlas_request.h"
#include "app/gui/background_run.h"
#include "app/gui/grid_preview_window.h"
#include "app/gui/main_window.h"
#include "app/gui/page_layout_window.h"
#include "app/gui/qt_conversions.h"
#include "app/gui/qt_user_interface.h"
#include "image/row_reader.h"
#include "layout/drag.h"
#include "layout/pdf_export.h"
#include "layout/scale_bar.h"
#include "ui_main_window.h"

namespace loxera {

namespace {

// The preview window as the export sees it from its worker thread: shown and hidden on the
// window's thread, and left alone once it is gone.
class PreviewOnWindowThread : public GridPreview {
public:
    PreviewOnWindowThread(WindowThread& window, QPointer<TForm3> preview)
        : window_(window), preview_(std::move(preview)) {}

    // The window shows the picture stretched over the screen: a picture larger than the screen is
    // shrunk to it here, so that the window's thread handles no more pixels than it can show.
    void show_grid(const PreviewPicture& picture, const PageGrid& grid) override {
        QSize screen;
        window_.call([&] {
            if (preview_ && preview_->screen() != nullptr) {
                screen = preview_->screen()->size() * preview_->screen()->devicePixelRatio();
            }
        });
        const Bitmap& full = picture.picture;
        const double fit = screen.isEmpty() || full.empty()
                               ? 1
                               : std::min({1.0, static_cast<double>(screen.width()) / full.width(),
                                           static_cast<double>(screen.height()) / full.height()});
        PreviewPicture shrunk;
        if (fit < 1) {
            BitmapRows rows(full);
            shrunk = {scaled_preview_picture(rows, fit), picture.map_width, picture.map_height,
                      picture.scale * fit};
        }
        const PreviewPicture& shown = fit < 1 ? shrunk : picture;
        window_.call([&] {
            if (preview_) {
                preview_->show_grid(shown, grid);
            }
        });
    }
    void hide_preview() override {
        window_.call([this] {
            if (preview_) {
                preview_->hide_preview();
            }
        });
    }

private:
    WindowThread& window_;
    QPointer<TForm3> preview_;
};

}  // namespace

PdfExportHandlers::PdfExportHandlers(Tmapy_form& main_window, TForm1& settings, TForm3& preview,
                                     DragState& drag, Rounding& rounding)
    : main_(main_window), settings_(settings), preview_(preview), drag_(drag), rounding_(rounding) {
    Ui::Tmapy_form& ui = main_.controls();
    connect(ui.Button12, &QPushButton::clicked, this, showing_failure([this] { Button12Click(); }));
    connect(ui.Button9, &QPushButton::clicked, this, showing_failure([this] { Button9Click(); }));
    connect(ui.Button13, &QPushButton::clicked, this, showing_failure([this] { Button13Click(); }));
    // A handle just past the bar's end, so that even a bar dragged down to a pixel can be taken
    // again; the whole bar takes the drag too.
    handle_ = new QFrame(ui.Panel1->parentWidget());
    handle_->setObjectName(QStringLiteral("Panel1Handle"));
    handle_->setFrameShape(QFrame::Panel);
    handle_->setFrameShadow(QFrame::Raised);
    handle_->setAutoFillBackground(true);
    QPalette dark = handle_->palette();
    dark.setColor(QPalette::Window, Qt::darkGray);
    handle_->setPalette(dark);
    for (QWidget* part : {static_cast<QWidget*>(ui.Panel1), static_cast<QWidget*>(handle_)}) {
        part->setCursor(Qt::SizeHorCursor);
        part->installEventFilter(this);
    }
    place_handle();
}

void PdfExportHandlers::place_handle() {
    const QWidget* panel = main_.controls().Panel1;
    handle_->setGeometry(panel->x() + panel->width(), panel->y(), kHandleWidth, panel->height());
    handle_->raise();
}

void PdfExportHandlers::Button12Click() {
    PdfExportRequest request = pdf_export_request(main_.atlas_fields(), main_.paths());
    request.orientation = settings_.orientation();
    BackgroundRun::of(main_).start(
        [request, rounding = &rounding_,
         preview = QPointer<TForm3>(&preview_)](WindowThread& window) mutable {
            request.cancel = &window.cancel_token();
            PreviewOnWindowThread shown(window, std::move(preview));
            export_pdf_atlas(request, *rounding, window, window.catalogue(), &shown);
        });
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
    if (watched != panel && watched != handle_) {
        return QObject::eventFilter(watched, event);
    }
    // Positions on the handle count from the bar's left edge, as those on the bar do.
    const auto on_panel = [&] {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return watched == handle_ ? at + handle_->pos() - panel->pos() : at;
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {  // the second press of a quick pair
            const QPoint at = on_panel();
            begin_drag(drag_, at.x(), at.y(), panel->width(), panel->height());
            return true;
        }
        case QEvent::MouseMove:
            if (drag_.dragging) {
                panel->resize(dragged_panel_width(drag_, on_panel().x()), panel->height());
                // The length being set, beside the handle.
                QToolTip::showText(handle_->mapToGlobal(QPoint(kHandleWidth, 0)),
                                   tr("%1 px").arg(panel->width()), handle_);
            }
            return true;
        case QEvent::MouseButtonRelease:
            end_drag(drag_);
            QToolTip::hideText();
            return true;
        case QEvent::Resize:
            if (watched == panel) {
                place_handle();
            }
            return false;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace loxera
