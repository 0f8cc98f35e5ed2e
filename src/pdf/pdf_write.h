#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/codepage.h"

namespace loxera::pdf {

class PdfOutputStream;

// A colour laid out 0x00BBGGRR. A negative value (high bit set) names a system colour by the
// index in its lowest byte.
using PdfColor = std::int32_t;

constexpr PdfColor PdfRGB(int red, int green, int blue) {
    return static_cast<PdfColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

// The output writer through which every byte of a PDF file passes. It collects small writes in a
// 512-byte buffer and moves it to the destination when the buffer is full; blocks that do not fit
// into the free space go straight to the destination. Numbers are formatted without allocating.
//
// The destination must outlive the writer. Bytes still in the buffer reach the destination only
// through Flush() or ToText(); the destructor does not flush, since it cannot report a failure.
class TPdfWrite {
public:
    static constexpr std::size_t kBufferSize = 512;

    // `code_page` is the code page of the 8-bit texts, used by AddUnicodeHex.
    explicit TPdfWrite(PdfOutputStream& destination, CodePage code_page = CodePage::Windows1252);
    TPdfWrite(const TPdfWrite&) = delete;
    TPdfWrite& operator=(const TPdfWrite&) = delete;

    TPdfWrite& Add(char byte);
    TPdfWrite& Add(std::string_view text);
    TPdfWrite& Add(const void* bytes, std::size_t count);
    // Plain signed decimal: 0, 42, -212.
    TPdfWrite& Add(std::int32_t value);
    TPdfWrite& Add(std::int64_t value);

    // The integer and one space.
    TPdfWrite& AddWithSpace(std::int32_t value);
    // A real with at most two fraction digits and one space: 595 , 0.75 , -3.5 , 0 for values
    // below 0.01 in magnitude. The value is first taken to 18 significant digits (half to even),
    // then rounded at the second fraction digit (half away from zero), then trailing fraction
    // zeros are trimmed. A float argument is widened exactly. Values that are not finite are
    // written as 0.
    TPdfWrite& AddWithSpace(long double value);
    TPdfWrite& AddWithSpace(double value) { return AddWithSpace(static_cast<long double>(value)); }
    TPdfWrite& AddWithSpace(float value) { return AddWithSpace(static_cast<long double>(value)); }

    // The decimal digits zero-padded to `digits` (at most 15) and one space; negative values
    // count as 0. Used by the cross-reference table: AddPadded(9, 10) writes "0000000009 ".
    TPdfWrite& AddPadded(std::int64_t value, int digits);
    // The text of a literal string without its parentheses, up to the first zero byte.
    TPdfWrite& AddEscapedText(std::string_view text);
    // A name without its slash, up to the first zero byte; delimiters, white space and bytes
    // outside 0x21..0x7E become "#" and two uppercase hexadecimal digits.
    TPdfWrite& AddEscapedName(std::string_view name);
    // The low 16 bits as four uppercase hexadecimal digits.
    TPdfWrite& AddHex4(std::uint32_t value);
    // The red, green and blue components as reals in 0..1, each followed by a space.
    TPdfWrite& AddRGB(PdfColor colour);
    // The 8-bit text converted from the writer's code page to UTF-16, each code unit as AddHex4.
    TPdfWrite& AddUnicodeHex(std::string_view text);

    // Destination position of the next byte: the destination's size when the writer was
    // created plus everything written through this writer since.
    std::int64_t Position() const {
        return base_position_ + moved_ + static_cast<std::int64_t>(fill_);
    }
    // Moves the buffered bytes to the destination.
    TPdfWrite& Flush();
    // Flushes and returns everything written through this writer. The destination must be a
    // PdfMemoryStream that was empty when the writer was created.
    std::string ToText();

    CodePage code_page() const { return code_page_; }

private:
    void AddDigits(std::uint64_t magnitude, bool negative);

    PdfOutputStream& destination_;
    CodePage code_page_;
    std::int64_t base_position_;
    std::int64_t moved_ = 0;
    std::size_t fill_ = 0;
    char buffer_[kBufferSize];
};

// The colour of a Windows system colour index in the default colour scheme; black for an index
// that names no system colour.
PdfColor PdfSystemColor(int index);

}  // namespace loxera::pdf
