// Any jazyk.ini gives each message a text of at most 2047 characters (UTF-8 sequences, a stray
// byte counting as one), never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/message_catalogue.h"
#include "base/user_error.h"
#include "memory_file.h"

namespace {

std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const loxera::fuzz::MemoryFile input(data, size);
    for (const char* code : {"CZ", "EN", "FR", "cz", ""}) {
        const loxera::MessageCatalogue catalogue(input.path(), [code] { return code; });
        for (int id : {2, 6, 19, 21, 200, -1}) {
            const std::string text = catalogue.text(id);
            if (characters(text) > 2047) {
                __builtin_trap();
            }
            (void)loxera::fill_placeholders(text, {"/a/b.pdf", "%1"});
        }
    }
    return 0;
}
