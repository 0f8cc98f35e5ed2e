#pragma once

#include <filesystem>
#include <string>

namespace loxera::services {

// Checks a downloaded program file against its detached CMS signature (DER, as made by
// `openssl cms -sign -binary -outform DER`). Passes only when
// - the signature covers exactly the bytes of `file`,
// - every signer's certificate chains to an authority of the trust store (the system's, or the
//   PEM bundle `ca_file` when that is not empty), is valid today and is meant for code signing,
// - every signer's subject common name is `publisher`.
// Otherwise throws UpdateError: SignatureMismatch, OtherSigner or Untrusted, with OpenSSL's reason.
void verify_code_signature(const std::filesystem::path& file, const std::string& signature,
                           const std::string& publisher, const std::string& ca_file);

}  // namespace loxera::services
