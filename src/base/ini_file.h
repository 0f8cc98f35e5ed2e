#pragma once

#include <filesystem>
#include <string>

namespace loxera {

// A settings file in INI form (section headers in square brackets, key=value lines), with the
// semantics of the Windows profile functions that the settings files were designed around:
//
// - section and key names match without regard to case; the first match counts;
// - a value that is missing, empty, or in a file that is missing or unreadable reads as the
//   caller's default; an integer or a real that does not parse also reads as the default;
// - a write replaces the value in place, or appends the key at the end of its section, or appends
//   the section at the end of the file; every other line (comments, order, blank lines) stays;
// - every write reaches the disk at once and atomically (a temporary file in the same folder,
//   flushed, then renamed over the file), so a crash never leaves half a file.
//
// Files are UTF-8. The object holds no open handle; each call opens, uses and closes the file.
class IniFile {
public:
    // decimal_separator is used when writing reals; reading accepts "." and "," alike.
    explicit IniFile(std::filesystem::path path, char decimal_separator = '.');

    const std::filesystem::path& path() const { return path_; }

    std::string read_string(std::string_view section, std::string_view key,
                            const std::string& fallback) const;
    int read_int(std::string_view section, std::string_view key, int fallback) const;
    double read_real(std::string_view section, std::string_view key, double fallback) const;

    // Each write throws std::runtime_error naming the file when it cannot be written.
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_int(std::string_view section, std::string_view key, int value);
    // At most 15 significant digits, with the decimal separator given at construction.
    void write_real(std::string_view section, std::string_view key, double value);

private:
    std::filesystem::path path_;
    char decimal_separator_;
};

}  // namespace loxera
