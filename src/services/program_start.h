#pragma once

#include <string>
#include <vector>

namespace loxera::services {

// Programs are started with an argument vector, never through a shell, so no text in an argument
// can change what runs. A program name without a slash is looked up on PATH.

// Starts `program` with the arguments, in a session of its own so that it outlives this process,
// and does not wait for it. Throws std::system_error when it cannot be started.
void start_program(const std::string& program, const std::vector<std::string>& arguments);

// Runs `program` with the arguments and waits for it: its exit code, or -1 when it could not be
// started or did not exit normally.
int run_program(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace loxera::services
