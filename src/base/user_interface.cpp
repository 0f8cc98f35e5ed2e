#include "base/user_interface.h"

#include "base/os.h"

namespace loxera {

void UserInterface::log(const std::string& line) {
    os::log_line(line);
}

}  // namespace loxera
