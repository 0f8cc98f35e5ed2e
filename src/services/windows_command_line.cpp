#include "services/program_start.h"

namespace loxera::services {

namespace {

void append_quoted(std::string& line, const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        line += argument;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows: then each is doubled and the quote
        // escaped.
        line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    // The closing quote follows: the backslashes before it are doubled too.
    line.append(backslashes * 2, '\\');
    line += '"';
}

}  // namespace

std::string windows_command_line(const std::string& program,
                                 const std::vector<std::string>& arguments) {
    std::string line;
    append_quoted(line, program);
    for (const std::string& argument : arguments) {
        line += ' ';
        append_quoted(line, argument);
    }
    return line;
}

}  // namespace loxera::services
