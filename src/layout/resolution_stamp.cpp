#include "layout/resolution_stamp.h"

#include <cstddef>
#include <vector>

#include "base/rounding.h"
#include "image/bmp.h"

namespace loxera {

namespace {

constexpr std::size_t kHorizontalField = 38;
constexpr std::size_t kVerticalField = 42;

// Writes `value` little-endian at `offset` of a stream that cannot grow; gives the number of
// bytes that fit (4 when the write is whole).
std::size_t write_u32_at(std::vector<std::uint8_t>& stream, std::size_t offset,
                         std::uint32_t value) {
    std::size_t written = 0;
    for (; written < 4 && offset + written < stream.size(); ++written) {
        stream[offset + written] = static_cast<std::uint8_t>(value >> (8 * written));
    }
    return written;
}

}  // namespace

void stamp_resolution(Bitmap& bitmap, std::int32_t dots_per_inch, UserInterface& ui,
                      RoundingRule rule) {
    std::vector<std::uint8_t> stream = encode_bmp(bitmap);
    const auto value =
        static_cast<std::uint32_t>(round_whole(dots_per_inch * kInchesPerMetre, rule));
    for (const std::size_t field : {kHorizontalField, kVerticalField}) {
        if (write_u32_at(stream, field, value) < 4) {
            ui.inform(kStampWriteError);
            return;
        }
    }
    bitmap = decode_bmp(stream);
}

}  // namespace loxera
