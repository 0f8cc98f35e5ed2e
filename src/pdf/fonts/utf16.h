#pragma once

#include <string>
#include <string_view>

namespace loxera::fonts {

// UTF-16 is the character form of GDI's font names and text records. Program texts are UTF-8.
// Unpaired surrogates and malformed UTF-8 become U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);

}  // namespace loxera::fonts
