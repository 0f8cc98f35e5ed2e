#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace loxera {

// Scratch files and folders: what a run writes for itself only and removes when it ends. Their
// names are hidden, carry the program's prefix and the process id of the run, so that a later run
// can remove what a run that was killed left behind without touching the files of one that is
// still working, nor any other program's:
//
//   .loxera-<kind>-<pid>-<n>      a scratch folder or file; a SafeFile's temporary file for
//                                 <name> is .loxera-<name>-<pid>-<n>

// A private folder of this run in `parent`, removed with everything in it when destroyed.
class ScratchFolder {
public:
    // Throws UserError msg::kWorkFolderFailed when it cannot be made: %1 `parent`, %2 the
    // system's reason.
    ScratchFolder(const std::filesystem::path& parent, std::string_view kind);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// ".loxera-<kind>-<pid>-<n>" with `n` counting the names this process has given out.
std::string scratch_name(std::string_view kind);

// Removes from `folder` the scratch files and folders of runs that are no longer alive; anything
// else, and whatever cannot be removed, is left. A missing folder has none.
void remove_dead_runs_scratch(const std::filesystem::path& folder);

// The folder for temporary files: TMPDIR when set, else /tmp (on Windows: the system's, from TMP
// or TEMP). Throws UserError
// msg::kNoTemporaryFolder (%1 the folder) when that is not an existing folder.
std::filesystem::path temporary_folder();

}  // namespace loxera
