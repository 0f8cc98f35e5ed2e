#include "base/number_format.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace loxera {

namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Removes trailing zeros of a decimal part, and the point when nothing is left after it.
void trim_fraction(std::string& digits) {
    if (digits.find('.') == std::string::npos) {
        return;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (!digits.empty() && digits.back() == '.') {
        digits.pop_back();
    }
}

}  // namespace

std::string format_general(double value, char decimal_separator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    if (value == 0) {
        return "0";
    }
    // Round to 15 significant digits first; the exponent of the rounded value decides the form.
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.14e", value);
    std::string scientific(buffer.data());
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);

    std::string text;
    if (exponent < -5 || exponent >= 15) {
        std::string mantissa = scientific.substr(0, e);
        trim_fraction(mantissa);
        text = mantissa + "E" + std::to_string(exponent);
    } else {
        const int decimals = 14 - exponent;
        std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
        text = buffer.data();
        trim_fraction(text);
    }
    for (char& c : text) {
        if (c == '.') {
            c = decimal_separator;
        }
    }
    return text;
}

std::optional<double> parse_real(std::string_view text) {
    const std::string_view trimmed = trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    std::string normalised(trimmed);
    for (char& c : normalised) {
        if (c == ',') {
            c = '.';
        }
    }
    // Plain decimal numbers with an optional exponent; no hexadecimal, no "inf" or "nan".
    for (char c : normalised) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) {
            return std::nullopt;
        }
    }
    const char* begin = normalised.c_str();
    if (*begin == '+') {
        ++begin;
    }
    double value = 0;
    const char* end = normalised.c_str() + normalised.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> parse_int(std::string_view text) {
    std::string_view trimmed = trim(text);
    if (!trimmed.empty() && trimmed.front() == '+') {
        trimmed.remove_prefix(1);
        if (!trimmed.empty() && trimmed.front() == '-') {
            return std::nullopt;
        }
    }
    if (trimmed.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (ec != std::errc() || ptr != trimmed.data() + trimmed.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace loxera
