#include "image/image_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "base/message_ids.h"
#include "image/bmp.h"
#include "image/jpeg.h"
#include "image/png.h"

namespace loxera {

ImageFormat image_format_of(const std::filesystem::path& file) {
    // Opening a pipe would wait for a writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return ImageFormat::Unknown;
    }
    std::array<char, 8> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    const std::string_view start(head.data(), static_cast<std::size_t>(in.gcount()));
    if (start.starts_with("\x89PNG\r\n\x1a\n")) {
        return ImageFormat::Png;
    }
    if (start.starts_with("BM")) {
        return ImageFormat::Bmp;
    }
    if (start.starts_with("\xFF\xD8\xFF")) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

namespace {

// The format of an ordinary file that is a PNG, BMP or JPEG image; throws ImageError otherwise.
ImageFormat readable_format(const std::filesystem::path& file) {
    check_ordinary_file(file);
    if (!std::ifstream(file, std::ios::binary)) {
        throw ImageError(file, std::string("cannot open the file: ") + std::strerror(errno));
    }
    const ImageFormat format = image_format_of(file);
    if (format == ImageFormat::Unknown) {
        throw ImageError(file, "the file is not a PNG, BMP or JPEG image", msg::kNotAnImage);
    }
    return format;
}

}  // namespace

Bitmap read_image(const std::filesystem::path& file, const ImageLimits& limits) {
    switch (readable_format(file)) {
        case ImageFormat::Png:
            return read_png(file, limits);
        case ImageFormat::Bmp:
            return read_bmp(file, limits);
        default:
            return read_jpeg(file, limits);
    }
}

std::unique_ptr<RowReader> open_image_rows(const std::filesystem::path& file,
                                           const ImageLimits& limits) {
    switch (readable_format(file)) {
        case ImageFormat::Png:
            return open_png_rows(file, limits);
        case ImageFormat::Bmp:
            return open_bmp_rows(file, limits);
        default:
            return open_jpeg_rows(file, limits);
    }
}

}  // namespace loxera
