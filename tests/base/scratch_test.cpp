#include "base/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"
#include "support/ended_process.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, HiddenNameWithTheProcessIdAndRemovedWithItsFiles) {
    test::TempDir dir;
    fs::path made;
    {
        const ScratchFolder folder(dir.path(), "word");
        made = folder.path();
        const std::string prefix = ".loxera-word-" + std::to_string(os::current_process_id()) + "-";
        EXPECT_EQ(made.filename().string().rfind(prefix, 0), 0u) << made;
        test::write_file(made / "neco_c0_r0.jpg", "page");
        fs::create_directory(made / "deeper");
        test::write_file(made / "deeper" / "x", "x");
        const ScratchFolder second(dir.path(), "word");
        EXPECT_NE(second.path(), made);
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(test::names_in(dir.path()).empty());
}

// The reasons are the texts of Linux's C library.
#ifndef _WIN32
TEST(ScratchFolder, AFolderThatCannotHoldOneIsNamedWithTheReason) {
    test::TempDir dir;
    test::write_file(dir / "a-file", "");
    const struct {
        fs::path parent;
        const char* reason;
    } cases[] = {{dir / "missing", "No such file or directory"},
                 {dir / "a-file", "Not a directory"}};
    for (const auto& c : cases) {
        try {
            const ScratchFolder folder(c.parent, "word");
            ADD_FAILURE() << "made in " << c.parent;
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), msg::kWorkFolderFailed);
            EXPECT_EQ(error.values().at(0), c.parent.string());
            EXPECT_EQ(error.values().at(1), c.reason);
        }
    }
}
#endif

// What dead runs left goes; what live runs (this one) have, and what is not Loxera's scratch,
// however alike, stays.
TEST(RemoveDeadRunsScratch, RemovesOnlyTheLeftoversOfDeadRuns) {
    test::TempDir dir;
    const std::string dead = std::to_string(test::ended_process_id());
    const std::string live = std::to_string(os::current_process_id());
    const struct {
        std::string name;
        bool folder;
        bool removed;
    } cases[] = {
        {".loxera-word-" + dead + "-1", true, true},
        {".loxera-spool-" + dead + "-7", false, true},
        {".loxera-Velunor.png-" + dead + "-1", false, true},
        {".loxera-vysledne_word.docx-" + dead + "-12", false, true},
        {".loxera-pdf.ini-" + dead + "-2", false, true},
        {".loxera-word-" + live + "-1", true, false},
        {".loxera-Velunor.png-" + live + "-3", false, false},
        {"Velunor.png", false, false},
        {".loxera-word-x-1", true, false},
        {".loxera-notes", false, false},
        {".loxera-word-" + dead, true, false},
        // Other programs' files of a similar shape: never ours to remove.
        {".Velunor.png." + dead + ".1.tmp", false, false},
        {".report.odt." + dead + ".1.tmp", false, false},
        {".cache." + dead + ".7.tmp", true, false},
        {".notes." + dead + ".tmp", false, false},
        {"Velunor.png." + dead + ".1.tmp", false, false},
        {".other-word-" + dead + "-1", true, false},
    };
    for (const auto& c : cases) {
        if (c.folder) {
            fs::create_directory(dir / c.name);
            test::write_file(dir / c.name / "neco_c0_r0.jpg", "page");
        } else {
            test::write_file(dir / c.name, "bytes");
        }
    }
    remove_dead_runs_scratch(dir.path());
    for (const auto& c : cases) {
        EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
    }
    remove_dead_runs_scratch(dir / "missing");  // a missing folder is no error
}

#ifndef _WIN32  // Windows names its temporary folder in TMP and TEMP, which GetTempPath reads
TEST(TemporaryFolder, TmpdirThatIsNoFolderIsNamed) {
    test::TempDir dir;
    const char* saved = std::getenv("TMPDIR");
    const std::string restore = saved != nullptr ? saved : "";
    ::setenv("TMPDIR", (dir / "gone").c_str(), 1);
    try {
        temporary_folder();
        ADD_FAILURE() << "a missing TMPDIR was taken";
    } catch (const UserError& error) {
        EXPECT_EQ(error.id(), msg::kNoTemporaryFolder);
        EXPECT_EQ(error.values().at(0), (dir / "gone").string());
    }
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    EXPECT_EQ(temporary_folder(), dir.path());
    if (saved != nullptr) {
        ::setenv("TMPDIR", restore.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}
#endif

}  // namespace
}  // namespace loxera
