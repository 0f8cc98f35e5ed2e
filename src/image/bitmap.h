#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace loxera {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A raster image in memory: 24-bit RGB (bytes R, G, B per pixel) or 8-bit indices into a palette
// of up to 256 colours. Rows run from top to bottom and are packed without padding.
class Bitmap {
public:
    enum class Format { Rgb24, Palette8 };

    Bitmap() = default;  // an empty 0 x 0 image
    // A new image filled with white (Rgb24) or with index 0 and a palette of 256 black entries
    // (Palette8). Throws std::invalid_argument for a negative size.
    Bitmap(int width, int height, Format format = Format::Rgb24);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    int bytes_per_pixel() const { return format_ == Format::Rgb24 ? 3 : 1; }
    std::size_t row_bytes() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(bytes_per_pixel());
    }

    std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * row_bytes(); }
    const std::uint8_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * row_bytes();
    }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    // The colour of a pixel, through the palette for Palette8.
    Rgb pixel(int x, int y) const;
    // Rgb24 only.
    void set_pixel(int x, int y, Rgb colour);

    // Palette8 only: the colours the indices refer to.
    std::vector<Rgb>& palette() { return palette_; }
    const std::vector<Rgb>& palette() const { return palette_; }

    // Resolution in pixels per metre as stored in a BMP header; 0 when unknown.
    int x_pixels_per_metre = 0;
    int y_pixels_per_metre = 0;

private:
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Rgb24;
    std::vector<std::uint8_t> pixels_;
    std::vector<Rgb> palette_;
};

// Copies `source` unscaled onto `target` with its top-left corner at (x, y) of `target`; what falls
// outside `target` is cut off. Both images must be Rgb24.
void draw_bitmap(Bitmap& target, const Bitmap& source, int x, int y);

}  // namespace loxera
