#pragma once

#include <stdexcept>
#include <string>

namespace loxera::services {

// Why an update step failed. Each kind has its own message for the user; what() is the
// technical detail (the server's or the library's own words) shown after it.
enum class UpdateFailure {
    InsecureAddress,    // not an https:// address, or a redirect to one that is not
    Connection,         // no connection, a time-out, an error status, a broken or too large file
    NoVersion,          // the version file does not start with a version
    SignatureMissing,   // the server has no .p7s for the program file
    SignatureMismatch,  // the signature does not cover these bytes, or is not a signature
    OtherSigner,        // signed, but not by the expected publisher
    Untrusted,          // the signer's certificate is not trusted, has expired or is not for code
    LocalFile,          // a file in the program or data folder cannot be written
    Start,              // the downloaded program cannot be started
};

class UpdateError : public std::runtime_error {
public:
    UpdateError(UpdateFailure kind, const std::string& detail, long http_status = 0);

    UpdateFailure kind() const { return kind_; }
    // The HTTP status the server answered with, 0 when there was no answer.
    long http_status() const { return http_status_; }
    // The page where the user can fetch the program by hand; set by the version check.
    const std::string& download_page() const { return download_page_; }
    void set_download_page(const std::string& address) { download_page_ = address; }

private:
    UpdateFailure kind_;
    long http_status_;
    std::string download_page_;
};

}  // namespace loxera::services
