#pragma once

#include <atomic>

namespace loxera {

// How the program turns a real into a whole number: round-half-to-even, or upward (toward plus
// infinity).
enum class RoundingRule { HalfEven, Upward };

// Rounds under the given rule.
long long round_whole(double value, RoundingRule rule);

// The rounding rule of one run of the program, owned by the run (the windows, or the command
// line's context) and handed to everything that rounds. It starts as round-half-to-even; the
// first PDF or Word export switches it to upward and nothing switches it back, so from then on
// every rounding of that run, the capture's mouse coordinates included, is a ceiling.
//
// An export switches it on its worker thread while the window may read it: reads and the switch
// are atomic. A copy starts with the rule of the original and goes its own way.
class Rounding {
public:
    explicit Rounding(RoundingRule rule = RoundingRule::HalfEven) : rule_(rule) {}
    Rounding(const Rounding& other) : rule_(other.rule()) {}
    Rounding& operator=(const Rounding& other) {
        rule_.store(other.rule(), std::memory_order_relaxed);
        return *this;
    }

    RoundingRule rule() const { return rule_.load(std::memory_order_relaxed); }
    // Upward for the rest of the run.
    void switch_to_upward() { rule_.store(RoundingRule::Upward, std::memory_order_relaxed); }
    // Rounds under the rule in force.
    long long whole(double value) const { return round_whole(value, rule()); }

private:
    std::atomic<RoundingRule> rule_;
};

}  // namespace loxera
