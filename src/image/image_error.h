#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/user_error.h"

namespace loxera {

// Catalogue message of an image that cannot be read: %1 the file, %2 what is wrong with it.
inline constexpr int kImageErrorMessage = 202;

// A file that cannot be read or written as an image. what() names the file and says what is
// wrong, in words the user can act on; the catalogue message `id` frames it in the user's
// language with %1 the file and %2 the problem.
class ImageError : public UserError {
public:
    ImageError(const std::filesystem::path& file, const std::string& problem,
               int id = kImageErrorMessage);
};

// Limits a decoder enforces before it allocates anything, so that a hostile header cannot make the
// program reserve memory it does not have.
struct ImageLimits {
    // The largest pixel buffer, in bytes, an image may need once decoded.
    std::uint64_t max_pixel_bytes = std::uint64_t{8} << 30;
};

// Throws ImageError unless width and height are at least 1, fit a Bitmap and the decoded buffer of
// width x height x bytes_per_pixel bytes stays within the limit.
void check_image_size(const std::filesystem::path& file, std::int64_t width, std::int64_t height,
                      int bytes_per_pixel, const ImageLimits& limits);

}  // namespace loxera
