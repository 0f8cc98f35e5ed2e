#pragma once

#include <cstdint>

#include "base/rounding.h"
#include "base/user_interface.h"
#include "image/bitmap.h"

namespace loxera {

inline constexpr double kInchesPerMetre = 39.370079;
inline constexpr const char* kStampWriteError = "Error writing to Stream. Data not written.";

// Writes a print resolution of `dots_per_inch` into both resolution fields of the bitmap, the way
// an application that sizes pictures from their resolution reads it: the bitmap goes through its
// BMP form in memory, the fields at offsets 38 and 42 are overwritten with
// Round(dots_per_inch x 39.370079) pixels per metre (rounded under `rule`) and the bitmap is read
// back. When a field cannot be written whole, `ui` is told kStampWriteError and the bitmap keeps
// its content and former resolution.
void stamp_resolution(Bitmap& bitmap, std::int32_t dots_per_inch, UserInterface& ui,
                      RoundingRule rule);

}  // namespace loxera
