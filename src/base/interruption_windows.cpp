#include <signal.h>
#include <windows.h>

#include "base/interruption.h"

namespace loxera {

namespace {

// The console's handler has no context: it reaches the one living object through this.
std::atomic<Interruption*> listener{nullptr};

BOOL WINAPI console_event(DWORD event) {
    Interruption* interruption = listener.load();
    if (interruption == nullptr) {
        return FALSE;
    }
    switch (event) {
        case CTRL_C_EVENT:
            interruption->received(SIGINT);
            return TRUE;
        case CTRL_BREAK_EVENT:
            interruption->received(SIGBREAK);
            return TRUE;
        case CTRL_CLOSE_EVENT:
            interruption->received(SIGTERM);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

struct Interruption::Watcher {};

Interruption::Interruption() : watcher_(std::make_unique<Watcher>()) {
    listener.store(this);
    SetConsoleCtrlHandler(console_event, TRUE);
}

Interruption::~Interruption() {
    SetConsoleCtrlHandler(console_event, FALSE);
    listener.store(nullptr);
}

}  // namespace loxera
