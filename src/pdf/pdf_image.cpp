#include "pdf/pdf_image.h"

#include <string>

#include "pdf/pdf_document.h"
#include "pdf/pdf_errors.h"

namespace loxera::pdf {

namespace {

constexpr std::size_t kPaletteSize = 256;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// "<RRGGBB RRGGBB ... >": 256 entries of 7 characters between the brackets, 1794 bytes.
std::string PaletteText(const std::vector<Rgb>& palette) {
    std::string text = "<";
    text.reserve(2 + 7 * kPaletteSize);
    for (std::size_t i = 0; i < kPaletteSize; ++i) {
        const Rgb colour = i < palette.size() ? palette[i] : Rgb{};
        for (std::uint8_t component : {colour.r, colour.g, colour.b}) {
            text += kHexDigits[component >> 4];
            text += kHexDigits[component & 0x0F];
        }
        text += ' ';
    }
    text += '>';
    return text;
}

}  // namespace

TPdfImage::TPdfImage(const TPdfDocument& document, const Bitmap& bitmap)
    : TPdfXObject(document.CompressStreams(), document.GetCodePage()),
      width_(bitmap.width()),
      height_(bitmap.height()) {
    if (bitmap.empty()) {
        throw EPdfInvalidValue("TPdfImage");
    }
    Attributes().AddItem("Type", std::make_unique<TPdfName>("XObject"));
    Attributes().AddItem("Subtype", std::make_unique<TPdfName>("Image"));
    if (bitmap.format() == Bitmap::Format::Palette8) {
        AddIndexedColourSpace(bitmap);
    } else {
        Attributes().AddItem("ColorSpace", std::make_unique<TPdfName>("DeviceRGB"));
    }
    AddPixels(bitmap);
    Attributes().AddItem("Width", std::make_unique<TPdfNumber>(width_));
    Attributes().AddItem("Height", std::make_unique<TPdfNumber>(height_));
    Attributes().AddItem("BitsPerComponent", std::make_unique<TPdfNumber>(8));
}

void TPdfImage::AddIndexedColourSpace(const Bitmap& bitmap) {
    if (bitmap.palette().empty() || bitmap.palette().size() > kPaletteSize) {
        throw EPdfInvalidValue("TPdfImage");
    }
    auto& colour_space = Attributes().AddItem("ColorSpace", std::make_unique<TPdfArray>());
    colour_space.AddItem(std::make_unique<TPdfName>("Indexed"));
    colour_space.AddItem(std::make_unique<TPdfName>("DeviceRGB"));
    colour_space.AddItem(std::make_unique<TPdfNumber>(255));
    colour_space.AddItem(std::make_unique<TPdfRawText>(PaletteText(bitmap.palette())));
}

// Rows top to bottom, packed: one index per pixel for a palette bitmap, R, G, B for a 24-bit one,
// which is exactly how Bitmap keeps them.
void TPdfImage::AddPixels(const Bitmap& bitmap) {
    ReserveData(bitmap.row_bytes() * static_cast<std::size_t>(bitmap.height()));
    Writer().Add(bitmap.data(), bitmap.row_bytes() * static_cast<std::size_t>(bitmap.height()));
}

}  // namespace loxera::pdf
