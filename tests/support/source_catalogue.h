#pragma once

#include <filesystem>
#include <string>

#include "base/message_catalogue.h"

namespace loxera::test {

// The message catalogue of the source tree (data/jazyk.ini) in one language code, for tests that
// check what the user reads.
inline MessageCatalogue source_catalogue(std::string language_code) {
    // This header lies in tests/support/ of the source tree.
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
        "jazyk.ini";
    return MessageCatalogue(file, [code = std::move(language_code)] { return code; });
}

}  // namespace loxera::test
