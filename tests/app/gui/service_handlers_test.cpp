// "Aktualizovat" and "Odeslat protokol" of the main window, offscreen, against a real HTTPS server
// on loopback and a stand-in xdg-email.
#include <gtest/gtest.h>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/gui/main_window.h"
#include "app/gui/service_handlers.h"
#include "app/gui/program_run.h"
#include "app/settings.h"
#include "base/ini_file.h"
#include "base/message_ids.h"
#include "modal_box_answerer.h"
#include "stand_in_mail_program.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"
#include "update_server.h"

namespace loxera {
namespace {

using test::appears_within;
using test::HttpsServer;
using test::ModalBoxAnswerer;
using test::read_file;
using test::TempDir;
using test::TestPki;
using test::write_file;
namespace fs = std::filesystem;

constexpr const char* kNewProgram = "#!/bin/sh\necho started > \"$0.ran\"\n";

class ServiceHandlersTest : public test::ProgramRun {
protected:
    ServiceHandlersTest() { fs::create_directories(server_root / "download"); }

    void set(const char* key, const std::string& value) {
        IniFile(dir / UserSettings::kFileName).write_string("sluzby", key, value);
    }

    // The server offers version 99.0 of the program, signed by the test publisher when `signed_`.
    void publish(bool signed_) {
        write_file(server_root / "download" / "mapy.txt", "99.0\n");
        write_file(server_root / "download" / "Loxera", kNewProgram);
        if (signed_) {
            TestPki::instance().sign(server_root / "download" / "Loxera", "publisher");
        }
    }

    void configure_updates(const HttpsServer& server) {
        set("update_url", server.base_url());
        set("update_publisher", "Loxera Test Publisher");
        set("update_ca_file", TestPki::instance().ca_file());
    }

    std::string text(int id) const { return window.catalogue().text(id); }

    TempDir server_dir;
    fs::path server_root = server_dir / "root";
    Tmapy_form window{paths, modules};
    ServiceHandlers handlers{window};
};

TEST_F(ServiceHandlersTest, UpdateButtonStartsASignedNewerVersionAndClosesTheWindow) {
    publish(true);
    const HttpsServer server(server_root);
    configure_updates(server);
    window.show();
    const ModalBoxAnswerer yes(QMessageBox::Yes);
    window.controls().Button11->click();
    EXPECT_EQ(yes.texts(), (std::vector<std::string>{text(msg::kUpdateAvailable),
                                                     text(msg::kUpdateDownloading)}));
    EXPECT_TRUE(appears_within(dir / "Loxera.ran", std::chrono::seconds(60)));
    EXPECT_FALSE(window.isVisible());
    // Closing went through the close handler, which keeps the output folder.
    EXPECT_EQ(
        IniFile(dir / UserSettings::kFileName).read_string("nastaveni", "vystupni_adresar", ""),
        window.controls().vystup_Edit->text().toStdString());
}

TEST_F(ServiceHandlersTest, UpdateButtonRefusesAnUnsignedVersionAndTheWindowStays) {
    publish(false);
    const HttpsServer server(server_root);
    configure_updates(server);
    window.show();
    const ModalBoxAnswerer yes(QMessageBox::Yes);
    window.controls().Button11->click();
    ASSERT_EQ(yes.texts().size(), 3u);
    EXPECT_EQ(yes.texts()[2].rfind(
                  text(msg::kUpdateNotStarted) + "\r\n" + text(msg::kUpdateSignatureMissing), 0),
              0u)
        << yes.texts()[2];
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(fs::exists(dir / "Loxera"));
    EXPECT_FALSE(fs::exists(dir / "Loxera.ran"));
}

TEST_F(ServiceHandlersTest, UpdateButtonWithoutAServerSaysSo) {
    const ModalBoxAnswerer answerer;
    window.controls().Button11->click();
    EXPECT_EQ(answerer.texts(), std::vector<std::string>{text(msg::kUpdateNotConfigured)});
}

TEST_F(ServiceHandlersTest, LogButtonHandsTheCaptureLogToTheMailProgram) {
    const test::StandInMailProgram mail_program;
    set("support_email", "podpora@example.cz");
    write_file(fs::path(paths.images_folder) / "protokol.txt", "log\r\n");
    {
        const ModalBoxAnswerer answerer;
        window.controls().Button16->click();
        EXPECT_TRUE(answerer.texts().empty());
    }
    const auto arguments = mail_program.arguments();
    ASSERT_TRUE(arguments.has_value());
    ASSERT_EQ(arguments->size(), 7u);
    EXPECT_EQ((*arguments)[5], paths.images_folder + "protokol.txt");
    EXPECT_EQ((*arguments)[6], "mailto:podpora@example.cz");

    fs::remove(fs::path(paths.images_folder) / "protokol.txt");
    const ModalBoxAnswerer answerer;
    window.controls().Button16->click();
    EXPECT_EQ(answerer.texts(), std::vector<std::string>{text(msg::kMailFailed)});
    EXPECT_NE(text(msg::kMailFailed), "");
}

TEST_F(ServiceHandlersTest, LogButtonWithoutASupportAddressSaysSo) {
    const test::StandInMailProgram mail_program;
    write_file(fs::path(paths.images_folder) / "protokol.txt", "log\r\n");
    const ModalBoxAnswerer answerer;
    window.controls().Button16->click();
    EXPECT_EQ(answerer.texts(), std::vector<std::string>{text(msg::kNoSupportAddress)});
    EXPECT_FALSE(mail_program.arguments().has_value());
}

}  // namespace
}  // namespace loxera
