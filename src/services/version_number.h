#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace loxera::services {

// A version such as 0.3.0: whole numbers separated by dots, compared number by number, so 0.10.0
// is newer than 0.9.0. Missing trailing numbers count as 0 (1.2 equals 1.2.0).
using VersionNumber = std::vector<unsigned long>;

// The version at the start of `text` (its first line, surrounding blanks ignored); nullopt when
// the line is not one to four numbers separated by single dots.
std::optional<VersionNumber> parse_version(std::string_view text);

// True when `candidate` is a later version than `running`.
bool is_newer_version(const VersionNumber& candidate, const VersionNumber& running);

// The version of this build of the program.
const char* program_version();

}  // namespace loxera::services
