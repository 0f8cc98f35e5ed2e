#include "base/rounding.h"

#include <cmath>

namespace loxera {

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
