#include "base/message_catalogue.h"

#include "base/ini_file.h"

namespace loxera {

namespace {

constexpr size_t kMaxCharacters = 2047;

// Cuts UTF-8 text after the given number of characters.
std::string cut_characters(std::string text, size_t characters) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80 && count++ == characters) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

MessageCatalogue::MessageCatalogue(std::filesystem::path file,
                                   std::function<std::string()> language_code)
    : file_(std::move(file)), language_code_(std::move(language_code)) {}

std::string MessageCatalogue::text(int id) const {
    const std::string code = language_code_();
    if (code.empty()) {
        return {};
    }
    return cut_characters(IniFile(file_).read_string(std::to_string(id), code, ""), kMaxCharacters);
}

}  // namespace loxera
