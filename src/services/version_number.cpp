#include "services/version_number.h"

#include <algorithm>
#include <charconv>

namespace loxera::services {

namespace {

constexpr std::size_t kMaxParts = 4;

std::string_view first_line(std::string_view text) {
    text = text.substr(0, text.find('\n'));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<VersionNumber> parse_version(std::string_view text) {
    std::string_view line = first_line(text);
    VersionNumber version;
    while (true) {
        unsigned long part = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), part);
        if (error != std::errc() || end == line.data()) {
            return std::nullopt;
        }
        version.push_back(part);
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        if (line.empty()) {
            break;
        }
        if (line.front() != '.' || version.size() == kMaxParts) {
            return std::nullopt;
        }
        line.remove_prefix(1);
    }
    return version;
}

bool is_newer_version(const VersionNumber& candidate, const VersionNumber& running) {
    const std::size_t length = std::max(candidate.size(), running.size());
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned long a = i < candidate.size() ? candidate[i] : 0;
        const unsigned long b = i < running.size() ? running[i] : 0;
        if (a != b) {
            return a > b;
        }
    }
    return false;
}

const char* program_version() {
    return LOXERA_VERSION;
}

}  // namespace loxera::services
