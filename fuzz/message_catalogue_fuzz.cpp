// Any jazyk.ini gives each message a text of at most 2047 bytes, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/message_catalogue.h"
#include "base/user_error.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const loxera::fuzz::MemoryFile input(data, size);
    for (const char* code : {"CZ", "EN", "FR", "cz", ""}) {
        const loxera::MessageCatalogue catalogue(input.path(), [code] { return code; });
        for (int id : {2, 6, 19, 21, 200, -1}) {
            const std::string text = catalogue.text(id);
            if (text.size() > 2047) {
                __builtin_trap();
            }
            (void)loxera::fill_placeholders(text, {"/a/b.pdf", "%1"});
        }
    }
    return 0;
}
