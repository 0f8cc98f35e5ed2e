#include "base/user_error.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "base/message_ids.h"

namespace loxera {

namespace {

// The catalogue messages of the system reasons users meet most, in their language.
int reason_message(int error_number) {
    switch (error_number) {
        case ENOSPC:
#ifdef EDQUOT  // Windows has no disk quota error of its own
        case EDQUOT:
#endif
            return msg::kReasonNoSpace;
        case EROFS:
            return msg::kReasonReadOnly;
        case EACCES:
        case EPERM:
            return msg::kReasonPermissionDenied;
        case ENOENT:
            return msg::kReasonNoSuchFile;
        case ENOTDIR:
            return msg::kReasonNotADirectory;
        case EISDIR:
            return msg::kReasonIsADirectory;
        default:
            return 0;
    }
}

}  // namespace

std::string system_reason(int error_number) {
    return std::strerror(error_number);
}

UserError::UserError(int id, const std::string& english, std::vector<std::string> values)
    : std::runtime_error(english), id_(id), values_(std::move(values)) {}

UserError& UserError::add_system_reason(int error_number) {
    values_.push_back(system_reason(error_number));
    reason_index_ = values_.size();
    reason_number_ = error_number;
    return *this;
}

std::vector<std::string> UserError::values_in(const MessageCatalogue& catalogue) const {
    std::vector<std::string> shown = values_;
    const int reason = reason_index_ > 0 ? reason_message(reason_number_) : 0;
    if (reason > 0 && !catalogue.text(reason).empty()) {
        shown[reason_index_ - 1] = catalogue.text(reason);
    }
    return shown;
}

std::string fill_placeholders(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t index = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        if (placeholder && index < values.size()) {
            out += values[index];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string user_text(const std::exception& error, const MessageCatalogue& catalogue) {
    // An allocation that failed wherever in a job, told once here for every window and command.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return user_text(UserError(msg::kNotEnoughMemory,
                                   "There is not enough memory for this job. Close other programs "
                                   "or make the job smaller, then try again."),
                         catalogue);
    }
    const auto* known = dynamic_cast<const UserError*>(&error);
    if (known == nullptr) {
        return error.what();
    }
    const std::string text = catalogue.text(known->id());
    return text.empty() ? known->what() : fill_placeholders(text, known->values_in(catalogue));
}

}  // namespace loxera
