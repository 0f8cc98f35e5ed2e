#include "base/user_error.h"

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace loxera {
namespace {

TEST(UserError, PlaceholdersTakeTheirValues) {
    struct Case {
        std::string text;
        std::vector<std::string> values;
        std::string filled;
    };
    const Case cases[] = {
        {"Soubor %1 nelze zapsat: %2.",
         {"/a b/x.pdf", "No space"},
         "Soubor /a b/x.pdf nelze zapsat: No space."},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"a value with %1 in it: %1",
         {"%2"},
         "a value with %2 in it: %2"},  // values are not rescanned
        {"missing %3 and 100% and %", {"x"}, "missing %3 and 100% and %"},
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fill_placeholders(c.text, c.values), c.filled) << c.text;
    }
}

TEST(UserError, ShownInTheChosenLanguageOrInEnglishWithoutACatalogue) {
    test::TempDir dir;
    test::write_file(dir / "jazyk.ini", "[250]\nCZ=Hodnota %1 je špatně.\nEN=Value %1 is wrong.\n");
    std::string language = "CZ";
    const MessageCatalogue catalogue(dir / "jazyk.ini", [&] { return language; });
    const UserError error(250, "English value x is wrong.", {"x"});
    EXPECT_EQ(user_text(error, catalogue), "Hodnota x je špatně.");
    language = "EN";
    EXPECT_EQ(user_text(error, catalogue), "Value x is wrong.");
    language = "FR";  // no French text in this file
    EXPECT_EQ(user_text(error, catalogue), "English value x is wrong.");
    const std::runtime_error plain("plain failure");
    EXPECT_EQ(user_text(plain, catalogue), "plain failure");
}

// The common system reasons read in the user's language; others keep the system's English text.
TEST(UserError, SystemReasonInTheChosenLanguage) {
    std::string language;
    const MessageCatalogue catalogue(std::filesystem::path(LOXERA_SOURCE_DIR) / "data/jazyk.ini",
                                     [&] { return language; });
    const struct {
        const char* language;
        int error_number;
        const char* shown;
    } cases[] = {
        {"CZ", ENOSPC, "Soubor /o/a.png nelze zapsat: na disku není místo."},
        {"FR", EROFS,
         "Impossible d'écrire le fichier /o/a.png : le système de fichiers est en lecture seule."},
        {"EN", EACCES, "The file /o/a.png cannot be written: Permission denied."},
        {"CZ", EPERM, "Soubor /o/a.png nelze zapsat: přístup odepřen."},
        {"FR", ENOENT,
         "Impossible d'écrire le fichier /o/a.png : le fichier ou le dossier n'existe pas."},
        {"CZ", EIO, "Soubor /o/a.png nelze zapsat: Input/output error."},
    };
    for (const auto& c : cases) {
        language = c.language;
        UserError error(999, "English", {"/o/a.png"});
        error.add_system_reason(c.error_number);
        const std::string text =
            fill_placeholders(language == "CZ"   ? "Soubor %1 nelze zapsat: %2."
                              : language == "FR" ? "Impossible d'écrire le fichier %1 : %2."
                                                 : "The file %1 cannot be written: %2.",
                              error.values_in(catalogue));
        EXPECT_EQ(text, c.shown) << c.language << ' ' << c.error_number;
    }
}

// An allocation that failed anywhere in a job (a std::bad_alloc of any kind) reads as not enough
// memory in the user's language, and in English where the catalogue has no text for it.
TEST(UserError, FailedAllocationReadsAsNotEnoughMemory) {
    std::string language;
    const MessageCatalogue catalogue(std::filesystem::path(LOXERA_SOURCE_DIR) / "data/jazyk.ini",
                                     [&] { return language; });
    const struct {
        const char* language;
        const char* start;
    } cases[] = {
        {"CZ", "Pro tuto úlohu není dost paměti."},
        {"EN", "There is not enough memory for this job."},
        {"FR", "Il n'y a pas assez de mémoire pour cette tâche."},
        {"XX", "There is not enough memory for this job."},
    };
    for (const auto& c : cases) {
        language = c.language;
        EXPECT_EQ(user_text(std::bad_alloc(), catalogue).rfind(c.start, 0), 0u) << c.language;
        EXPECT_EQ(user_text(std::bad_array_new_length(), catalogue).rfind(c.start, 0), 0u)
            << c.language;
    }
}

}  // namespace
}  // namespace loxera
