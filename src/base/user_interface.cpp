#include "base/user_interface.h"

#include <syslog.h>

namespace loxera {

void UserInterface::log(const std::string& line) {
    syslog(LOG_USER | LOG_WARNING, "loxera: %s", line.c_str());
}

}  // namespace loxera
