#include "base/ini_file.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/message_ids.h"
#include "base/number_format.h"
#include "base/safe_file.h"
#include "base/user_error.h"

namespace loxera {

namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The file as lines without their line ends; remembers whether it used CR LF.
struct Lines {
    std::vector<std::string> text;
    bool crlf = false;
};

std::optional<Lines> load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Lines lines;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            lines.crlf = lines.crlf || first;
        }
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);  // UTF-8 byte order mark
        }
        first = false;
        lines.text.push_back(std::move(line));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return lines;
}

// The section name of a header line, or nothing when the line is not a header.
std::optional<std::string_view> section_of(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.size() < 2 || t.front() != '[') {
        return std::nullopt;
    }
    const auto close = t.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> key_of(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') {
        return std::nullopt;
    }
    const auto equals = t.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{trim(t.substr(0, equals)), trim(t.substr(equals + 1))};
}

// Where a key stands in the file: the line of the section header (if any), the line of the key
// (if any) and the last non-blank line of the section.
struct Location {
    std::optional<size_t> section;
    std::optional<size_t> key;
    size_t section_end = 0;
};

Location locate(const Lines& lines, std::string_view section, std::string_view key) {
    Location where;
    bool inside = false;
    for (size_t i = 0; i < lines.text.size(); ++i) {
        const std::string& line = lines.text[i];
        if (const auto name = section_of(line)) {
            if (inside) {
                break;  // the end of the first matching section
            }
            if (same_name(*name, section)) {
                inside = true;
                where.section = i;
                where.section_end = i;
            }
            continue;
        }
        if (!inside) {
            continue;
        }
        if (!trim(line).empty()) {
            where.section_end = i;
        }
        if (const auto entry = key_of(line); entry && !where.key && same_name(entry->key, key)) {
            where.key = i;
        }
    }
    return where;
}

// Replaces the file with the lines in one step, so a failed write leaves the old file whole.
void store(const std::filesystem::path& path, const Lines& lines) {
    std::string bytes;
    const char* end = lines.crlf ? "\r\n" : "\n";
    for (const std::string& line : lines.text) {
        bytes += line;
        bytes += end;
    }
    write_file_safely(path, bytes);
}

}  // namespace

IniFile::IniFile(std::filesystem::path path, char decimal_separator)
    : path_(std::move(path)), decimal_separator_(decimal_separator) {}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 const std::string& fallback) const {
    const auto lines = load(path_);
    if (!lines) {
        return fallback;
    }
    const Location where = locate(*lines, section, key);
    if (!where.key) {
        return fallback;
    }
    const std::string_view value = key_of(lines->text[*where.key])->value;
    return value.empty() ? fallback : std::string(value);
}

int IniFile::read_int(std::string_view section, std::string_view key, int fallback) const {
    return parse_int(read_string(section, key, "")).value_or(fallback);
}

double IniFile::read_real(std::string_view section, std::string_view key, double fallback) const {
    return parse_real(read_string(section, key, "")).value_or(fallback);
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
    std::optional<Lines> loaded = load(path_);
    std::error_code ignored;
    if (!loaded && std::filesystem::exists(path_, ignored)) {
        // Rewriting a file we cannot read would lose every other line in it.
        throw UserError(
            msg::kSettingsUnreadable,
            "Cannot read the settings file " + path_.string() + ", so it is not changed.",
            {path_.string()});
    }
    Lines lines = loaded.value_or(Lines{});
    const Location where = locate(lines, section, key);
    if (where.key) {
        std::string& line = lines.text[*where.key];
        const auto equals = line.find('=');
        line = line.substr(0, equals + 1) + std::string(value);
    } else if (where.section) {
        const auto at = lines.text.begin() + static_cast<std::ptrdiff_t>(where.section_end) + 1;
        lines.text.insert(at, std::string(key) + "=" + std::string(value));
    } else {
        if (!lines.text.empty() && !trim(lines.text.back()).empty()) {
            lines.text.emplace_back();
        }
        lines.text.push_back("[" + std::string(section) + "]");
        lines.text.push_back(std::string(key) + "=" + std::string(value));
    }
    store(path_, lines);
}

void IniFile::write_int(std::string_view section, std::string_view key, int value) {
    write_string(section, key, std::to_string(value));
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    write_string(section, key, format_general(value, decimal_separator_));
}

}  // namespace loxera
