#include <windows.h>

#include <system_error>

#include "base/os.h"
#include "services/program_start.h"

namespace loxera::services {

namespace {

// A started process's handles, closed on every path.
class StartedProcess {
public:
    StartedProcess(const std::string& program, const std::vector<std::string>& arguments,
                   DWORD flags) {
        std::wstring line = os::path_of(windows_command_line(program, arguments)).wstring();
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                           flags | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup,
                           &info_) == 0) {
            error_ = GetLastError();
        }
    }
    ~StartedProcess() {
        if (error_ == 0) {
            CloseHandle(info_.hThread);
            CloseHandle(info_.hProcess);
        }
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    DWORD error() const { return error_; }
    HANDLE process() const { return info_.hProcess; }

private:
    PROCESS_INFORMATION info_{};
    DWORD error_ = 0;
};

}  // namespace

void start_program(const std::string& program, const std::vector<std::string>& arguments) {
    const StartedProcess started(program, arguments, DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP);
    if (started.error() != 0) {
        throw std::system_error(static_cast<int>(started.error()), std::system_category(),
                                program);
    }
}

int run_program(const std::string& program, const std::vector<std::string>& arguments) {
    const StartedProcess started(program, arguments, CREATE_NO_WINDOW);
    if (started.error() != 0 || WaitForSingleObject(started.process(), INFINITE) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD exit_code = 0;
    return GetExitCodeProcess(started.process(), &exit_code) != 0
               ? static_cast<int>(exit_code)
               : -1;
}

}  // namespace loxera::services
