#pragma once

#include <openssl/x509.h>

namespace loxera::services {

// Adds the system's trusted root certificates to `store`: OpenSSL's default places on Linux (the
// distribution's bundle), the certificate store "ROOT" on Windows, where OpenSSL has none of its
// own. False when none could be read.
bool add_system_roots(X509_STORE* store);

}  // namespace loxera::services
