#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace
}  // namespace loxera
