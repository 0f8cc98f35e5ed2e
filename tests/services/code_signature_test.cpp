// The signature check of a downloaded program, with signatures made by the openssl command.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "services/code_signature.h"
#include "services/update_error.h"
#include "support/temp_dir.h"
#include "update_server.h"

namespace loxera::services {
namespace {

using test::read_file;
using test::TempDir;
using test::TestPki;
using test::write_file;

constexpr const char* kPublisher = "Loxera Test Publisher";

class CodeSignatureTest : public ::testing::Test {
protected:
    CodeSignatureTest() { write_file(program, "#!/bin/sh\necho new version\n"); }

    // The failure verify_code_signature reports, or nullopt when it passes.
    std::optional<UpdateFailure> failure(const std::string& publisher, const std::string& ca_file) {
        try {
            verify_code_signature(program, read_file(program.string() + ".p7s"), publisher,
                                  ca_file);
            return std::nullopt;
        } catch (const UpdateError& error) {
            EXPECT_STRNE(error.what(), "");
            return error.kind();
        }
    }

    TempDir dir;
    std::filesystem::path program = dir / "Loxera";
    const TestPki& pki = TestPki::instance();
};

TEST_F(CodeSignatureTest, OnlyTheExpectedPublisherWithATrustedCodeSigningCertificatePasses) {
    struct Case {
        const char* signer;
        std::optional<UpdateFailure> expected;
    };
    const Case cases[] = {
        {"publisher", std::nullopt},           {"other", UpdateFailure::OtherSigner},
        {"expired", UpdateFailure::Untrusted}, {"untrusted", UpdateFailure::Untrusted},
        {"notcode", UpdateFailure::Untrusted},
    };
    for (const Case& c : cases) {
        pki.sign(program, c.signer);
        EXPECT_EQ(failure(kPublisher, pki.ca_file()), c.expected) << c.signer;
    }
}

TEST_F(CodeSignatureTest, ChangedOrUnsignedBytesFail) {
    const std::string original = read_file(program);
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"one byte changed", [&] { write_file(program, "#!/bin/sh\necho new versioN\n"); }},
        {"a byte appended", [&] { write_file(program, original + "\n"); }},
        {"empty file", [&] { write_file(program, ""); }},
        {"signature not DER", [&] { write_file(program.string() + ".p7s", "<html>404</html>"); }},
        {"empty signature", [&] { write_file(program.string() + ".p7s", ""); }},
    };
    for (const Case& c : cases) {
        write_file(program, original);
        pki.sign(program, "publisher");
        c.spoil();
        EXPECT_EQ(failure(kPublisher, pki.ca_file()), UpdateFailure::SignatureMismatch) << c.name;
    }
}

TEST_F(CodeSignatureTest, TheTrustStoreDecides) {
    pki.sign(program, "publisher");
    // The system's authorities do not know the test authority.
    EXPECT_EQ(failure(kPublisher, ""), UpdateFailure::Untrusted);
    EXPECT_EQ(failure(kPublisher, (dir / "no-such-bundle.pem").string()), UpdateFailure::Untrusted);
    // The publisher's name is compared exactly.
    EXPECT_EQ(failure("Loxera Test Publisher ", pki.ca_file()), UpdateFailure::OtherSigner);
    EXPECT_EQ(failure("loxera test publisher", pki.ca_file()), UpdateFailure::OtherSigner);
}

}  // namespace
}  // namespace loxera::services
