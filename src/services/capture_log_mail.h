#pragma once

#include <string>
#include <vector>

#include "base/message_catalogue.h"
#include "base/user_interface.h"

namespace loxera::services {

// One party of a message, as Simple MAPI's recipient records hold it.
struct MailParty {
    std::string name;
    std::string address;
};

// The e-mail with the capture log, field by field as Simple MAPI takes it; xdg_email_arguments
// turns it into xdg-email's arguments. Texts are UTF-8.
struct MailMessage {
    std::string subject;
    std::string note_text;
    unsigned long flags = 0;
    MailParty originator;  // MAPI_ORIG: name and address empty
    MailParty recipient;   // MAPI_TO
    std::string attachment_path;
    // Where the attachment goes in the note, in characters: its length, after the text.
    long attachment_position = 0;
};

// The message to `support_address` with protokol.txt of the images folder (ending with the
// separator) attached.
MailMessage capture_log_message(const std::string& images_folder,
                                const std::string& support_address);

// xdg-email's arguments for the message, after the program name.
std::vector<std::string> xdg_email_arguments(const MailMessage& message);

// Hands the message to the user's mail program through xdg-email, run without a shell. False when
// the attachment is missing, xdg-email cannot be started or it exits with another code than 0.
bool send_with_mail_program(const MailMessage& message);

// "Odeslat protokol" without its window: says so when no support address is set, otherwise sends
// the capture log and shows "Chyba při odesílání" when that fails.
void send_capture_log(const std::string& images_folder, const std::string& support_address,
                      UserInterface& ui, const MessageCatalogue& catalogue);

}  // namespace loxera::services
