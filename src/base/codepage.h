#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace loxera {

// The two Windows single-byte code pages the program writes: 1250 for the Czech capture log,
// 1252 for the single-byte texts of PDF files. Program texts are UTF-8.
enum class CodePage { Windows1250, Windows1252 };

char32_t codepage_to_unicode(unsigned char byte, CodePage page);
// The byte for a code point, or nothing when the code page has no such character.
std::optional<unsigned char> unicode_to_codepage(char32_t code, CodePage page);

// UTF-8 <-> code points; malformed UTF-8 sequences decode to U+FFFD.
std::u32string utf8_decode(std::string_view text);
std::string utf8_encode(std::u32string_view text);

// Characters the code page lacks become "?".
std::string utf8_to_codepage(std::string_view utf8, CodePage page);
std::string codepage_to_utf8(std::string_view bytes, CodePage page);

}  // namespace loxera
