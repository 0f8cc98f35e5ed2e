#include "pdf/fonts/utf16.h"

#include "base/codepage.h"

namespace loxera::fonts {

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    for (char32_t code : utf8_decode(text)) {
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::u32string codes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        const bool low = unit >= 0xDC00 && unit < 0xE000;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            codes.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (high || low) {
            codes.push_back(0xFFFD);
        } else {
            codes.push_back(unit);
        }
    }
    return utf8_encode(codes);
}

}  // namespace loxera::fonts
