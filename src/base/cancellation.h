#pragma once

#include <atomic>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera {

// Thrown by a job that noticed its cancellation. It unwinds like any failure, so every file the
// job had started (SafeFile, the PNG and PDF writers) is removed on the way and no final name is
// touched; whoever started the job catches it and says that it was cancelled.
class Cancelled : public UserError {
public:
    Cancelled() : UserError(msg::kCancelled, "Cancelled. No file was written.") {}
};

// The cancel request of one run of a long job, shared by the thread that asks (a Cancel button,
// Ctrl-C) and the thread that works. The job polls it at its own boundaries (a page, a row of
// tiles, a block of the file), so a request takes effect within one such step.
class CancelToken {
public:
    // May be called from any thread, any number of times.
    void cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> cancelled_{false};
};

// Throws Cancelled when `token` (may be none: a job nobody can cancel) was cancelled.
inline void throw_if_cancelled(const CancelToken* token) {
    if (token != nullptr && token->cancelled()) {
        throw Cancelled();
    }
}

}  // namespace loxera
