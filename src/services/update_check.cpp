#include "services/update_check.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "base/message_ids.h"
#include "base/os.h"
#include "services/code_signature.h"
#include "services/program_start.h"
#include "services/update_error.h"
#include "services/update_library.h"

namespace loxera::services {

namespace {

constexpr std::uint64_t kMaxSignatureBytes = 1 << 20;
constexpr const char* kLineBreak = "\r\n";

// The message saying why, for each UpdateFailure in the order of its declaration.
constexpr int kReasonIds[] = {
    msg::kUpdateInsecureAddress,  msg::kUpdateTransferFailed,    msg::kUpdateNoVersion,
    msg::kUpdateSignatureMissing, msg::kUpdateSignatureMismatch, msg::kUpdateOtherSigner,
    msg::kUpdateUntrusted,        msg::kUpdateFileNotSaved,      msg::kUpdateStartFailed,
};
static_assert(std::size(kReasonIds) == static_cast<std::size_t>(UpdateFailure::Start) + 1);

int reason_message(UpdateFailure kind) {
    return kReasonIds[static_cast<std::size_t>(kind)];
}

// What happened, why in the user's words, and the library's own words for the curious.
std::string failure_text(int headline, const UpdateError& error,
                         const MessageCatalogue& catalogue) {
    std::string text = catalogue.text(headline) + kLineBreak +
                       catalogue.text(reason_message(error.kind())) + kLineBreak + error.what();
    if (!error.download_page().empty()) {
        text += kLineBreak + catalogue.text(msg::kUpdateDownloadPage) + " " + error.download_page();
    }
    return text;
}

std::string without_trailing_slash(std::string address) {
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

std::string fetch_signature(const std::string& program_url, const FetchOptions& options) {
    try {
        return fetch_bytes(program_url + kSignatureSuffix, options, kMaxSignatureBytes);
    } catch (const UpdateError& error) {
        if (error.http_status() == 404 || error.http_status() == 410) {
            throw UpdateError(UpdateFailure::SignatureMissing, error.what());
        }
        throw;
    }
}

void make_executable(const std::filesystem::path& file) {
    using std::filesystem::perms;
    std::error_code error;
    std::filesystem::permissions(file, perms::owner_exec | perms::group_exec | perms::others_exec,
                                 std::filesystem::perm_options::add, error);
    if (error) {
        throw UpdateError(UpdateFailure::LocalFile, file.string() + ": " + error.message());
    }
}

// Steps 5 to 7: download, verify, start. Throws UpdateError; the caller deletes the file.
void download_and_start(const UpdateLibrary& library, const std::string& program_url,
                        const std::filesystem::path& target, const UpdateRequest& request,
                        const FetchOptions& options) {
    library.DownloadFile(program_url, target.string());
    verify_code_signature(target, fetch_signature(program_url, options),
                          request.settings.update_publisher, request.settings.update_ca_file);
    make_executable(target);
    try {
        start_program(target.string(), {});
    } catch (const std::system_error& error) {
        throw UpdateError(UpdateFailure::Start, error.what());
    }
}

}  // namespace

UpdateOutcome check_for_update(const UpdateRequest& request, UserInterface& ui,
                               const MessageCatalogue& catalogue) {
    const ServiceSettings& settings = request.settings;
    if (settings.update_url.empty() || settings.update_publisher.empty()) {
        ui.inform(catalogue.text(msg::kUpdateNotConfigured));
        return UpdateOutcome::NotConfigured;
    }
    const std::string base = without_trailing_slash(settings.update_url);
    UpdateLibraryOptions options;
    options.running_version = request.running_version;
    options.fetch.ca_file = settings.update_ca_file;
    options.fetch.progress = [&ui](long long done, long long total) { ui.progress(done, total); };
    const UpdateLibrary library(options);

    std::uint8_t newer = 0;
    try {
        library.ZjistiVerzi(base + kVersionFilePath, request.program_folder + kLocalVersionFileName,
                            base + kDownloadPagePath, request.data_folder, UpdateLibrary::kCheckNow,
                            newer);
    } catch (const UpdateError& error) {
        ui.inform(failure_text(msg::kUpdateCheckFailed, error, catalogue));
        return UpdateOutcome::Failed;
    }
    if (newer != 1) {
        return UpdateOutcome::NoNewerVersion;
    }
    if (!ui.ask(catalogue.text(msg::kUpdateAvailable), UserInterface::Question::Confirmation)) {
        return UpdateOutcome::Declined;
    }
    ui.inform(catalogue.text(msg::kUpdateDownloading));

    const std::filesystem::path target = os::path_of(request.data_folder + kProgramFileName);
    try {
        download_and_start(library, base + kProgramPath, target, request, options.fetch);
    } catch (const UpdateError& error) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        ui.inform(failure_text(msg::kUpdateNotStarted, error, catalogue));
        return UpdateOutcome::Failed;
    }
    return UpdateOutcome::Started;
}

}  // namespace loxera::services
