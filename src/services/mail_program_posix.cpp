#include <filesystem>

#include "services/capture_log_mail.h"
#include "services/program_start.h"

namespace loxera::services {

bool send_with_mail_program(const MailMessage& message) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(message.attachment_path, error)) {
        return false;
    }
    return run_program("xdg-email", xdg_email_arguments(message)) == 0;
}

}  // namespace loxera::services
