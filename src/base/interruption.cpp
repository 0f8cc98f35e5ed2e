#include "base/interruption.h"

#include <signal.h>
#include <stdlib.h>

#include "base/message_ids.h"

namespace loxera {

std::string Interruption::signal_name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
#ifdef SIGBREAK
        case SIGBREAK:
            return "SIGBREAK";
#endif
        default:
            return std::to_string(signal);
    }
}

UserError Interruption::interrupted_error(int signal) {
    const std::string name = signal_name(signal);
    return UserError(
        msg::kInterrupted,
        "Interrupted (" + name + "). The unfinished files were removed; no new file was written.",
        {name});
}

void Interruption::received(int signal) {
    int none = 0;
    if (!signal_.compare_exchange_strong(none, signal)) {
        ::_exit(128 + signal);  // asked twice: no more waiting for the clean-up
    }
    token_.cancel();
}

}  // namespace loxera
