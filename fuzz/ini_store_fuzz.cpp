// Any settings file is read without a crash, and a value written into it reads back as written
// while every other key keeps its value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/ini_file.h"
#include "memory_file.h"

namespace {

// The section and key names the program uses, with a mixed case variant (names match whatever
// their case).
constexpr const char* kNames[][2] = {
    {"nastaveni", "jazyk"},
    {"NASTAVENI", "Vystupni_Adresar"},
    {"okraje", "horni"},
    {"meritko", "sirka"},
    {"", ""},
    {"a b", "c=d"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const loxera::fuzz::MemoryFile input(data, size);
    const loxera::IniFile read_only(input.path(), ',');
    for (const auto& name : kNames) {
        (void)read_only.read_string(name[0], name[1], "default");
        (void)read_only.read_int(name[0], name[1], 7);
        (void)read_only.read_real(name[0], name[1], 0.5);
    }

    // Writing needs a real folder for the temporary file: the shared memory file system, where
    // flushing to the disk costs nothing, when there is one.
    static const std::filesystem::path kFile =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("loxera-ini-fuzz-" + std::to_string(::getpid()));
    {
        const std::string bytes(reinterpret_cast<const char*>(data), size);
        std::FILE* out = std::fopen(kFile.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    loxera::IniFile file(kFile, '.');
    const std::string other = file.read_string("okraje", "horni", "none");
    file.write_string("nastaveni", "jazyk", "2");
    if (file.read_int("nastaveni", "jazyk", -1) != 2) {
        __builtin_trap();
    }
    if (file.read_string("okraje", "horni", "none") != other) {
        __builtin_trap();
    }
    return 0;
}
