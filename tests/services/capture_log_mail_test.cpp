// Sending the capture log: the message's fields and the hand-over to a stand-in xdg-email.
#include <gtest/gtest.h>

#include <functional>

#include "base/message_ids.h"
#include "services/capture_log_mail.h"
#include "stand_in_mail_program.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace loxera::services {
namespace {

using test::RecordingUi;
using test::StandInMailProgram;
using test::TempDir;
using test::write_file;

constexpr const char* kNote =
    "Dobrý den, \r\n\r\n zasílám Vám v příloze protokol z programu Loxera";

TEST(CaptureLogMessage, HoldsTheFieldsOfTheMail) {
    const MailMessage message = capture_log_message("/maps/obrazky/", "support@example.org");
    EXPECT_EQ(message.subject, "Protokol o zachycení, Loxera");
    EXPECT_EQ(message.note_text, kNote);
    // The attachment goes after the note: 11 + 4 (two CR LF pairs) + 49 characters, not bytes.
    EXPECT_EQ(message.attachment_position, 64);
    EXPECT_EQ(message.flags, 0u);
    EXPECT_EQ(message.originator.name, "");
    EXPECT_EQ(message.originator.address, "");
    EXPECT_EQ(message.recipient.name, "support@example.org");
    EXPECT_EQ(message.recipient.address, "support@example.org");
    EXPECT_EQ(message.attachment_path, "/maps/obrazky/protokol.txt");
}

class SendCaptureLogTest : public ::testing::Test {
protected:
    void send(const std::string& address) {
        send_capture_log(dir.folder(), address, ui, catalogue);
    }

    TempDir dir;
    StandInMailProgram mail_program;
    RecordingUi ui;
    MessageCatalogue catalogue{std::string(LOXERA_RUNTIME_DIR) + "/jazyk.ini", [] { return "CZ"; }};
};

TEST_F(SendCaptureLogTest, HandsSubjectNoteAttachmentAndAddressToXdgEmail) {
    write_file(dir / "protokol.txt", "log\r\n");
    send("support@example.org");
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<std::string> expected = {"--subject",
                                               "Protokol o zachycení, Loxera",
                                               "--body",
                                               kNote,
                                               "--attach",
                                               dir.folder() + "protokol.txt",
                                               "mailto:support@example.org"};
    EXPECT_EQ(mail_program.arguments(), expected);
}

TEST_F(SendCaptureLogTest, EveryFailureShowsTheSameBox) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool mail_program_runs;
    };
    const Case cases[] = {
        {"mail program fails", [&] { mail_program.set_exit_code(3); }, true},
        {"no capture log", [&] { std::filesystem::remove(dir / "protokol.txt"); }, false},
        {"no xdg-email", [&] { mail_program.remove(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(dir / "protokol.txt", "log\r\n");
        c.prepare();
        ui.messages.clear();
        mail_program.forget_runs();
        send("support@example.org");
        EXPECT_EQ(ui.messages, std::vector<std::string>{
                                   "Chyba při odesílání: protokol se nepodařilo předat poštovnímu "
                                   "programu."});
        EXPECT_EQ(mail_program.arguments().has_value(), c.mail_program_runs);
    }
}

TEST_F(SendCaptureLogTest, UnsetSupportAddressIsSaidAndNothingRuns) {
    write_file(dir / "protokol.txt", "log\r\n");
    send("");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], catalogue.text(msg::kNoSupportAddress));
    EXPECT_NE(ui.messages[0], "");
    EXPECT_FALSE(mail_program.arguments().has_value());
}

}  // namespace
}  // namespace loxera::services
