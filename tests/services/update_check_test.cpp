// The update button's engine against a real HTTPS server on loopback: version check, question,
// download, signature check and start of the new program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "base/message_ids.h"
#include "services/update_check.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "update_server.h"

namespace loxera::services {
namespace {

using test::appears_within;
using test::HttpsServer;
using test::read_file;
using test::RecordingUi;
using test::TempDir;
using test::TestPki;
using test::write_file;
namespace fs = std::filesystem;

// The new version leaves this marker beside itself when it runs, with its arguments.
constexpr const char* kNewProgram = "#!/bin/sh\necho \"started with $# arguments\" > \"$0.ran\"\n";

class UpdateCheckTest : public ::testing::Test {
protected:
    UpdateCheckTest() {
        fs::create_directories(downloads);
        fs::create_directories(dir / "program");
        fs::create_directories(dir / "data");
    }

    // The server offers `version` and a new program signed by `signer` (none when empty).
    void publish(const std::string& version, const std::string& signer = "publisher") {
        write_file(downloads / "mapy.txt", version + "\r\n");
        write_file(downloads / "Loxera", kNewProgram);
        if (!signer.empty()) {
            pki.sign(downloads / "Loxera", signer);
        }
    }

    UpdateRequest request(const std::string& base_url) const {
        UpdateRequest r;
        r.settings.update_url = base_url;
        r.settings.update_publisher = "Loxera Test Publisher";
        r.settings.update_ca_file = pki.ca_file();
        r.program_folder = (dir / "program").string() + "/";
        r.data_folder = (dir / "data").string() + "/";
        r.running_version = "0.9.0";
        return r;
    }

    std::string text(int id) const { return catalogue.text(id); }
    fs::path downloaded() const { return dir / "data" / "Loxera"; }

    TempDir dir;
    fs::path downloads = dir / "server" / "download";
    const TestPki& pki = TestPki::instance();
    MessageCatalogue catalogue{std::string(LOXERA_RUNTIME_DIR) + "/jazyk.ini", [] { return "EN"; }};
};

TEST_F(UpdateCheckTest, NoNewerVersionShowsNothingAndKeepsACopyOfTheVersionFile) {
    publish("0.9.0");
    const HttpsServer server(dir / "server");
    RecordingUi ui(true);
    EXPECT_EQ(check_for_update(request(server.base_url()), ui, catalogue),
              UpdateOutcome::NoNewerVersion);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(read_file(dir / "program" / "mapy.txt"), "0.9.0\r\n");
    EXPECT_FALSE(fs::exists(downloaded()));
}

TEST_F(UpdateCheckTest, VersionFileCopyGoesToTheDataFolderWhenTheProgramFolderCannotBeWritten) {
    publish("0.8.1");
    const HttpsServer server(dir / "server");
    UpdateRequest r = request(server.base_url() + "/");  // a trailing slash is no matter
    r.program_folder = (dir / "not-a-folder" / "program").string() + "/";
    RecordingUi ui(true);
    EXPECT_EQ(check_for_update(r, ui, catalogue), UpdateOutcome::NoNewerVersion);
    EXPECT_EQ(read_file(dir / "data" / "mapy.txt"), "0.8.1\r\n");
}

TEST_F(UpdateCheckTest, AnsweringNoDownloadsNothing) {
    publish("0.10.0");  // newer than 0.9.0, number by number
    const HttpsServer server(dir / "server");
    RecordingUi ui(false);
    EXPECT_EQ(check_for_update(request(server.base_url()), ui, catalogue), UpdateOutcome::Declined);
    EXPECT_EQ(ui.messages, std::vector<std::string>{text(msg::kUpdateAvailable)});
    EXPECT_TRUE(fs::is_empty(dir / "data"));
}

TEST_F(UpdateCheckTest, SignedNewerVersionIsDownloadedCheckedAndStarted) {
    publish("1.0.0");
    const HttpsServer server(dir / "server");
    RecordingUi ui(true);
    EXPECT_EQ(check_for_update(request(server.base_url()), ui, catalogue), UpdateOutcome::Started);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{text(msg::kUpdateAvailable),
                                                     text(msg::kUpdateDownloading)}));
    EXPECT_EQ(read_file(downloaded()), kNewProgram);
    EXPECT_TRUE((fs::status(downloaded()).permissions() & fs::perms::owner_exec) !=
                fs::perms::none);
    ASSERT_TRUE(appears_within(downloaded().string() + ".ran", std::chrono::seconds(60)));
    EXPECT_EQ(read_file(downloaded().string() + ".ran"), "started with 0 arguments\n");
}

