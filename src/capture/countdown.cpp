#include "capture/countdown.h"

#include "base/number_format.h"

namespace loxera::capture {

std::optional<std::string> countdown_tick(CaptureState& state, char decimal_separator) {
    state.remaining_ms -= kCountdownTickMs;
    if (state.remaining_ms > 0) {
        return format_general(state.remaining_ms / 1000, decimal_separator) + "s";
    }
    return std::nullopt;
}

}  // namespace loxera::capture
