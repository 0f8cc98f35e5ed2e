#include "services/program_start.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace loxera::services {

namespace {

// posix_spawn's attributes, released on every path.
class SpawnAttributes {
public:
    explicit SpawnAttributes(short flags) {
        posix_spawnattr_init(&attributes_);
        posix_spawnattr_setflags(&attributes_, flags);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// The process id, or the error number posix_spawnp gave.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, short flags,
            int& error) {
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    const SpawnAttributes attributes(flags);
    pid_t pid = -1;
    error = posix_spawnp(&pid, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
    return pid;
}

}  // namespace

void start_program(const std::string& program, const std::vector<std::string>& arguments) {
    int error = 0;
    spawn(program, arguments, POSIX_SPAWN_SETSID, error);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), program);
    }
}

int run_program(const std::string& program, const std::vector<std::string>& arguments) {
    int error = 0;
    const pid_t pid = spawn(program, arguments, 0, error);
    if (error != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace loxera::services