TEST_F(UpdateCheckTest, RefusedDownloadStartsNothingLeavesNoFileAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> prepare;  // after publishing a good version
        int reason;
    };
    const fs::path program = downloads / "Loxera";
    const Case cases[] = {
        {"tampered file",
         [&] { write_file(program, std::string(kNewProgram) + "echo changed >> \"$0.ran\"\n"); },
         msg::kUpdateSignatureMismatch},
        {"missing signature", [&] { fs::remove(program.string() + ".p7s"); },
         msg::kUpdateSignatureMissing},
        {"other signer", [&] { pki.sign(program, "other"); }, msg::kUpdateOtherSigner},
        {"untrusted signer", [&] { pki.sign(program, "untrusted"); }, msg::kUpdateUntrusted},
        {"expired certificate", [&] { pki.sign(program, "expired"); }, msg::kUpdateUntrusted},
        {"server stops mid-download",
         [&] {
             write_file(program, std::string(200'000, 'x'));
             write_file(program.string() + ".truncate", "");
         },
         msg::kUpdateTransferFailed},
        {"redirect to plain http",
         [&] { write_file(program.string() + ".redirect", "http://127.0.0.1:9/Loxera"); },
         msg::kUpdateInsecureAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "server");
        fs::create_directories(downloads);
        publish("1.0.0");
        c.prepare();
        const HttpsServer server(dir / "server");
        RecordingUi ui(true);
        EXPECT_EQ(check_for_update(request(server.base_url()), ui, catalogue),
                  UpdateOutcome::Failed);
        ASSERT_EQ(ui.messages.size(), 3u);
        const std::string& why = ui.messages[2];
        EXPECT_EQ(why.rfind(text(msg::kUpdateNotStarted) + "\r\n" + text(c.reason) + "\r\n", 0), 0u)
            << why;
        EXPECT_TRUE(fs::is_empty(dir / "data")) << "a file was left behind";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(fs::exists(downloaded().string() + ".ran"));
    }
}

TEST_F(UpdateCheckTest, FailedCheckSaysWhyAndNamesTheDownloadPage) {
    publish("1.0.0");
    auto server = std::make_unique<HttpsServer>(dir / "server");
    const std::string https = server->base_url();
    const std::string plain = "http" + https.substr(5);
    struct Case {
        const char* name;
        std::function<std::string()> base_url;
        int reason;
    };
    const Case cases[] = {
        {"plain http address", [&] { return plain; }, msg::kUpdateInsecureAddress},
        {"no version on the first line",
         [&] {
             write_file(downloads / "mapy.txt", "<html>Maintenance</html>\n0.3.0\n");
             return https;
         },
         msg::kUpdateNoVersion},
        {"no version file",
         [&] {
             fs::remove(downloads / "mapy.txt");
             return https;
         },
         msg::kUpdateTransferFailed},
        {"server not running",
         [&] {
             server.reset();
             return https;
         },
         msg::kUpdateTransferFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui(true);
        UpdateRequest r = request(c.base_url());
        EXPECT_EQ(check_for_update(r, ui, catalogue), UpdateOutcome::Failed);
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& why = ui.messages[0];
        EXPECT_EQ(why.rfind(text(msg::kUpdateCheckFailed) + "\r\n" + text(c.reason) + "\r\n", 0),
                  0u)
            << why;
        const std::string page =
            text(msg::kUpdateDownloadPage) + " " + r.settings.update_url + "/stazeni.php";
        EXPECT_EQ(why.substr(why.size() - page.size()), page);
        EXPECT_TRUE(fs::is_empty(dir / "data"));
    }
}

TEST_F(UpdateCheckTest, UnsetServerOrPublisherIsSaidAndNothingIsAsked) {
    for (auto field : {&ServiceSettings::update_url, &ServiceSettings::update_publisher}) {
        UpdateRequest r = request("https://127.0.0.1:9");
        r.settings.*field = "";
        RecordingUi ui(true);
        EXPECT_EQ(check_for_update(r, ui, catalogue), UpdateOutcome::NotConfigured);
        EXPECT_EQ(ui.messages, std::vector<std::string>{text(msg::kUpdateNotConfigured)});
    }
}

}  // namespace
}  // namespace loxera::services
