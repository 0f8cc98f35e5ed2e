#include "base/message_catalogue.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace loxera
