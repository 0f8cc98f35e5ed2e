#pragma once

#include <filesystem>

#include "image/bitmap.h"
#include "image/image_error.h"
#include "image/row_reader.h"

namespace loxera {

// A JPEG file (baseline or progressive; grey, YCbCr, RGB or CMYK) as 24-bit RGB, through
// libjpeg-turbo. Throws ImageError naming the file for a missing, damaged or truncated file, for a
// progressive file with an absurd number of scans, for an image beyond `limits` or libjpeg's reach
// (image_too_large, not libjpeg's own text) and for anything but an ordinary file (which is not
// opened); libjpeg's error jumps never leave jpeg.cpp.
Bitmap read_jpeg(const std::filesystem::path& file, const ImageLimits& limits = {});

// The rows of a JPEG file one by one as 24-bit RGB, with the checks of read_jpeg.
std::unique_ptr<RowReader> open_jpeg_rows(const std::filesystem::path& file,
                                          const ImageLimits& limits = {});

}  // namespace loxera
