#pragma once

#include <filesystem>
#include <memory>

#include "image/bitmap.h"
#include "image/image_error.h"
#include "image/row_reader.h"

namespace loxera {

enum class ImageFormat { Png, Bmp, Jpeg, Unknown };

// The format of an image file by its content (its signature), whatever its name says.
// Unknown for a file of another kind, too short, one that cannot be opened, and anything but an
// ordinary file (which is not opened).
ImageFormat image_format_of(const std::filesystem::path& file);

// Reads a PNG, BMP or JPEG image by its content. A file of any other kind throws ImageError
// (message msg::kNotAnImage, %1 the file); a folder and anything else but an ordinary file are
// refused without being opened (check_ordinary_file); reading errors are the readers' own.
Bitmap read_image(const std::filesystem::path& file, const ImageLimits& limits = {});

// The same image read row by row (only its header is read here), with the same checks.
std::unique_ptr<RowReader> open_image_rows(const std::filesystem::path& file,
                                           const ImageLimits& limits = {});

}  // namespace loxera
