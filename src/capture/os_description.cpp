#include "capture/os_description.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "capture/os_info.h"

namespace loxera::capture {

namespace {

// The os-release value syntax: optionally enclosed in double or single quotes, with backslash
// escapes inside double quotes.
std::string unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string text;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) {
                ++i;
            }
            text += value[i];
        }
        return text;
    }
    return std::string(value);
}

}  // namespace

std::string pretty_name_from_os_release(std::string_view os_release) {
    std::istringstream lines{std::string(os_release)};
    std::string line;
    constexpr std::string_view key = "PRETTY_NAME=";
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind(key, 0) == 0) {
            std::string name = unquote(std::string_view(line).substr(key.size()));
            if (!name.empty()) {
                return name;
            }
        }
    }
    return "Linux";
}

std::string linux_os_line() {
    std::ifstream file("/etc/os-release");
    if (!file) {
        file.open("/usr/lib/os-release");
    }
    std::stringstream text;
    text << file.rdbuf();
    utsname names{};
    const std::string build = uname(&names) == 0 ? names.release : "";
    // Linux has no service pack, so its place before the comma stays empty.
    return os_description_line(pretty_name_from_os_release(text.str()), "", build);
}

std::string this_os_line() {
    return linux_os_line();
}

}  // namespace loxera::capture
