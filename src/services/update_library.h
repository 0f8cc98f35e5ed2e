#pragma once

#include <cstdint>
#include <string>

#include "services/https_fetch.h"

namespace loxera::services {

struct UpdateLibraryOptions {
    std::string running_version;  // the version of the program asking, such as "0.2.0"
    FetchOptions fetch;
    std::uint64_t max_version_file_bytes = 64 * 1024;
    std::uint64_t max_program_bytes = std::uint64_t{512} << 20;
};

// The update library: the two calls the update button makes, with the arguments the program has
// always passed. Failures are thrown as UpdateError; nothing is shown to the user here.
//
// The version file is text whose first line is the newest version, such as "0.3.0".
class UpdateLibrary {
public:
    explicit UpdateLibrary(UpdateLibraryOptions options) : options_(std::move(options)) {}

    // The only check mode: check now and throw every failure.
    static constexpr int kCheckNow = 1;

    // Fetches the version file, keeps a copy of it at `local_version_file` (or, when that folder
    // cannot be written, under the same name in `data_folder`, a folder ending with the separator)
    // and sets `newer` to 1 when the version in it is later than the running version, else to 0.
    // Errors carry `download_page`, where the user can fetch the program by hand. Any other mode
    // than kCheckNow is a std::invalid_argument.
    void ZjistiVerzi(const std::string& version_file_url, const std::string& local_version_file,
                     const std::string& download_page, const std::string& data_folder, int mode,
                     std::uint8_t& newer) const;

    // Fetches `url` to `local_path`. The file appears under that name only when it is complete;
    // after a failure no file of that name is left by this call.
    void DownloadFile(const std::string& url, const std::string& local_path) const;

private:
    UpdateLibraryOptions options_;
};

}  // namespace loxera::services
