#include "app/gui/stop_window.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "capture/stop_place.h"

namespace loxera {

namespace {

// How often the shown window is raised again.
constexpr int kKeepOnTopMs = 100;

QLabel* white_label(QWidget* parent, int pixel_height) {
    auto* label = new QLabel(parent);
    QFont font("Tahoma");
    font.setPixelSize(pixel_height);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Clicks on the texts fall through to the red box, as clicks on the word STOP must.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

TForm2::TForm2(capture::CaptureState& state, std::function<void()> show_main_window,
               char decimal_separator)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
      state_(state),
      show_main_window_(std::move(show_main_window)),
      decimal_separator_(decimal_separator),
      label1_(white_label(this, 21)),
      label2_(white_label(this, 11)),
      label3_(white_label(this, 11)),
      timer1_(new QTimer(this)),
      keep_on_top_(new QTimer(this)) {
    setObjectName("Form2");
    setWindowTitle("STOP");
    // Showing the window must not take the focus from the map application under the drags.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(capture::kStopWindowWidth, capture::kStopWindowHeight);
    move(0, 0);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::red);
    setPalette(palette);
    setAutoFillBackground(true);

    label1_->setObjectName("Label1");
    label1_->setText("STOP");
    label1_->adjustSize();
    label1_->move(24, 8);
    label2_->setObjectName("Label2");
    label2_->setGeometry(8, 32, 60, 13);
    label3_->setObjectName("Label3");
    // Right-aligned with its right edge at 95.
    label3_->setGeometry(35, 32, 60, 13);
    label3_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    timer1_->setObjectName("Timer1");
    timer1_->setInterval(capture::kCountdownTickMs);
    connect(timer1_, &QTimer::timeout, this, &TForm2::Timer1Timer);
    keep_on_top_->setInterval(kKeepOnTopMs);
    connect(keep_on_top_, &QTimer::timeout, this, [this] { raise(); });
}

void TForm2::show() {
    move(place_);
    QWidget::show();
    raise();
    keep_on_top_->start();
}

void TForm2::hide() {
    keep_on_top_->stop();
    QWidget::hide();
}

void TForm2::place(int left, int top) {
    place_ = QPoint(left, top);
    if (isVisible()) {
        move(place_);
    }
}

void TForm2::start_timer() {
    if (!timer1_->isActive()) {
        timer1_->start();
    }
}

void TForm2::stop_timer() {
    timer1_->stop();
}

void TForm2::set_progress(const std::string& text) {
    label3_->setText(QString::fromStdString(text));
}

void TForm2::Image1Click() {
    state_.stop_requested = true;
    hide();
    if (show_main_window_) {
        show_main_window_();
    }
}

void TForm2::Timer1Timer() {
    if (auto text = capture::countdown_tick(state_, decimal_separator_)) {
        label2_->setText(QString::fromStdString(*text));
    } else {
        timer1_->stop();
    }
}

void TForm2::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Image1Click();
    }
}

std::unique_ptr<capture::StopWindow> make_stop_window(capture::CaptureState& state,
                                                      char decimal_separator) {
    return std::make_unique<TForm2>(state, nullptr, decimal_separator);
}

}  // namespace loxera
