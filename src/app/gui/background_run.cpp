#include "app/gui/background_run.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <condition_variable>
#include <mutex>
#include <utility>

#include "app/gui/main_window.h"
#include "app/gui/qt_user_interface.h"
#include "base/os.h"
#include "base/user_error.h"
#include "ui_main_window.h"

namespace loxera {

namespace {

// Room the Cancel button takes from the right end of the progress bar, pixels.
constexpr int kCancelWidth = 86;
constexpr int kCancelHeight = 22;
constexpr int kCancelGap = 6;

// A job gives way to the window: the calling thread, and the worker threads it starts afterwards,
// which inherit it, run at a lower priority (Linux keeps the nice value per thread), so that the
// window's thread gets a processor soon after it wakes. Not the idle class: next to a program that
// keeps every processor busy, that would stall the job altogether.
void give_way_to_the_window() {
#ifdef __linux__
    constexpr int kBackgroundNice = 10;
    // Failing leaves the normal priority, which only costs the window some smoothness.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
#endif
}

QString cancel_caption() {
    return QCoreApplication::translate("BackgroundRun", "Zrušit");
}

// Follows the language of the program like the window's own buttons.
class CancelButton : public QPushButton {
public:
    explicit CancelButton(QWidget* parent) : QPushButton(cancel_caption(), parent) {
        setObjectName(QStringLiteral("CancelButton"));
        hide();
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            setText(cancel_caption());
        }
        QPushButton::changeEvent(event);
    }
};

}  // namespace

// Shared by the worker and the window's thread for one run.
struct WindowThread::Shared {
    // The BackgroundRun; it outlives the worker, so calls may be posted to it at any time.
    QObject* context = nullptr;
    // Touched on the window's thread only.
    QPointer<QProgressBar> bar;
    CancelToken cancel;
    std::mutex mutex;
    std::condition_variable answered;
    bool abandoned = false;  // the window went away; guarded by `mutex`
};

WindowThread::WindowThread(std::shared_ptr<Shared> shared, Tmapy_form& window,
                           std::string catalogue_path)
    : shared_(std::move(shared)), window_(window), catalogue_(os::path_of(catalogue_path), [this] {
          std::string code;
          call([&] { code = window_.language_code().toStdString(); });
          return code;
      }) {}

WindowThread::~WindowThread() = default;

void WindowThread::call(const std::function<void()>& call) {
    if (QThread::currentThread() == shared_->context->thread()) {
        call();
        return;
    }
    struct Outcome {
        bool done = false;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->abandoned) {
            return;
        }
    }
    QMetaObject::invokeMethod(
        shared_->context,
        [shared = shared_, outcome, &call] {
            {
                // Only this thread abandons, so a call that starts here runs to its end while the
                // worker still waits for it and `call` is alive.
                const std::lock_guard lock(shared->mutex);
                if (shared->abandoned) {
                    return;
                }
            }
            std::exception_ptr error;
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(shared->mutex);
            outcome->done = true;
            outcome->error = error;
            shared->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared_->mutex);
    shared_->answered.wait(lock, [&] { return outcome->done || shared_->abandoned; });
    if (outcome->done && outcome->error) {
        std::rethrow_exception(outcome->error);
    }
}

void WindowThread::inform(const std::string& text) {
    call([&] { window_.user_interface().inform(text); });
}

bool WindowThread::ask(const std::string& text, Question kind) {
    bool yes = false;
    call([&] { yes = window_.user_interface().ask(text, kind); });
    return yes;
}

void WindowThread::open(const std::string& path) {
    call([&] { window_.user_interface().open(path); });
}

void WindowThread::progress(long long done, long long total) {
    QMetaObject::invokeMethod(
        shared_->context,
        [shared = shared_, done, total] {
            if (shared->bar) {
                shared->bar->setMaximum(static_cast<int>(total));
                shared->bar->setValue(static_cast<int>(done));
            }
        },
        Qt::QueuedConnection);
}

void WindowThread::stage(const std::string& text) {
    QMetaObject::invokeMethod(
        shared_->context,
        [shared = shared_, text = QString::fromStdString(text)] {
            if (shared->bar) {
                // Shown on the bar in front of the percentage.
                shared->bar->setFormat(text + QStringLiteral(" %p %"));
            }
        },
        Qt::QueuedConnection);
}

const CancelToken& WindowThread::cancel_token() const {
    return shared_->cancel;
}

