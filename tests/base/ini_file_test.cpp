#include "base/ini_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

const std::string kSample =
    "; settings\n"
    "[Page]\n"
    "Margin-top=1,5\n"
    "left = 0.7 \n"
    "\n"
    "[orientation]\n"
    "itemindex=1\n"
    "empty=\n"
    "word=abc\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST(IniFileRead, NamesMatchWithoutRegardToCaseAndMissingOrEmptyGivesDefault) {
    TempDir dir;
    write_file(dir / "a.ini", kSample);
    const IniFile ini(dir / "a.ini");
    const ReadCase cases[] = {
        {"page", "margin-top", "1,5"},
        {"PAGE", "MARGIN-TOP", "1,5"},
        {"Page", "Left", "0.7"},
        {"orientation", "ItemIndex", "1"},
        {"orientation", "empty", "default"},
        {"orientation", "missing", "default"},
        {"nosection", "left", "default"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.read_string(c.section, c.key, "default"), c.expected)
            << c.section << "/" << c.key;
    }
}

TEST(IniFileRead, NumbersParseOrFallBack) {
    TempDir dir;
    write_file(dir / "a.ini", kSample);
    const IniFile ini(dir / "a.ini");
    EXPECT_DOUBLE_EQ(ini.read_real("page", "margin-top", -1), 1.5);  // comma form
    EXPECT_DOUBLE_EQ(ini.read_real("page", "left", -1), 0.7);        // point form
    EXPECT_DOUBLE_EQ(ini.read_real("orientation", "word", -1), -1);
    EXPECT_EQ(ini.read_int("orientation", "itemindex", -1), 1);
    EXPECT_EQ(ini.read_int("orientation", "word", 7), 7);
    EXPECT_EQ(ini.read_int("page", "margin-top", 7), 7);  // a real is not an integer
}

TEST(IniFileRead, MissingOrUnreadableFileGivesDefaults) {
    TempDir dir;
    EXPECT_EQ(IniFile(dir / "none.ini").read_string("a", "b", "x"), "x");
    EXPECT_EQ(IniFile(dir.path()).read_int("a", "b", 3), 3);  // a folder, not a file
}

struct WriteCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    std::string expected;
};

TEST(IniFileWrite, ReplacesInPlaceAppendsKeyOrSectionKeepingOtherLines) {
    const WriteCase cases[] = {
        {"replace in place, other capitals", "PAGE", "LEFT", "2",
         "; settings\n[Page]\nMargin-top=1,5\nleft =2\n\n[orientation]\nitemindex=1\nempty=\n"
         "word=abc\n"},
        {"append key after the section's last line", "page", "margin-bottom", "3",
         "; settings\n[Page]\nMargin-top=1,5\nleft = 0.7 \nmargin-bottom=3\n\n[orientation]\n"
         "itemindex=1\nempty=\nword=abc\n"},
        {"append section at the end", "label", "width", "0,9", kSample + "\n[label]\nwidth=0,9\n"},
        {"fill an empty value", "orientation", "empty", "x",
         "; settings\n[Page]\nMargin-top=1,5\nleft = 0.7 \n\n[orientation]\nitemindex=1\n"
         "empty=x\nword=abc\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        write_file(dir / "a.ini", kSample);
        IniFile ini(dir / "a.ini");
        ini.write_string(c.section, c.key, c.value);
        EXPECT_EQ(read_file(dir / "a.ini"), c.expected) << c.name;
        EXPECT_EQ(ini.read_string(c.section, c.key, ""), c.value) << c.name;
    }
}

TEST(IniFileWrite, CreatesMissingFileAndKeepsCrLf) {
    TempDir dir;
    IniFile fresh(dir / "new.ini", ',');
    fresh.write_int("nastaveni", "jazyk", 1);
    fresh.write_real("page", "margin-top", 0.7);
    fresh.write_real("page", "margin-left", 28.0);
    EXPECT_EQ(read_file(dir / "new.ini"),
              "[nastaveni]\njazyk=1\n\n[page]\nmargin-top=0,7\nmargin-left=28\n");

    write_file(dir / "dos.ini", "[a]\r\nb=1\r\n");
    IniFile dos(dir / "dos.ini");
    dos.write_string("a", "c", "2");
    EXPECT_EQ(read_file(dir / "dos.ini"), "[a]\r\nb=1\r\nc=2\r\n");
}

TEST(IniFileWrite, UnwritableFolderFailsWithTheFileName) {
    TempDir dir;
    IniFile ini(dir / "missing-folder" / "a.ini");
    try {
        ini.write_string("a", "b", "c");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        const std::string name = (std::filesystem::path("missing-folder") / "a.ini").string();
        EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
}

TEST(IniFileWrite, LeavesNoTemporaryFilesBehind) {
    TempDir dir;
    IniFile ini(dir / "a.ini");
    for (int i = 0; i < 5; ++i) {
        ini.write_int("s", "k" + std::to_string(i), i);
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(ini.read_int("s", "k4", -1), 4);
}

}  // namespace
}  // namespace loxera
