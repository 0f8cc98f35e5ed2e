#include "base/scratch.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"

namespace loxera {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kScratchPrefix = ".loxera-";

std::optional<long> whole_number(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The process id in ".loxera-<kind>-<pid>-<n>".
std::optional<long> scratch_owner(std::string_view name) {
    if (name.substr(0, kScratchPrefix.size()) != kScratchPrefix) {
        return std::nullopt;
    }
    const std::size_t counter = name.rfind('-');
    const std::size_t pid =
        counter == std::string_view::npos ? counter : name.rfind('-', counter - 1);
    if (pid == std::string_view::npos || pid < kScratchPrefix.size() ||
        !whole_number(name.substr(counter + 1))) {
        return std::nullopt;
    }
    return whole_number(name.substr(pid + 1, counter - pid - 1));
}

}  // namespace

std::string scratch_name(std::string_view kind) {
    static std::atomic<unsigned> counter = 0;
    return std::string(kScratchPrefix) + std::string(kind) + "-" + std::to_string(os::current_process_id()) +
           "-" + std::to_string(++counter);
}

ScratchFolder::ScratchFolder(const fs::path& parent, std::string_view kind) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = parent / os::path_of(scratch_name(kind));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path_ = std::move(candidate);
            return;
        }
        if (error && error != std::errc::file_exists) {
            throw UserError(
                msg::kWorkFolderFailed,
                "A work folder cannot be made in " + os::utf8_of(parent) + ": " + error.message() + ".",
                {os::utf8_of(parent)})
                .add_system_reason(error.value());
        }
    }
    throw UserError(
        msg::kWorkFolderFailed,
        "A work folder cannot be made in " + os::utf8_of(parent) + ": " + system_reason(EEXIST) + ".",
        {os::utf8_of(parent)})
        .add_system_reason(EEXIST);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void remove_dead_runs_scratch(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = os::utf8_of(entry->path().filename());
        const std::optional<long> owner = scratch_owner(name);
        if (owner && !os::process_alive(*owner) && !entry->is_symlink()) {
            std::error_code ignored;
            fs::remove_all(entry->path(), ignored);
        }
    }
}

fs::path temporary_folder() {
    const fs::path folder = os::system_temporary_folder();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw UserError(msg::kNoTemporaryFolder,
                        "The temporary folder " + os::utf8_of(folder) +
                            " (TMPDIR) does not exist or is not a folder.",
                        {os::utf8_of(folder)});
    }
    return folder;
}

}  // namespace loxera
