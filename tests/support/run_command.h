#pragma once

#include <string>

namespace loxera::test {

struct CommandResult {
    int status = -1;     // as pclose gives it; 0 for success
    std::string output;  // standard output and standard error together
};

// Runs a shell command line, for the real readers the tests check files with (qpdf, pdfinfo,
// pdftotext, pdfimages...). Paths in it must be quoted by the caller where they need it.
CommandResult run_command(const std::string& command);

}  // namespace loxera::test
