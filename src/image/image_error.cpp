#include "image/image_error.h"

#include <limits>
#include <new>

#include "base/message_ids.h"

namespace loxera {

ImageError::ImageError(const std::filesystem::path& file, const std::string& problem, int id)
    : UserError(id, file.string() + ": " + problem, {file.string(), problem}) {}

ImageError::ImageError(int id, const std::string& english, std::vector<std::string> values)
    : UserError(id, english, std::move(values)) {}

namespace {

ImageError too_large(const std::filesystem::path& file, std::int64_t width, std::int64_t height,
                     const std::string& detail) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return ImageError(msg::kImageTooLarge,
                      "The image " + file.string() + " is too large to read (" + w + " x " + h +
                          " pixels" + detail + "). If it should not be that large, the file is " +
                          "damaged.",
                      {file.string(), w, h});
}

}  // namespace

void check_image_size(const std::filesystem::path& file, std::int64_t width, std::int64_t height,
                      int bytes_per_pixel, const ImageLimits& limits) {
    if (width < 1 || height < 1) {
        throw ImageError(file, "the image has an invalid size of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels");
    }
    constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max();
    if (width > kMaxSide || height > kMaxSide) {
        throw too_large(file, width, height, "");
    }
    // Both sides are below 2^31, so the product of the three fits 64 bits unsigned.
    const auto bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                       static_cast<std::uint64_t>(bytes_per_pixel);
    if (bytes > limits.max_pixel_bytes) {
        throw too_large(file, width, height,
                        ", " + std::to_string(bytes >> 20) + " MiB; the limit is " +
                            std::to_string(limits.max_pixel_bytes >> 20) + " MiB");
    }
}

void check_file_can_hold(const std::filesystem::path& file, std::uint64_t file_bytes,
                         std::uint64_t least_bytes, std::int64_t width, std::int64_t height) {
    if (file_bytes >= least_bytes) {
        return;
    }
    const std::string bytes = std::to_string(file_bytes);
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    throw ImageError(msg::kImageDataTooShort,
                     "The image " + file.string() + " is damaged: its " + bytes +
                         " bytes cannot hold the " + w + " x " + h + " pixels its header declares.",
                     {file.string(), bytes, w, h});
}

ImageError image_too_large(const std::filesystem::path& file, std::int64_t width,
                           std::int64_t height) {
    return too_large(file, width, height, ", more than the memory available");
}

void check_ordinary_file(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(file, error).type();
    // An error (no permission to look, say) is left to the opening, which names the reason.
    if (error || type == fs::file_type::regular || type == fs::file_type::not_found) {
        return;
    }
    if (type == fs::file_type::directory) {
        throw ImageError(msg::kFolderNotImage, file.string() + " is a folder, not an image file.",
                         {file.string()});
    }
    throw ImageError(msg::kNotOrdinaryFile,
                     "The file " + file.string() +
                         " is not an ordinary file (it is a pipe, a socket or a device) and "
                         "cannot be read.",
                     {file.string()});
}

Bitmap bitmap_for_decoding(const std::filesystem::path& file, int width, int height,
                           Bitmap::Format format) {
    try {
        return Bitmap::for_decoding(width, height, format);
    } catch (const std::bad_alloc&) {
        throw image_too_large(file, width, height);
    }
}

}  // namespace loxera
