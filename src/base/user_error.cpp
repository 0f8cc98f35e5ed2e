#include "base/user_error.h"

namespace loxera {

UserError::UserError(int id, const std::string& english, std::vector<std::string> values)
    : std::runtime_error(english), id_(id), values_(std::move(values)) {}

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
    const auto* known = dynamic_cast<const UserError*>(&error);
    if (known == nullptr) {
        return error.what();
    }
    const std::string text = catalogue.text(known->id());
    return text.empty() ? known->what() : fill_placeholders(text, known->values());
}

}  // namespace loxera
