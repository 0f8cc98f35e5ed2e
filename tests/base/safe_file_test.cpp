#include "base/safe_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "support/small_file_system.h"
#include "support/system_errors.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;
using test::names_in;
using test::read_file;
using test::write_file;

// Runs `write` and answers the FileWriteError it throws; fails the test when it throws none.
FileWriteError write_error(const std::function<void()>& write) {
    try {
        write();
    } catch (const FileWriteError& error) {
        return error;
    }
    ADD_FAILURE() << "the write reported no failure";
    return FileWriteError("", 0);
}

TEST(SafeFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    write_file(dir / "a.ini", "old");
    std::string large(200000, 'y');  // larger than the buffer, written past it
    {
        SafeFile file(dir / "a.ini");
        file.write("new ", 4);
        file.write(large.data(), large.size());
        EXPECT_EQ(read_file(dir / "a.ini"), "old");  // nothing visible before the commit
        file.commit();
    }
    EXPECT_EQ(read_file(dir / "a.ini"), "new " + large);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"a.ini"});
}

TEST(SafeFile, WithoutCommitTheTargetStaysAndTheTemporaryFileGoes) {
    test::TempDir dir;
    write_file(dir / "a.png", "old");
    {
        SafeFile file(dir / "a.png");
        file.write("half", 4);
    }
    EXPECT_EQ(read_file(dir / "a.png"), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"a.png"});
}

TEST(SafeFile, CommitNewNeverReplacesAFileThatAppearedMeanwhile) {
    test::TempDir dir;
    SafeFile file(dir / "Velunor.png");
    file.write("map", 3);
    // Another program takes the name after the existence check.
    write_file(dir / "Velunor.png", "theirs");
    EXPECT_FALSE(file.commit_new(dir / "Velunor.png"));
    EXPECT_TRUE(file.commit_new(dir / "Velunor7.png"));
    EXPECT_EQ(read_file(dir / "Velunor.png"), "theirs");
    EXPECT_EQ(read_file(dir / "Velunor7.png"), "map");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"Velunor.png", "Velunor7.png"}));
}

// A library that makes the file by its path replaces the placeholder at path() with its own
// file, as libzip does: the published file is that one, under a free name only.
TEST(SafeFileAtPath, PublishesWhatTheWriterMadeAtItsPathUnderAFreeNameOnly) {
    test::TempDir dir;
    write_file(dir / "atlas.docx", "theirs");
    {
        SafeFileAtPath file(dir / "atlas.docx");
        EXPECT_EQ(file.path().parent_path(), dir.path());
        EXPECT_TRUE(fs::exists(file.path()));
        write_file(file.path().string() + ".part", "archive");
        fs::rename(file.path().string() + ".part", file.path());
        EXPECT_FALSE(file.commit_new(dir / "atlas.docx"));
        EXPECT_TRUE(file.commit_new(dir / "atlas0.docx"));
    }
    EXPECT_EQ(read_file(dir / "atlas.docx"), "theirs");
    EXPECT_EQ(read_file(dir / "atlas0.docx"), "archive");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"atlas.docx", "atlas0.docx"}));

    {
        SafeFileAtPath unfinished(dir / "other.docx");
        write_file(unfinished.path(), "half");
    }
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"atlas.docx", "atlas0.docx"}));

    const FileWriteError missing =
        write_error([&] { SafeFileAtPath nowhere(dir / "no" / "such.docx"); });
    EXPECT_EQ(missing.file(), dir / "no" / "such.docx");
    EXPECT_EQ(missing.reason(), std::strerror(ENOENT));
}

TEST(SafeFile, FailuresNameTheFileAndTheSystemsReason) {
    test::TempDir dir;
    const FileWriteError missing =
        write_error([&] { write_file_safely(dir / "no" / "such" / "x.pdf", "x"); });
    EXPECT_EQ(missing.file(), dir / "no" / "such" / "x.pdf");
    EXPECT_EQ(missing.reason(), std::strerror(ENOENT));
    EXPECT_EQ(missing.id(), msg::kNewFileWriteFailed);  // no previous file to speak of
    EXPECT_EQ(missing.values(), (std::vector<std::string>{(dir / "no" / "such" / "x.pdf").string(),
                                                          std::strerror(ENOENT)}));

    fs::create_directories(dir / "taken" / "inside");
    const FileWriteError folder = write_error([&] { write_file_safely(dir / "taken", "x"); });
    EXPECT_EQ(folder.reason(), std::strerror(test::kFolderInTheWay));
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"taken"});
}

TEST(SafeFile, FullAndReadOnlyFileSystemsKeepThePreviousFile) {
    test::SmallFileSystem small(64 * 1024);
    if (!small.available()) {
        GTEST_SKIP() << small.reason();
    }
    write_file(small / "vysledne_pdf.pdf", "previous atlas");
    small.fill();
    const std::string atlas(100000, 'p');
    const FileWriteError full =
        write_error([&] { write_file_safely(small / "vysledne_pdf.pdf", atlas); });
    EXPECT_EQ(full.file(), small / "vysledne_pdf.pdf");
    EXPECT_EQ(full.reason(), std::strerror(ENOSPC));
    EXPECT_EQ(full.id(), msg::kFileWriteFailed);  // the previous atlas is kept, and said so
    EXPECT_EQ(read_file(small / "vysledne_pdf.pdf"), "previous atlas");
    EXPECT_EQ(names_in(small.path()), (std::vector<std::string>{"filler", "vysledne_pdf.pdf"}));

    fs::remove(small / "filler");
    small.make_read_only();
    const FileWriteError read_only =
        write_error([&] { write_file_safely(small / "vysledne_pdf.pdf", "new"); });
    EXPECT_EQ(read_only.reason(), std::strerror(EROFS));
    EXPECT_EQ(read_file(small / "vysledne_pdf.pdf"), "previous atlas");
}

}  // namespace
}  // namespace loxera
