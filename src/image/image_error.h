#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/user_error.h"
#include "image/bitmap.h"

namespace loxera {

// A file that cannot be read or written as an image. what() names the file and says what is
// wrong, in words the user can act on; the catalogue message `id` frames it in the user's
// language with %1 the file and %2 the problem.
class ImageError : public UserError {
public:
    ImageError(const std::filesystem::path& file, const std::string& problem,
               int id = msg::kImageReadWriteFailed);
    // A catalogue message of its own, whose placeholders `values` fill (the file first).
    ImageError(int id, const std::string& english, std::vector<std::string> values);
};

// Limits a decoder enforces before it allocates anything, so that a hostile header cannot make the
// program reserve memory it does not have.
struct ImageLimits {
    // The largest pixel buffer, in bytes, an image may need once decoded.
    std::uint64_t max_pixel_bytes = std::uint64_t{8} << 30;
};

// Throws ImageError unless width and height are at least 1, fit a Bitmap and the decoded buffer of
// width x height x bytes_per_pixel bytes stays within the limit (msg::kImageTooLarge when not: %1
// the file, %2 x %3 its size in pixels).
void check_image_size(const std::filesystem::path& file, std::int64_t width, std::int64_t height,
                      int bytes_per_pixel, const ImageLimits& limits);

// Throws ImageError (msg::kImageDataTooShort: %1 the file, %2 its size in bytes, %3 x %4 the
// declared size in pixels) when a file of `file_bytes` bytes is shorter than
// `least_bytes`, the fewest bytes in which it could store the pixels of the width x height image
// its header declares: the header is damaged or the data cut short. Checked before anything of
// the image's size is allocated.
void check_file_can_hold(const std::filesystem::path& file, std::uint64_t file_bytes,
                         std::uint64_t least_bytes, std::int64_t width, std::int64_t height);

// The ImageError of an image that takes more memory than can be had: an allocation for it failed.
ImageError image_too_large(const std::filesystem::path& file, std::int64_t width,
                           std::int64_t height);

// Throws ImageError when `file` names something other than an ordinary file (a symbolic link is
// followed): a folder (msg::kFolderNotImage), a pipe, a socket or a device
// (msg::kNotOrdinaryFile), %1 the path. It is never opened, so a pipe without a writer cannot keep
// the reader waiting. A name with nothing behind it passes: opening it says so.
void check_ordinary_file(const std::filesystem::path& file);

// Bitmap::for_decoding for the image `file`: an allocation that fails is the image's ImageError
// (image_too_large), not a std::bad_alloc.
Bitmap bitmap_for_decoding(const std::filesystem::path& file, int width, int height,
                           Bitmap::Format format = Bitmap::Format::Rgb24);

}  // namespace loxera
