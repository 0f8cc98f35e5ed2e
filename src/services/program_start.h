#pragma once

#include <string>
#include <vector>

namespace loxera::services {

// Programs are started with an argument vector, never through a shell, so no text in an argument
// can change what runs. A program name without a slash is looked up on PATH (on Windows: by
// CreateProcess's search).

// Starts `program` with the arguments, in a session of its own so that it outlives this process,
// and does not wait for it. Throws std::system_error when it cannot be started.
void start_program(const std::string& program, const std::vector<std::string>& arguments);

// Runs `program` with the arguments and waits for it: its exit code, or -1 when it could not be
// started or did not exit normally.
int run_program(const std::string& program, const std::vector<std::string>& arguments);

// The command line that Windows programs split back into exactly these texts (the C runtime's
// rules: an argument with a space, a tab or a quote is quoted, a quote is escaped with a
// backslash, and the backslashes before a quote are doubled). Windows hands a program one line,
// not a vector, so this is what keeps an argument from becoming two.
std::string windows_command_line(const std::string& program,
                                 const std::vector<std::string>& arguments);

}  // namespace loxera::services
