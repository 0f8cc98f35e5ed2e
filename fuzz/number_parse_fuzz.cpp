// Typed numbers: any text is read without a crash, and what is read is consistent: a whole number
// reads as the same real, and a real written in the general form reads back close to itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto whole = loxera::parse_int(text);
    const auto real = loxera::parse_real(text);
    if (whole && (!real || *real != static_cast<double>(*whole))) {
        __builtin_trap();
    }
    if (real && std::isfinite(*real)) {
        for (char separator : {',', '.'}) {
            const auto again = loxera::parse_real(loxera::format_general(*real, separator));
            if (!again || std::fabs(*again - *real) > std::fabs(*real) * 1e-14) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
