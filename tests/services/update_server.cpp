#include "update_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/run_command.h"

extern char** environ;

namespace loxera::test {

namespace {

std::string shell_quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

TestPki::TestPki() {
    const CommandResult made =
        run_command("sh " LOXERA_MAKE_TEST_PKI " " + shell_quoted(dir_.path()));
    if (made.status != 0) {
        throw std::runtime_error("cannot make the test certificates: " + made.output);
    }
}

const TestPki& TestPki::instance() {
    static const TestPki pki;
    return pki;
}

void TestPki::sign(const std::filesystem::path& file, const std::string& signer) const {
    const CommandResult signed_ = run_command(
        "openssl cms -sign -binary -outform DER -in " + shell_quoted(file) + " -signer " +
        shell_quoted(dir_ / (signer + ".crt")) + " -inkey " +
        shell_quoted(dir_ / (signer + ".key")) + " -out " + shell_quoted(file.string() + ".p7s"));
    if (signed_.status != 0) {
        throw std::runtime_error("cannot sign " + file.string() + ": " + signed_.output);
    }
}

HttpsServer::HttpsServer(const std::filesystem::path& root) {
    const TestPki& pki = TestPki::instance();
    const std::filesystem::path port_file = dir_ / "port";
    std::vector<std::string> texts = {LOXERA_PYTHON3,
                                      LOXERA_HTTPS_SERVER,
                                      root.string(),
                                      pki.file("server.crt").string(),
                                      pki.file("server.key").string(),
                                      port_file.string()};
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, LOXERA_PYTHON3, nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start the HTTPS server");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(port_file)) {
        const bool ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            if (!ended) {
                kill(pid_, SIGTERM);
                waitpid(pid_, nullptr, 0);
            }
            throw std::runtime_error("the HTTPS server did not come up");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    port_ = std::stoi(read_file(port_file));
}

bool appears_within(const std::filesystem::path& file, std::chrono::milliseconds time) {
    const auto complete = [&] {
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            return false;
        }
        const std::string text = read_file(file);
        return !text.empty() && text.back() == '\n';
    };
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!complete() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return complete();
}

HttpsServer::~HttpsServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace loxera::test
