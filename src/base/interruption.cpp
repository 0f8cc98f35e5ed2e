#include "base/interruption.h"

#include <pthread.h>
#include <unistd.h>

#include "base/message_ids.h"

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

Interruption::Interruption() {
    const sigset_t set = watched_signals();
    pthread_sigmask(SIG_BLOCK, &set, &old_mask_);
    watcher_ = std::thread([this] { wait_for_signals(); });
}

Interruption::~Interruption() {
    closing_.store(true);
    pthread_kill(watcher_.native_handle(), kWakeSignal);
    watcher_.join();
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
}

std::string Interruption::signal_name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : std::to_string(signal);
}

UserError Interruption::interrupted_error(int signal) {
    const std::string name = signal_name(signal);
    return UserError(
        msg::kInterrupted,
        "Interrupted (" + name + "). The unfinished files were removed; no new file was written.",
        {name});
}

void Interruption::wait_for_signals() {
    const sigset_t set = watched_signals();
    for (;;) {
        int received = 0;
        if (sigwait(&set, &received) != 0 || closing_.load()) {
            return;
        }
        if (received == kWakeSignal) {
            continue;
        }
        int none = 0;
        if (!signal_.compare_exchange_strong(none, received)) {
            ::_exit(128 + received);  // asked twice: no more waiting for the clean-up
        }
        token_.cancel();
    }
}

}  // namespace loxera
