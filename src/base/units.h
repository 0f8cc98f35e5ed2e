#pragma once

namespace loxera {

// Units of length the program converts between, each defined here once.

inline constexpr double kPointsPerInch = 72;
inline constexpr double kCmPerInch = 2.54;
inline constexpr double kTwipsPerInch = 1440;

// A point is 1/72 inch: the conversion Word and the document formats use.
inline constexpr double kExactPointsPerCm = kPointsPerInch / kCmPerInch;

// The figure the atlas layout converts centimetres to points with, rounded to four places; the
// page grids, label boxes and Word boxes are all measured with it.
inline constexpr double kPointsPerCm = 28.3464;

// The screen resolution the program assumes everywhere: the reference device of page drawings,
// the fonts' pixels and a picture without a resolution of its own.
inline constexpr int kScreenPixelsPerInch = 96;

}  // namespace loxera
