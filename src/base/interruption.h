#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "base/cancellation.h"
#include "base/user_error.h"

namespace loxera {

// Ctrl-C (SIGINT) and SIGTERM while the program works; on Windows Ctrl-C, Ctrl-Break (SIGBREAK)
// and the console's closing (SIGTERM). The first one cancels the work through token(), as the
// Cancel button of the windows would: the work unwinds, removing every file it had started, and
// the program then ends with exit code 128 + the signal's number. A second one ends the program at
// once.
//
// On Linux the signals are taken by a thread of this object that waits for them, not by a
// handler, so that no work is interrupted halfway through a system call. They must be blocked in
// every thread: make the object before any other thread is started. On Windows the system calls
// the console's handler on a thread of its own. One object at a time.
class Interruption {
public:
    Interruption();
    // Stops waiting and unblocks the signals of this thread again.
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    const CancelToken& token() const { return token_; }

    // The signal that came first, 0 when none did.
    int signal() const { return signal_.load(); }

    // "SIGINT", "SIGTERM" or "SIGBREAK".
    static std::string signal_name(int signal);

    // What the user is told when `signal` ended the work: msg::kInterrupted, %1 the signal's name.
    static UserError interrupted_error(int signal);

    // Records a signal: the first cancels the work, a second ends the program.
    void received(int signal);

private:
    struct Watcher;  // the platform's way of hearing the signals

    CancelToken token_;
    std::atomic<int> signal_{0};
    std::unique_ptr<Watcher> watcher_;
};

}  // namespace loxera
