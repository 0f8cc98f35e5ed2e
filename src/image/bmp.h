#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "image/bitmap.h"
#include "image/image_error.h"
#include "image/row_reader.h"

namespace loxera {

// Windows bitmap files, uncompressed, 24 bits per pixel or 8-bit palette, rows stored bottom-up
// (positive height) or top-down (negative height). The resolution fields of the header travel in
// Bitmap::x_pixels_per_metre and y_pixels_per_metre.

// A 24-bit file gives an Rgb24 bitmap, an 8-bit file a Palette8 bitmap whose palette has 256
// entries (those the file does not define are black). Throws ImageError naming the file for a
// missing, damaged, truncated or unsupported file, for an image beyond `limits` or larger than its
// file can hold, and for anything but an ordinary file (which is not opened).
Bitmap read_bmp(const std::filesystem::path& file, const ImageLimits& limits = {});

// The rows of a BMP file one by one as 24-bit RGB (an 8-bit file through its palette), with the
// checks of read_bmp.
std::unique_ptr<RowReader> open_bmp_rows(const std::filesystem::path& file,
                                         const ImageLimits& limits = {});

// Writes a bottom-up file: 24-bit for Rgb24, 8-bit with the bitmap's palette for Palette8. The
// file is written under a temporary name and renamed when complete. Throws ImageError.
void write_bmp(const std::filesystem::path& file, const Bitmap& bitmap);

// The same forms in memory: the bytes of the file write_bmp writes, and a bitmap read from such
// bytes (ImageError as read_bmp).
std::vector<std::uint8_t> encode_bmp(const Bitmap& bitmap);
Bitmap decode_bmp(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});

}  // namespace loxera
