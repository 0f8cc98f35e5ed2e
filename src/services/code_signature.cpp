#include "services/code_signature.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include "base/os.h"
#include "services/system_roots.h"
#include "services/update_error.h"

namespace loxera::services {

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* handle) const { Free(handle); }
};
void free_bio(BIO* bio) {
    BIO_free(bio);
}
void free_certificates(STACK_OF(X509) * certificates) {
    sk_X509_pop_free(certificates, X509_free);
}
void free_stack(STACK_OF(X509) * certificates) {
    sk_X509_free(certificates);  // the stack only, its certificates belong to the signature
}
using Bio = std::unique_ptr<BIO, Deleter<BIO, free_bio>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using Store = std::unique_ptr<X509_STORE, Deleter<X509_STORE, X509_STORE_free>>;
using StoreContext = std::unique_ptr<X509_STORE_CTX, Deleter<X509_STORE_CTX, X509_STORE_CTX_free>>;
using OwnedCertificates =
    std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), free_certificates>>;
using BorrowedCertificates = std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), free_stack>>;

// OpenSSL's queued reasons, oldest first, and the queue emptied.
std::string openssl_reasons() {
    std::string text;
    while (const unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        text += (text.empty() ? "" : "; ") + std::string(reason);
    }
    return text.empty() ? "unknown reason" : text;
}

[[noreturn]] void fail(UpdateFailure kind, const std::string& detail) {
    ERR_clear_error();
    throw UpdateError(kind, detail);
}

Cms parse_signature(const std::string& signature) {
    const Bio der{BIO_new_mem_buf(signature.data(), static_cast<int>(signature.size()))};
    Cms cms{der ? d2i_CMS_bio(der.get(), nullptr) : nullptr};
    if (!cms) {
        fail(UpdateFailure::SignatureMismatch, "not a CMS signature: " + openssl_reasons());
    }
    return cms;
}

Store trust_store(const std::string& ca_file) {
    Store store{X509_STORE_new()};
    const bool loaded =
        store && (ca_file.empty() ? add_system_roots(store.get())
                                  : X509_STORE_load_file(store.get(), ca_file.c_str()));
    if (!loaded) {
        fail(UpdateFailure::Untrusted,
             "cannot read the trusted certificates " + ca_file + ": " + openssl_reasons());
    }
    return store;
}

std::string common_name(X509* certificate) {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0) {
        return {};
    }
    const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0) {
        return {};
    }
    std::string name(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length));
    OPENSSL_free(utf8);
    return name;
}

// The chain from the signer to a trusted authority, checked for today's date; the signature's own
// certificates may serve as intermediates.
void verify_certificate(X509_STORE* store, X509* signer, STACK_OF(X509) * intermediates) {
    const StoreContext context{X509_STORE_CTX_new()};
    if (!context || X509_STORE_CTX_init(context.get(), store, signer, intermediates) != 1) {
        fail(UpdateFailure::Untrusted, openssl_reasons());
    }
    if (X509_verify_cert(context.get()) != 1) {
        fail(UpdateFailure::Untrusted,
             X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get())));
    }
    const bool code_signing = (X509_get_extension_flags(signer) & EXFLAG_XKUSAGE) != 0 &&
                              (X509_get_extended_key_usage(signer) & XKU_CODE_SIGN) != 0;
    if (!code_signing) {
        fail(UpdateFailure::Untrusted, "the certificate is not meant for code signing");
    }
}

}  // namespace

void verify_code_signature(const std::filesystem::path& file, const std::string& signature,
                           const std::string& publisher, const std::string& ca_file) {
    ERR_clear_error();
    const Cms cms = parse_signature(signature);
    const Store store = trust_store(ca_file);
    // OpenSSL takes file names in UTF-8 on every system.
    const Bio content{BIO_new_file(os::utf8_of(file).c_str(), "rb")};
    if (!content) {
        fail(UpdateFailure::LocalFile, "cannot read " + file.string());
    }
    // First the signature over the bytes; the certificates are checked below one by one, so that
    // the user learns which of the two failed.
    if (CMS_verify(cms.get(), nullptr, store.get(), content.get(), nullptr,
                   CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) != 1) {
        fail(UpdateFailure::SignatureMismatch, openssl_reasons());
    }
    const BorrowedCertificates signers{CMS_get0_signers(cms.get())};
    const OwnedCertificates included{CMS_get1_certs(cms.get())};
    if (!signers || sk_X509_num(signers.get()) == 0) {
        fail(UpdateFailure::SignatureMismatch, "the signature names no signer");
    }
    for (int i = 0; i < sk_X509_num(signers.get()); ++i) {
        X509* signer = sk_X509_value(signers.get(), i);
        const std::string name = common_name(signer);
        if (name != publisher) {
            fail(UpdateFailure::OtherSigner, "signed by \"" + name + "\"");
        }
        verify_certificate(store.get(), signer, included.get());
    }
}

}  // namespace loxera::services
