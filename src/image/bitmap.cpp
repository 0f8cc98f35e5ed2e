#include "image/bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace loxera {

Bitmap::Bitmap(int width, int height, Format format)
    : width_(width), height_(height), format_(format) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("an image cannot have a negative size");
    }
    const std::size_t size = row_bytes() * static_cast<std::size_t>(height);
    if (format == Format::Rgb24) {
        pixels_.assign(size, 0xFF);
    } else {
        pixels_.assign(size, 0);
        palette_.assign(256, Rgb{});
    }
}

Bitmap Bitmap::for_decoding(int width, int height, Format format) {
    Bitmap bitmap;
    if (width < 0 || height < 0) {
        throw std::invalid_argument("an image cannot have a negative size");
    }
    bitmap.width_ = width;
    bitmap.height_ = height;
    bitmap.format_ = format;
    bitmap.pixels_.resize(bitmap.row_bytes() * static_cast<std::size_t>(height));
    if (format == Format::Palette8) {
        bitmap.palette_.assign(256, Rgb{});
    }
    return bitmap;
}

Rgb Bitmap::pixel(int x, int y) const {
    const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * bytes_per_pixel();
    if (format_ == Format::Palette8) {
        return palette_.at(*p);
    }
    return Rgb{p[0], p[1], p[2]};
}

void Bitmap::set_pixel(int x, int y, Rgb colour) {
    if (format_ != Format::Rgb24) {
        throw std::logic_error("set_pixel needs a 24-bit image");
    }
    std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 3;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

void draw_bitmap(Bitmap& target, const Bitmap& source, int x, int y) {
    if (target.format() != Bitmap::Format::Rgb24 || source.format() != Bitmap::Format::Rgb24) {
        throw std::logic_error("draw_bitmap needs 24-bit images");
    }
    const int left = std::max(x, 0);
    const int right =
        std::min<long long>(static_cast<long long>(x) + source.width(), target.width());
    const int top = std::max(y, 0);
    const int bottom =
        std::min<long long>(static_cast<long long>(y) + source.height(), target.height());
    if (left >= right || top >= bottom) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(right - left) * 3;
    for (int row = top; row < bottom; ++row) {
        std::memcpy(target.row(row) + static_cast<std::size_t>(left) * 3,
                    source.row(row - y) + static_cast<std::size_t>(left - x) * 3, bytes);
    }
}

bool identical_pixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.format() != b.format()) {
        return false;
    }
    const std::size_t bytes = a.row_bytes() * static_cast<std::size_t>(a.height());
    return (bytes == 0 || std::memcmp(a.data(), b.data(), bytes) == 0) &&
           (a.format() != Bitmap::Format::Palette8 || a.palette() == b.palette());
}

}  // namespace loxera
