#pragma once

#include <string>

#include "base/message_catalogue.h"
#include "base/user_interface.h"
#include "services/service_settings.h"
#include "services/version_number.h"

namespace loxera::services {

// Where the update server keeps its files, after its base address.
inline constexpr const char* kVersionFilePath = "/download/mapy.txt";
inline constexpr const char* kDownloadPagePath = "/stazeni.php";
#ifdef _WIN32
inline constexpr const char* kProgramPath = "/download/Loxera.exe";
inline constexpr const char* kProgramFileName = "Loxera.exe";
#else
inline constexpr const char* kProgramPath = "/download/Loxera";
inline constexpr const char* kProgramFileName = "Loxera";
#endif
inline constexpr const char* kSignatureSuffix = ".p7s";
inline constexpr const char* kLocalVersionFileName = "mapy.txt";

struct UpdateRequest {
    ServiceSettings settings;
    std::string program_folder;  // both folders end with the separator
    std::string data_folder;
    std::string running_version = program_version();
};

enum class UpdateOutcome { NotConfigured, NoNewerVersion, Declined, Failed, Started };

// The update button without its window: asks the update server for a newer version, asks the
// user (msg::kUpdateAvailable), tells what follows (msg::kUpdateDownloading), downloads the new
// program into the data folder, checks its signature against the configured publisher and only then
// makes it executable and starts it. Every failure is told in one message; a downloaded file that
// is not started is deleted. On Started the caller closes the main window.
UpdateOutcome check_for_update(const UpdateRequest& request, UserInterface& ui,
                               const MessageCatalogue& catalogue);

}  // namespace loxera::services
