#pragma once

#include <algorithm>
#include <cstdint>

namespace loxera::capture::win32 {

// The absolute coordinate SendInput takes (0..65535 over the primary screen) that lands on
// `pixel` of a screen `extent` pixels wide (or high). The system maps a coordinate v to the pixel
// floor(v x extent / 65536), so the smallest v that reaches the pixel is
// ceil(pixel x 65536 / extent); mouse_event's own round(pixel x 65535 / extent) lands one pixel
// short on most columns. In 64 bits, as pixel x 65536 passes 2^31 on screens wider than 32767
// pixels; kept within 0..65535 for a pixel off the screen.
constexpr long send_input_coordinate(int pixel, int extent) {
    if (extent <= 0) {
        return 0;
    }
    const std::int64_t scaled = (std::int64_t{pixel} * 65536 + extent - 1) / extent;
    return static_cast<long>(std::clamp<std::int64_t>(scaled, 0, 65535));
}

}  // namespace loxera::capture::win32
