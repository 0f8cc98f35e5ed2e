#pragma once

#include <optional>
#include <string>

namespace loxera::capture {

// What a run shares with the STOP window and the main window's Stop button. Lives as long as the
// program; the run resets it at its start.
struct CaptureState {
    bool stop_requested = false;
    // Estimated time left, in milliseconds; lowered by every countdown tick and every map drag.
    double remaining_ms = 0;
    bool run_active = false;
};

// Interval of the STOP window's countdown timer, in milliseconds.
inline constexpr int kCountdownTickMs = 100;

// One tick of the STOP window's timer. Lowers the remaining time by one tick; while time is left
// gives the new label text (seconds in the general number form followed by "s", 119.9 -> "119,9s"
// with a comma separator), otherwise nothing: the timer is to stop and the label keeps its text.
std::optional<std::string> countdown_tick(CaptureState& state, char decimal_separator);

}  // namespace loxera::capture
