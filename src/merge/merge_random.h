#pragma once

namespace loxera {

// The program's random numbers: a 32-bit linear congruential generator whose state is 0 when the
// program starts and is never reseeded, so the draws of every run of the program are the same:
// 0, 31379, 861048, 202580, 272921, ... The tile merge is its only user.

// The next draw, a whole number from 0 to 999999.
int next_merge_random();

// Puts the generator back into its start state, as in a fresh run of the program. For tests.
void reset_merge_random();

}  // namespace loxera
