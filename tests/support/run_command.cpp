#include "support/run_command.h"

#include <array>
#include <cstdio>

namespace loxera::test {

CommandResult run_command(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        result.output = "cannot run " + command;
        return result;
    }
    std::array<char, 4096> chunk{};
    while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
        result.output.append(chunk.data(), count);
    }
    result.status = pclose(pipe);
    return result;
}

}  // namespace loxera::test
