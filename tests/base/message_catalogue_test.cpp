#include "base/message_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::TempDir;
using test::write_file;

TEST(MessageCatalogue, LooksUpTheCurrentLanguageAtEveryMessage) {
    TempDir dir;
    write_file(dir / "jazyk.ini", "[2]\nCZ=Začínáme\nEN=Starting\n[19]\nCZ=Soubor nenalezen\n");
    std::string code = "CZ";
    const MessageCatalogue catalogue(dir / "jazyk.ini", [&] { return code; });

    EXPECT_EQ(catalogue.text(2), "Začínáme");
    code = "EN";
    EXPECT_EQ(catalogue.text(2), "Starting");
    EXPECT_EQ(catalogue.text(19), "");  // no EN key
    EXPECT_EQ(catalogue.text(3), "");   // no section
    code = "DE";                        // typed code without entries
    EXPECT_EQ(catalogue.text(2), "");

    // an edited file takes effect at the next message
    code = "EN";
    write_file(dir / "jazyk.ini", "[2]\nEN=Edited\n");
    EXPECT_EQ(catalogue.text(2), "Edited");
}

TEST(MessageCatalogue, MissingFileGivesEmptyAndLongTextsAreCut) {
    TempDir dir;
    const MessageCatalogue missing(dir / "none.ini", [] { return std::string("CZ"); });
    EXPECT_EQ(missing.text(2), "");

    std::string long_text;
    for (int i = 0; i < 3000; ++i) {
        long_text += "č";  // two bytes in UTF-8, one character
    }
    write_file(dir / "jazyk.ini", "[2]\nCZ=" + long_text + "\n");
    const MessageCatalogue catalogue(dir / "jazyk.ini", [] { return std::string("CZ"); });
    EXPECT_EQ(catalogue.text(2), long_text.substr(0, 2047 * 2));
}

// The catalogue the program ships: every message has its Czech, English and French text, and
// the three use the same placeholders, so no language shows a bare "%1" or loses a value.
TEST(MessageCatalogue, ShippedCatalogueHasEveryMessageInEveryLanguage) {
    const std::string file = std::string(LOXERA_SOURCE_DIR) + "/data/jazyk.ini";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::map<int, std::map<std::string, std::string>> texts;
    const std::regex section(R"(\[(\d+)\])");
    std::smatch match;
    int id = -1;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, match, section)) {
            id = std::stoi(match[1]);
        } else if (const auto equals = line.find('='); id >= 0 && equals != std::string::npos) {
            texts[id][line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    ASSERT_GT(texts.size(), 10u);
    const std::regex placeholder(R"(%[1-9])");
    for (const auto& [message, languages] : texts) {
        std::set<std::set<std::string>> placeholder_sets;
        for (const char* code : {"CZ", "EN", "FR"}) {
            const auto text = languages.find(code);
            ASSERT_NE(text, languages.end()) << "[" << message << "] has no " << code;
            EXPECT_FALSE(text->second.empty()) << "[" << message << "] " << code;
            std::set<std::string> found;
            for (auto it =
                     std::sregex_iterator(text->second.begin(), text->second.end(), placeholder);
                 it != std::sregex_iterator(); ++it) {
                found.insert(it->str());
            }
            placeholder_sets.insert(found);
        }
        EXPECT_EQ(placeholder_sets.size(), 1u) << "[" << message << "] placeholders differ";
    }
}

}  // namespace
}  // namespace loxera
