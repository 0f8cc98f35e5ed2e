#pragma once

#include <string>
#include <string_view>

namespace loxera::capture {

// PRETTY_NAME of an os-release file's text, unquoted; "Linux" when it has none.
std::string pretty_name_from_os_release(std::string_view os_release);

// The first line of the capture log on Linux: PRETTY_NAME of /etc/os-release as the product, an
// empty service-pack text and the kernel release as the build,
// "Debian GNU/Linux 12 (bookworm) , Build 6.1.0-18-amd64".
std::string linux_os_line();

// The first line of the capture log on this platform: linux_os_line, or on Windows the version
// the system reports turned into a line by TOSInfo (capture/os_info.h).
std::string this_os_line();

}  // namespace loxera::capture
