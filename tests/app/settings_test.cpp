#include "app/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

TEST(UserSettings, DefaultsForMissingEmptyOrJunkValues) {
    TempDir dir;
    const std::string data = dir.folder();
    UserSettings settings(data);
    EXPECT_EQ(settings.language_index(), 0);
    EXPECT_EQ(settings.output_folder(data), data);

    write_file(dir / "nastaveni.ini", "[nastaveni]\njazyk=abc\nvystupni_adresar=\n");
    EXPECT_EQ(settings.language_index(), 0);
    EXPECT_EQ(settings.output_folder(data), data);

    settings.set_language_index(2);
    settings.set_output_folder("/maps/out");
    EXPECT_EQ(read_file(dir / "nastaveni.ini"),
              "[nastaveni]\njazyk=2\nvystupni_adresar=/maps/out\n");
    EXPECT_EQ(UserSettings(data).language_index(), 2);
    EXPECT_EQ(UserSettings(data).output_folder(data), "/maps/out");
}

}  // namespace
}  // namespace loxera
