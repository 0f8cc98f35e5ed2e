#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/bitmap.h"

namespace loxera {

// An image read row by row from the top, as 24-bit RGB, without ever holding the whole image:
// what a band of a large map costs is its own rows. Readers of files throw ImageError naming the
// file for a damaged or truncated file.
class RowReader {
public:
    virtual ~RowReader() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t row_bytes() const { return static_cast<std::size_t>(width_) * 3; }
    // The number of the row the next read_row() gives (0 for the top row).
    int next_row() const { return next_row_; }

    // Reads the next row into `rgb` (row_bytes() bytes: R, G, B per pixel). Reading past the
    // last row is a broken invariant (std::logic_error).
    void read_row(std::uint8_t* rgb);

protected:
    void set_size(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    virtual void decode_row(std::uint8_t* rgb) = 0;

    int width_ = 0;
    int height_ = 0;
    int next_row_ = 0;
};

// The rows of an image already in memory (a Palette8 image gives its colours).
class BitmapRows : public RowReader {
public:
    explicit BitmapRows(Bitmap bitmap);

private:
    void decode_row(std::uint8_t* rgb) override;

    Bitmap bitmap_;
};

}  // namespace loxera