BackgroundRun& BackgroundRun::of(Tmapy_form& window) {
    if (auto* run = window.findChild<BackgroundRun*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *run;
    }
    return *new BackgroundRun(window);  // the window's child
}

BackgroundRun::BackgroundRun(Tmapy_form& window)
    : QObject(&window),
      window_(window),
      bar_(window.controls().ProgressBar1),
      cancel_button_(new CancelButton(bar_->parentWidget())) {
    connect(cancel_button_, &QPushButton::clicked, this, &BackgroundRun::cancel);
}

BackgroundRun::~BackgroundRun() {
    if (shared_ != nullptr) {
        shared_->cancel.cancel();
        {
            const std::lock_guard lock(shared_->mutex);
            shared_->abandoned = true;
        }
        shared_->answered.notify_all();
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool BackgroundRun::start(Job job, std::function<void()> on_success) {
    if (running()) {
        return false;
    }
    auto shared = std::make_shared<WindowThread::Shared>();
    shared->context = this;
    shared->bar = bar_;
    shared_ = shared;
    on_success_ = std::move(on_success);
    lock_window();
    try {
        worker_ = std::thread([this, shared, job = std::move(job),
                               catalogue_path = window_.paths().catalogue_path]() mutable {
            give_way_to_the_window();
            std::exception_ptr error;
            {
                WindowThread window(shared, window_, catalogue_path);
                try {
                    job(window);
                } catch (...) {
                    error = std::current_exception();
                }
                // What the job holds (a document back end, files) is released on this thread,
                // before the window hears of the end.
                job = nullptr;
            }
            QMetaObject::invokeMethod(
                this, [this, error] { finish(error); }, Qt::QueuedConnection);
        });
    } catch (...) {
        shared_.reset();
        on_success_ = nullptr;
        unlock_window();
        throw;
    }
    return true;
}

void BackgroundRun::cancel() {
    if (shared_ != nullptr) {
        shared_->cancel.cancel();
        cancel_button_->setEnabled(false);
    }
}

void BackgroundRun::lock_window() {
    Ui::Tmapy_form& ui = window_.controls();
    // The buttons that start a run, and those that change the folders and files a run works on.
    for (QWidget* button : {static_cast<QWidget*>(ui.Button1), static_cast<QWidget*>(ui.Button8),
                            static_cast<QWidget*>(ui.Button12), static_cast<QWidget*>(ui.Button13),
                            static_cast<QWidget*>(ui.Button18), static_cast<QWidget*>(ui.Button6),
                            static_cast<QWidget*>(ui.Button10)}) {
        if (!button->testAttribute(Qt::WA_Disabled)) {
            button->setEnabled(false);
            disabled_.append(button);
        }
    }
    bar_geometry_ = bar_->geometry();
    const QRect& bar = bar_geometry_;
    bar_->setGeometry(bar.x(), bar.y(), bar.width() - kCancelWidth - kCancelGap, bar.height());
    bar_->setValue(0);
    bar_->show();
    cancel_button_->setGeometry(bar.x() + bar.width() - kCancelWidth,
                                bar.y() + bar.height() / 2 - kCancelHeight / 2, kCancelWidth,
                                kCancelHeight);
    cancel_button_->setEnabled(true);
    cancel_button_->show();
    cancel_button_->raise();
}

void BackgroundRun::unlock_window() {
    cancel_button_->hide();
    if (bar_) {
        bar_->hide();
        bar_->resetFormat();
        bar_->setGeometry(bar_geometry_);
    }
    for (const QPointer<QWidget>& button : std::as_const(disabled_)) {
        if (button) {
            button->setEnabled(true);
        }
    }
    disabled_.clear();
}

void BackgroundRun::finish(std::exception_ptr error) {
    // The worker touches nothing of this object after it posted this call; it only has to return,
    // which a busy machine may keep an idle-class thread from doing for a while: not waited for.
    worker_.detach();
    shared_.reset();
    unlock_window();
    const std::function<void()> on_success = std::exchange(on_success_, nullptr);
    run_showing_failure([&] {
        if (!error) {
            if (on_success) {
                on_success();
            }
            return;
        }
        try {
            std::rethrow_exception(error);
        } catch (const Cancelled& cancelled) {
            window_.user_interface().inform(user_text(cancelled, window_.catalogue()));
        } catch (const std::exception& failure) {
            show_error_box(&window_, failure);
        }
    });
}

}  // namespace loxera
