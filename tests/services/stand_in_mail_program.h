#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace loxera::test {

// A stand-in xdg-email, first on PATH while the object lives: it records its arguments and exits
// with the code set here (0 unless changed).
class StandInMailProgram {
public:
    StandInMailProgram() : saved_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        std::filesystem::create_directories(dir_ / "bin");
        write_file(dir_ / "bin" / "xdg-email",
                   "#!/bin/sh\n"
                   "here=$(dirname \"$0\")\n"
                   "printf '%s\\0' \"$@\" > \"$here/arguments\"\n"
                   "exit $(cat \"$here/exit_code\")\n");
        std::filesystem::permissions(dir_ / "bin" / "xdg-email", std::filesystem::perms::owner_all);
        set_exit_code(0);
        setenv("PATH", ((dir_ / "bin").string() + ":" + saved_path_).c_str(), 1);
    }
    ~StandInMailProgram() { setenv("PATH", saved_path_.c_str(), 1); }
    StandInMailProgram(const StandInMailProgram&) = delete;
    StandInMailProgram& operator=(const StandInMailProgram&) = delete;

    void set_exit_code(int code) { write_file(dir_ / "bin" / "exit_code", std::to_string(code)); }

    // Takes the stand-in away and leaves only its empty folder on PATH, so that no xdg-email is
    // found at all.
    void remove() {
        std::filesystem::remove(dir_ / "bin" / "xdg-email");
        setenv("PATH", (dir_ / "bin").c_str(), 1);
    }

    void forget_runs() { std::filesystem::remove(dir_ / "bin" / "arguments"); }

    // The arguments of the last run, nullopt when it has not run.
    std::optional<std::vector<std::string>> arguments() const {
        const std::filesystem::path file = dir_ / "bin" / "arguments";
        if (!std::filesystem::exists(file)) {
            return std::nullopt;
        }
        std::vector<std::string> arguments;
        const std::string bytes = read_file(file);
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = bytes.find('\0', start);
            arguments.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }

private:
    TempDir dir_;
    std::string saved_path_;
};

}  // namespace loxera::test
