#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/cancellation.h"
#include "base/message_catalogue.h"
#include "base/user_interface.h"

class QProgressBar;
class QPushButton;

namespace loxera {

class Tmapy_form;

// What a job on the worker thread has of the main window. Its boxes and the opening of files are
// carried out on the window's thread while the job waits for them; progress and stage go to the
// progress bar without waiting. Windows other than the boxes are reached through call().
//
// When the window goes away while the job waits (the program closes), every call returns at once
// without doing anything (ask gives No) and the cancel token is set, so the job ends at its next
// poll.
class WindowThread : public UserInterface {
public:
    struct Shared;

    WindowThread(std::shared_ptr<Shared> shared, Tmapy_form& window, std::string catalogue_path);
    ~WindowThread() override;

    void inform(const std::string& text) override;
    bool ask(const std::string& text, Question kind) override;
    void open(const std::string& path) override;
    void progress(long long done, long long total) override;
    void stage(const std::string& text) override;
    // The window handles its events on its own thread: nothing to do here.
    void process_events() override {}

    // Runs `call` on the window's thread and waits for it; what it throws is thrown here. Nothing
    // runs once the window went away.
    void call(const std::function<void()>& call);

    const CancelToken& cancel_token() const;
    // The message catalogue in the language that the window's language box shows at each lookup.
    const MessageCatalogue& catalogue() const { return catalogue_; }

private:
    std::shared_ptr<Shared> shared_;
    Tmapy_form& window_;
    MessageCatalogue catalogue_;
};

// The main window's long jobs (the PDF and Word exports, merging the tiles again) run one at a
// time on a worker thread, so that the window keeps answering while they work. During a run the
// progress bar shows the job's progress beside a Cancel button, and the buttons that would start
// another run, or change the folders and files it works on, are disabled; at its end they are as
// they were before, whichever way it ended.
class BackgroundRun : public QObject {
    Q_OBJECT

public:
    using Job = std::function<void(WindowThread& window)>;

    // The one of `window`, made at first use; it is the window's child and goes with it.
    static BackgroundRun& of(Tmapy_form& window);

    // Cancels a run in progress and waits for its worker, which gives up any box it waits for.
    ~BackgroundRun() override;

    bool running() const { return shared_ != nullptr; }

    // Starts `job` on a worker thread and returns at once; false, doing nothing, while another
    // run is in progress. When the job has ended, on the window's thread: the window is put back
    // as it was, then `on_success` runs when the job returned, the standard error box shows what
    // it threw, or msg::kCancelled tells that it was cancelled.
    bool start(Job job, std::function<void()> on_success = {});

    // Asks the run in progress to stop at its next poll (the Cancel button).
    void cancel();

    // The Cancel button shown beside the progress bar during a run.
    QPushButton& cancel_button() { return *cancel_button_; }

private:
    explicit BackgroundRun(Tmapy_form& window);

    void lock_window();
    void unlock_window();
    void finish(std::exception_ptr error);

    Tmapy_form& window_;
    QPointer<QProgressBar> bar_;
    QPushButton* cancel_button_;
    std::shared_ptr<WindowThread::Shared> shared_;  // of the run in progress
    std::thread worker_;
    std::function<void()> on_success_;
    // Set while a run holds the window: the buttons it disabled and where the bar was.
    QList<QPointer<QWidget>> disabled_;
    QRect bar_geometry_;
};

}  // namespace loxera
