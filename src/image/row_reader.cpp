#include "image/row_reader.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace loxera {

void RowReader::read_row(std::uint8_t* rgb) {
    if (next_row_ >= height_) {
        throw std::logic_error("RowReader::read_row: every row has been read");
    }
    decode_row(rgb);
    ++next_row_;
}

BitmapRows::BitmapRows(Bitmap bitmap) : bitmap_(std::move(bitmap)) {
    set_size(bitmap_.width(), bitmap_.height());
}

void BitmapRows::decode_row(std::uint8_t* rgb) {
    const int y = next_row();
    if (bitmap_.format() == Bitmap::Format::Rgb24) {
        std::memcpy(rgb, bitmap_.row(y), row_bytes());
        return;
    }
    for (int x = 0; x < width(); ++x, rgb += 3) {
        const Rgb colour = bitmap_.pixel(x, y);
        rgb[0] = colour.r;
        rgb[1] = colour.g;
        rgb[2] = colour.b;
    }
}

}  // namespace loxera
