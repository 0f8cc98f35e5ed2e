#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace loxera {

// Numbers as the user sees and types them. The decimal separator is the user's locale's; the GUI
// takes it from the system locale, the command line and the tests pass it in.

// General form: at most 15 significant digits, no trailing zeros, no decimal part for whole
// values, scientific form ("1E-6", "1,5E20") only for very small or very large magnitudes.
// format_general(0.7, ',') == "0,7"; format_general(28, ',') == "28".
std::string format_general(double value, char decimal_separator);

// A real typed by the user or stored in a settings file. Accepts either "." or "," as the decimal
// separator (so "1,5" and "1.5" both read as 1.5 whatever the locale) and surrounding blanks;
// anything else, an empty text included, gives nothing.
std::optional<double> parse_real(std::string_view text);

// A whole number in plain decimal with an optional sign and surrounding blanks, within the range
// of a 32-bit signed integer; anything else gives nothing.
std::optional<int> parse_int(std::string_view text);

}  // namespace loxera
