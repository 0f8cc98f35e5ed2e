#pragma once

#include <cstdint>

#include "image/bitmap.h"
#include "pdf/pdf_objects.h"

namespace loxera::pdf {

class TPdfDocument;

// An image XObject holding a copy of a bitmap's pixels, 8 bits per component: /DeviceRGB for a
// 24-bit bitmap, /Indexed over a 256-entry palette for a palette bitmap. The image is made
// unregistered; TPdfDocument::AddXObject registers and files it. The bitmap may be released
// afterwards.
class TPdfImage : public TPdfXObject {
public:
    // Throws EPdfInvalidValue "TPdfImage" for an empty bitmap or a palette of more than 256
    // colours. A shorter palette is completed with black.
    TPdfImage(const TPdfDocument& document, const Bitmap& bitmap);

    std::int32_t Width() const { return width_; }    // pixels
    std::int32_t Height() const { return height_; }  // pixels

private:
    void AddIndexedColourSpace(const Bitmap& bitmap);
    void AddPixels(const Bitmap& bitmap);

    std::int32_t width_;
    std::int32_t height_;
};

}  // namespace loxera::pdf
