#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace loxera {

// The user messages in the user's language: jazyk.ini beside the executable, one section per
// message id ([2], [19], ...), one key per language code (CZ=, EN=, FR=). The section's name= key
// names the id for the code (base/message_ids.h, written by the build) and is no text to show.
//
// The file is read anew at every lookup, so an edited catalogue takes effect at the next message,
// and the language code is asked for at every lookup, because it is whatever the language box
// shows at that moment.
class MessageCatalogue {
public:
    MessageCatalogue(std::filesystem::path file, std::function<std::string()> language_code);

    // The message in the current language; empty when the file, the section or the key is
    // missing. Texts longer than 2047 characters are cut there.
    std::string text(int id) const;

private:
    std::filesystem::path file_;
    std::function<std::string()> language_code_;
};

}  // namespace loxera
