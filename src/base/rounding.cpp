#include "base/rounding.h"

#include <atomic>
#include <cmath>

namespace loxera {

namespace {
// The exports switch it on a worker thread while the window may round on its own.
std::atomic<RoundingRule> g_rule{RoundingRule::HalfEven};
}  // namespace

RoundingRule rounding_rule() {
    return g_rule.load(std::memory_order_relaxed);
}

void set_rounding_rule(RoundingRule rule) {
    g_rule.store(rule, std::memory_order_relaxed);
}

long long round_whole(double value) {
    return round_whole(value, rounding_rule());
}

long long round_whole(double value, RoundingRule rule) {
    if (rule == RoundingRule::Upward) {
        return static_cast<long long>(std::ceil(value));
    }
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) {
        return static_cast<long long>(below) + 1;
    }
    if (fraction < 0.5) {
        return static_cast<long long>(below);
    }
    const auto whole = static_cast<long long>(below);
    return whole % 2 == 0 ? whole : whole + 1;
}

}  // namespace loxera
