#include "merge/merge_random.h"

#include <cstdint>

namespace loxera {

namespace {
std::uint32_t state = 0;
}

int next_merge_random() {
    state = state * 134775813u + 1u;
    // The high 32 bits of the 64-bit product state x 1000000.
    return static_cast<int>((std::uint64_t{state} * 1000000u) >> 32);
}

void reset_merge_random() {
    state = 0;
}

}  // namespace loxera
