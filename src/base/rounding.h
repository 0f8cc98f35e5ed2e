#pragma once

namespace loxera {

// How the program turns a real into a whole number. It starts as round-half-to-even; the first PDF
// or Word export switches it to upward (toward plus infinity) and nothing switches it back, so
// from then on every rounding in the program, the capture's mouse coordinates included, is a
// ceiling.
enum class RoundingRule { HalfEven, Upward };

RoundingRule rounding_rule();
void set_rounding_rule(RoundingRule rule);

// Rounds under the rule in force.
long long round_whole(double value);

// Rounds under the given rule, whatever rule is in force.
long long round_whole(double value, RoundingRule rule);

}  // namespace loxera
