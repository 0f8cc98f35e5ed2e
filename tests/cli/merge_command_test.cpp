// `loxera merge` run as a separate process, the way a user runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "image/png.h"
#include "merge/merge_fixtures.h"
#include "merge/tile_merge.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

struct RunResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

class MergeCommand : public ::testing::Test {
protected:
    test::TempDir root;
    std::string data = root.folder() + "data";  // XDG_DATA_HOME: the settings live below it
    std::string images = root.folder() + "tiles/";
    std::string output = root.folder() + "maps/";

    void SetUp() override {
        std::filesystem::create_directories(images);
        std::filesystem::create_directories(output);
    }

    RunResult run(const std::string& arguments) {
        const std::string err_file = root.folder() + "stderr.txt";
        const std::string command = "XDG_DATA_HOME='" + data +
                                    "' '" LOXERA_RUNTIME_DIR "/loxera' merge " + arguments +
                                    " 2>'" + err_file + "'";
        RunResult result;
        std::FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command;
            return result;
        }
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            result.out += buffer.data();
        }
        const int status = pclose(pipe);
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = test::read_file(err_file);
        return result;
    }
};

TEST_F(MergeCommand, WritesTheMapUnderAFreeNameAndPrintsItsPath) {
    test::write_tile_grid(images, 2, 3, 8, 6);
    const std::string options =
        "--rows 2 --cols 3 --direction down-right --images " + images + " --output " + output;
    const RunResult first = run(options);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.out, output + "Velunor.png\n");
    test::RecordingUi ui;
    MergeRequest request;
    request.rows = 2;
    request.columns = 3;
    request.images_folder = images;
    request.direction = Direction::DownRight;
    EXPECT_TRUE(test::same_pixels(read_png(output + "Velunor.png"),
                                  compose_whole_canvas(request, 8, 6, ui)));

    const std::string before = test::read_file(output + "Velunor.png");
    const RunResult second = run(options);
    ASSERT_EQ(second.exit_code, 0) << second.err;
    EXPECT_EQ(second.out, output + "Velunor1.png\n");
    EXPECT_EQ(test::read_file(output + "Velunor.png"), before);
}

TEST_F(MergeCommand, FoldersDefaultToTheSettings) {
    std::filesystem::create_directories(data + "/Loxera");
    test::write_file(data + "/Loxera/nastaveni.ini",
                     "[nastaveni]\nvystupni_adresar=" + output + "\n");
    std::filesystem::create_directories(output + "obrazky");
    test::write_tile_grid(output + "obrazky/", 1, 2, 4, 4);
    const RunResult result = run("--rows 1 --cols 2");
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, output + "Velunor.png\n");
    EXPECT_EQ(read_png(output + "Velunor.png").width(), 8);
}

TEST_F(MergeCommand, ErrorsExitNonZeroWithAMessageAndWriteNothing) {
    test::write_tile_grid(images, 2, 2, 4, 4);
    const std::string folders = " --images " + images + " --output " + output;
    const struct {
        const char* arguments;
        const char* expected_text;
    } cases[] = {
        {"--rows 2 --cols 3", "col-3_row2.png. Sloučení 2 řádků a 3 sloupců potřebuje"},
        {"--rows 0 --cols 2", "--rows"},
        {"--rows 2 --cols 2 --direction sideways", "--direction"},
        {"--cols 2", "--rows"},
    };
    for (const auto& c : cases) {
        const RunResult result = run(c.arguments + folders);
        EXPECT_NE(result.exit_code, 0) << c.arguments;
        EXPECT_NE(result.err.find(c.expected_text), std::string::npos)
            << c.arguments << ": " << result.err;
        EXPECT_TRUE(std::filesystem::is_empty(output)) << c.arguments;
    }
}

}  // namespace
}  // namespace loxera
