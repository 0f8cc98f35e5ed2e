#include "services/update_library.h"

#include <filesystem>
#include <stdexcept>

#include "base/os.h"
#include "base/safe_file.h"
#include "services/update_error.h"
#include "services/version_number.h"

namespace loxera::services {

namespace {

void save_bytes(const std::filesystem::path& path, const std::string& bytes) {
    try {
        SafeFile file(path);
        file.write(bytes.data(), bytes.size());
        file.commit();
    } catch (const FileWriteError& error) {
        throw UpdateError(UpdateFailure::LocalFile, error.what());
    }
}

// The copy beside the program when that folder can be written (an installed program's folder
// usually cannot), else in the data folder.
void keep_local_copy(const std::string& bytes, const std::filesystem::path& preferred,
                     const std::string& data_folder) {
    try {
        save_bytes(preferred, bytes);
    } catch (const UpdateError&) {
        save_bytes(os::path_of(data_folder) / preferred.filename(), bytes);
    }
}

}  // namespace

void UpdateLibrary::ZjistiVerzi(const std::string& version_file_url,
                                const std::string& local_version_file,
                                const std::string& download_page, const std::string& data_folder,
                                int mode, std::uint8_t& newer) const {
    if (mode != kCheckNow) {
        throw std::invalid_argument("unknown update check mode " + std::to_string(mode));
    }
    const auto running = parse_version(options_.running_version);
    if (!running) {
        throw std::invalid_argument("not a version: " + options_.running_version);
    }
    newer = 0;
    try {
        const std::string text =
            fetch_bytes(version_file_url, options_.fetch, options_.max_version_file_bytes);
        const auto offered = parse_version(text);
        if (!offered) {
            throw UpdateError(UpdateFailure::NoVersion,
                              version_file_url + " does not start with a version");
        }
        keep_local_copy(text, os::path_of(local_version_file), data_folder);
        newer = is_newer_version(*offered, *running) ? 1 : 0;
    } catch (UpdateError& error) {
        error.set_download_page(download_page);
        throw;
    }
}

void UpdateLibrary::DownloadFile(const std::string& url, const std::string& local_path) const {
    fetch_file(url, os::path_of(local_path), options_.fetch, options_.max_program_bytes);
}

}  // namespace loxera::services
