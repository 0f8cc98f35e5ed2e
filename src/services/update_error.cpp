#include "services/update_error.h"

namespace loxera::services {

UpdateError::UpdateError(UpdateFailure kind, const std::string& detail, long http_status)
    : std::runtime_error(detail), kind_(kind), http_status_(http_status) {}

}  // namespace loxera::services
