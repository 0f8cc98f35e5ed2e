#include "image/image_error.h"

#include <limits>

namespace loxera {

ImageError::ImageError(const std::filesystem::path& file, const std::string& problem, int id)
    : UserError(id, file.string() + ": " + problem, {file.string(), problem}) {}

void check_image_size(const std::filesystem::path& file, std::int64_t width, std::int64_t height,
                      int bytes_per_pixel, const ImageLimits& limits) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width < 1 || height < 1) {
        throw ImageError(file, "the image has an invalid size of " + size);
    }
    constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max();
    if (width > kMaxSide || height > kMaxSide) {
        throw ImageError(file, "the image is too large (" + size + ")");
    }
    // Both sides are below 2^31, so the product of the three fits 64 bits unsigned.
    const auto bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                       static_cast<std::uint64_t>(bytes_per_pixel);
    if (bytes > limits.max_pixel_bytes) {
        throw ImageError(file, "the image is too large (" + size + ", " +
                                   std::to_string(bytes >> 20) + " MiB; the limit is " +
                                   std::to_string(limits.max_pixel_bytes >> 20) + " MiB)");
    }
}

}  // namespace loxera
