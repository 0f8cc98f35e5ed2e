#include <windows.h>
// windows.h first: wincrypt.h needs its types.
#include <wincrypt.h>

#include "services/system_roots.h"

// wincrypt.h names macros that OpenSSL uses as type names.
#undef X509_NAME
#undef X509_EXTENSIONS

namespace loxera::services {

bool add_system_roots(X509_STORE* store) {
    const HCERTSTORE system = CertOpenSystemStoreW(0, L"ROOT");
    if (system == nullptr) {
        return false;
    }
    bool added = false;
    for (PCCERT_CONTEXT context = CertEnumCertificatesInStore(system, nullptr); context != nullptr;
         context = CertEnumCertificatesInStore(system, context)) {
        const unsigned char* der = context->pbCertEncoded;
        X509* certificate = d2i_X509(nullptr, &der, static_cast<long>(context->cbCertEncoded));
        if (certificate != nullptr) {
            added = X509_STORE_add_cert(store, certificate) == 1 || added;
            X509_free(certificate);
        }
    }
    CertCloseStore(system, 0);
    return added;
}

}  // namespace loxera::services
