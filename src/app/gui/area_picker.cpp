#include "app/gui/area_picker.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "app/gui/qt_conversions.h"
#include "capture/platform_interfaces.h"
#include "image/bitmap.h"

namespace loxera {

namespace {

// How long the compositor is given to draw the screen without the hidden main window before the
// frame is taken.
constexpr int kRedrawMs = 200;
// The gap between the band's corner and its size text, in window pixels.
constexpr int kSizeGap = 8;

// White text on a dark box, readable over any map; clicks pass through to the picker.
QLabel* caption(QWidget* parent, const char* name, int pixel_height) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixel_height);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background-color: rgba(0, 0, 0, 180); padding: 4px 10px; }"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Shows `window` again when the scope ends, however it ends.
class ShownAgain {
public:
    explicit ShownAgain(QWidget& window) : window_(window), was_visible_(window.isVisible()) {}
    ~ShownAgain() {
        if (was_visible_) {
            window_.show();
            window_.raise();
            window_.activateWindow();
        }
    }
    ShownAgain(const ShownAgain&) = delete;
    ShownAgain& operator=(const ShownAgain&) = delete;

private:
    QWidget& window_;
    bool was_visible_;
};

}  // namespace

std::optional<capture::Area> area_of_drag(QPoint press, QPoint release, QSize screen) {
    const auto clip = [](int value, int limit) { return std::clamp(value, 0, std::max(limit, 0)); };
    const int x1 = clip(press.x(), screen.width());
    const int x2 = clip(release.x(), screen.width());
    const int y1 = clip(press.y(), screen.height());
    const int y2 = clip(release.y(), screen.height());
    const capture::Area area{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                             std::abs(y2 - y1)};
    if (area.width == 0 || area.height == 0) {
        return std::nullopt;
    }
    return area;
}

AreaPicker::AreaPicker(const Bitmap& frame)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      frame_(image_of(frame)),
      hint_(caption(this, "hint", 18)),
      size_(caption(this, "size", 14)),
      band_(new QRubberBand(QRubberBand::Rectangle, this)) {
    setObjectName("AreaPicker");
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    hint_->setText(
        QCoreApplication::translate("AreaPicker", "Táhněte myší přes oblast mapy; Esc zruší."));
    hint_->adjustSize();
    size_->hide();
    band_->hide();
}

std::optional<capture::Area> AreaPicker::pick() {
    chosen_.reset();
    press_.reset();
    done_ = false;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        setScreen(primary);
        setGeometry(primary->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
    setFocus();
    if (!done_) {
        loop_.exec();
    }
    hide();
    return chosen_;
}

void AreaPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // One frame pixel on one device pixel, whatever the screen's scale.
    frame_.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(QPointF(0, 0), frame_);
}

void AreaPicker::resizeEvent(QResizeEvent*) {
    hint_->move((width() - hint_->width()) / 2, 0);
}

QPoint AreaPicker::frame_point(QPointF position) const {
    return (position * devicePixelRatioF()).toPoint();
}

void AreaPicker::show_band(QPoint to) {
    const std::optional<capture::Area> area =
        area_of_drag(frame_point(*press_), frame_point(to), frame_.size());
    if (!area) {
        band_->hide();
        size_->hide();
        return;
    }
    const double ratio = devicePixelRatioF();
    const QRect band =
        QRectF(area->x / ratio, area->y / ratio, area->width / ratio, area->height / ratio)
            .toAlignedRect();
    band_->setGeometry(band);
    band_->show();
    size_->setText(QStringLiteral("%1 × %2").arg(area->width).arg(area->height));
    size_->adjustSize();
    // Beside the band's lower right corner, or on its other side where the screen ends.
    int x = band.right() + kSizeGap;
    if (x + size_->width() > width()) {
        x = std::max(band.left() - kSizeGap - size_->width(), 0);
    }
    int y = band.bottom() + kSizeGap;
    if (y + size_->height() > height()) {
        y = std::max(band.top() - kSizeGap - size_->height(), 0);
    }
    size_->move(x, y);
    size_->show();
    size_->raise();
}

void AreaPicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        press_ = event->position().toPoint();
    } else if (event->button() == Qt::RightButton) {
        finish(std::nullopt);
    }
}

void AreaPicker::mouseMoveEvent(QMouseEvent* event) {
    if (press_) {
        show_band(event->position().toPoint());
    }
}

void AreaPicker::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && press_) {
        finish(area_of_drag(frame_point(*press_), frame_point(event->position()), frame_.size()));
    }
}

void AreaPicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        finish(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

void AreaPicker::closeEvent(QCloseEvent* event) {
    finish(std::nullopt);
    event->accept();
}

void AreaPicker::finish(std::optional<capture::Area> area) {
    if (done_) {
        return;
    }
    done_ = true;
    chosen_ = area;
    press_.reset();
    band_->hide();
    size_->hide();
    loop_.quit();
}

std::optional<capture::Area> pick_area_on_screen(QWidget& main_window, capture::ScreenFacts& screen,
                                                 capture::ScreenCopier& copier) {
    const ShownAgain shown_again(main_window);
    main_window.hide();
    QEventLoop redraw;
    QTimer::singleShot(kRedrawMs, &redraw, &QEventLoop::quit);
    redraw.exec(QEventLoop::ExcludeUserInputEvents);
    const capture::ScreenSize size = screen.primary_screen_size();
    AreaPicker picker(copier.copy(0, 0, size.width, size.height));
    return picker.pick();
}

}  // namespace loxera
