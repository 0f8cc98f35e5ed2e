#include <pthread.h>
#include <signal.h>

#include <thread>

#include "base/interruption.h"

namespace loxera {

namespace {

// Wakes the watcher when the object goes.
constexpr int kWakeSignal = SIGUSR2;

sigset_t watched_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, kWakeSignal);
    return set;
}

}  // namespace

// A thread that waits for the blocked signals.
struct Interruption::Watcher {
    sigset_t old_mask;
    std::atomic<bool> closing{false};
    std::thread thread;
};

Interruption::Interruption() : watcher_(std::make_unique<Watcher>()) {
    const sigset_t set = watched_signals();
    pthread_sigmask(SIG_BLOCK, &set, &watcher_->old_mask);
    watcher_->thread = std::thread([this] {
        const sigset_t watched = watched_signals();
        for (;;) {
            int signal = 0;
            if (sigwait(&watched, &signal) != 0 || watcher_->closing.load()) {
                return;
            }
            if (signal != kWakeSignal) {
                received(signal);
            }
        }
    });
}

Interruption::~Interruption() {
    watcher_->closing.store(true);
    pthread_kill(watcher_->thread.native_handle(), kWakeSignal);
    watcher_->thread.join();
    pthread_sigmask(SIG_SETMASK, &watcher_->old_mask, nullptr);
}

}  // namespace loxera
