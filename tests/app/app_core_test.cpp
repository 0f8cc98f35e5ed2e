#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/language.h"
#include "app/settings.h"
#include "app/startup.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

// Points the data folder at a temporary one for the lifetime of the object.
class DataHome {
public:
    explicit DataHome(const TempDir& dir) {
        const char* old = std::getenv("XDG_DATA_HOME");
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", (dir.path() / "xdg").c_str(), 1);
    }
    ~DataHome() {
        if (saved_) {
            setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

private:
    std::optional<std::string> saved_;
};

TEST(StartUp, MakesDataFolderAndSeedsPdfIniOnlyOnce) {
    TempDir dir;
    DataHome home(dir);
    std::filesystem::create_directories(dir / "program");
    write_file(dir / "program" / "pdf.ini", "[page]\nmargin-top=1\n");

    const RuntimePaths paths = prepare_program_folders((dir / "program").string());
    EXPECT_EQ(paths.program_folder, (dir / "program").string() + "/");
    EXPECT_EQ(paths.data_folder, (dir / "xdg" / "Loxera").string() + "/");
    EXPECT_EQ(paths.catalogue_path, paths.program_folder + "jazyk.ini");
    EXPECT_EQ(read_file(paths.data_folder + "pdf.ini"), "[page]\nmargin-top=1\n");

    // The user's own pdf.ini stays, even when the template is newer.
    write_file(paths.data_folder + "pdf.ini", "[page]\nmargin-top=3\n");
    write_file(dir / "program" / "pdf.ini", "[page]\nmargin-top=9\n");
    prepare_program_folders((dir / "program").string());
    EXPECT_EQ(read_file(paths.data_folder + "pdf.ini"), "[page]\nmargin-top=3\n");
}

TEST(StartUp, MissingTemplateIsNotAnError) {
    TempDir dir;
    DataHome home(dir);
    const RuntimePaths paths = prepare_program_folders((dir / "empty").string());
    EXPECT_TRUE(std::filesystem::is_directory(paths.data_folder));
    EXPECT_FALSE(std::filesystem::exists(paths.data_folder + "pdf.ini"));
}

TEST(OutputFolders, ShownFolderAndChosenFolderRules) {
    RuntimePaths paths;
    apply_output_folder(paths, "/maps/out");
    EXPECT_EQ(paths.output_folder, "/maps/out/");
    EXPECT_EQ(paths.images_folder, "/maps/out/obrazky/");
    EXPECT_EQ(paths.merged_map_path, "/maps/out/Velunor.png");

    apply_output_folder(paths, "/maps/out/");
    EXPECT_EQ(paths.output_folder, "/maps/out/");

    // The folder button builds the images folder with a doubled separator, kept as it is.
    apply_chosen_output_folder(paths, "/maps/new");
    EXPECT_EQ(paths.output_folder, "/maps/new/");
    EXPECT_EQ(paths.images_folder, "/maps/new//obrazky/");
    EXPECT_EQ(paths.merged_map_path, "/maps/new/Velunor.png");
}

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

TEST(LanguageModules, FileNamesForEachLocale) {
    const struct {
        const char* exe;
        int locale;
        std::vector<std::string> expected;
    } cases[] = {
        {"/opt/loxera/loxera", 2057, {"/opt/loxera/loxera.ENG", "/opt/loxera/loxera.EN"}},
        {"/opt/loxera/loxera", 1036, {"/opt/loxera/loxera.FRA", "/opt/loxera/loxera.FR"}},
        {"/opt/loxera/loxera", 1029, {"/opt/loxera/loxera.CSY", "/opt/loxera/loxera.CS"}},
        // an extension of the file name is replaced; a dot in a folder name is not one
        {"/opt/loxera/loxera.exe", 2057, {"/opt/loxera/loxera.ENG", "/opt/loxera/loxera.EN"}},
        {"/opt/lox.d/loxera", 2057, {"/opt/lox.d/loxera.ENG", "/opt/lox.d/loxera.EN"}},
        {"/opt/loxera/loxera", 1031, {}},
        {"", 2057, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language_module_paths(c.exe, c.locale), c.expected) << c.exe << " " << c.locale;
    }
    EXPECT_EQ(language_by_index(3), nullptr);
    EXPECT_EQ(language_by_index(-1), nullptr);
}

}  // namespace
}  // namespace loxera
