#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace loxera::test {

// The test certificates (see make_test_pki.sh), made once per test program.
class TestPki {
public:
    static const TestPki& instance();

    // The PEM bundle of the test authority, the only one the tests trust.
    std::string ca_file() const { return (dir_ / "ca.crt").string(); }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }

    // Writes the detached signature of `file` by `signer` ("publisher", "other", "expired",
    // "untrusted", "notcode") to `file` + ".p7s".
    void sign(const std::filesystem::path& file, const std::string& signer) const;

private:
    TestPki();
    TempDir dir_;
};

// A real HTTPS server (Python's http.server wrapped in TLS, with the test server certificate) on
// a free loopback port, serving the files under `root` until the object goes out of scope. See
// https_server.py for the companion files that redirect a path or break a transfer.
class HttpsServer {
public:
    explicit HttpsServer(const std::filesystem::path& root);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    std::string base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// True when `file` holds a complete line (ends with a newline) now or within `time`, as the marker
// of a started program does once the program has finished writing it.
bool appears_within(const std::filesystem::path& file, std::chrono::milliseconds time);

}  // namespace loxera::test
