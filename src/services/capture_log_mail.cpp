#include "services/capture_log_mail.h"

#include <algorithm>

#include "base/message_ids.h"

namespace loxera::services {

namespace {

constexpr const char* kSubject = "Protokol o zachycení, Loxera";
constexpr const char* kNoteText =
    "Dobrý den, \r\n\r\n zasílám Vám v příloze protokol z programu Loxera";
constexpr const char* kCaptureLogName = "protokol.txt";

// Characters of a UTF-8 text: every byte that does not continue a sequence starts one.
long character_count(const std::string& text) {
    return static_cast<long>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

MailMessage capture_log_message(const std::string& images_folder,
                                const std::string& support_address) {
    MailMessage message;
    message.subject = kSubject;
    message.note_text = kNoteText;
    message.recipient = {support_address, support_address};
    message.attachment_path = images_folder + kCaptureLogName;
    message.attachment_position = character_count(message.note_text);
    return message;
}

std::vector<std::string> xdg_email_arguments(const MailMessage& message) {
    return {"--subject",
            message.subject,
            "--body",
            message.note_text,
            "--attach",
            message.attachment_path,
            "mailto:" + message.recipient.address};
}

void send_capture_log(const std::string& images_folder, const std::string& support_address,
                      UserInterface& ui, const MessageCatalogue& catalogue) {
    if (support_address.empty()) {
        ui.inform(catalogue.text(msg::kNoSupportAddress));
        return;
    }
    if (!send_with_mail_program(capture_log_message(images_folder, support_address))) {
        ui.inform(catalogue.text(msg::kMailFailed));
    }
}

}  // namespace loxera::services
