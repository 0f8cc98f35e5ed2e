#pragma once

#include "image/bitmap.h"
#include "image/row_reader.h"

namespace loxera::test {

// Every row the reader has left, as one 24-bit image.
inline Bitmap read_all_rows(RowReader& rows) {
    Bitmap bitmap(rows.width(), rows.height());
    while (rows.next_row() < rows.height()) {
        rows.read_row(bitmap.row(rows.next_row()));
    }
    return bitmap;
}

// Whether two images show the same colours (a palette image through its palette).
inline bool same_colours(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!(a.pixel(x, y) == b.pixel(x, y))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace loxera::test
