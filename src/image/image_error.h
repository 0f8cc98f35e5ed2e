#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace loxera {

// A file that cannot be read or written as an image. what() names the file and says what is
// wrong, in words the user can act on.
class ImageError : public std::runtime_error {
public:
    ImageError(const std::filesystem::path& file, const std::string& problem);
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
