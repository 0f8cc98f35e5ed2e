#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace loxera {

// An allocator whose new elements are default-initialised: new bytes are left as the system gives
// them, so a large buffer costs memory only as its pages are written.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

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

    // A new image whose pixel bytes are not set (the palette of Palette8 is still 256 black
    // entries): for a decoder that writes every row, so that a file whose header claims a huge
    // image but whose data ends early costs only the rows actually decoded.
    static Bitmap for_decoding(int width, int height, Format format = Format::Rgb24);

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
    std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>> pixels_;
    std::vector<Rgb> palette_;
};

// Copies `source` unscaled onto `target` with its top-left corner at (x, y) of `target`; what falls
// outside `target` is cut off. Both images must be Rgb24.
void draw_bitmap(Bitmap& target, const Bitmap& source, int x, int y);

// True when both images have the same size and format and the same pixel bytes (and palette for
// Palette8). The resolution fields are not compared.
bool identical_pixels(const Bitmap& a, const Bitmap& b);

}  // namespace loxera
