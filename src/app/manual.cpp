#include "app/manual.h"
#include "base/os.h"

#include <filesystem>
#include <system_error>

namespace loxera {

namespace {
constexpr const char* kCzechManual = "navod.pdf";
}

std::string manual_file_name(const std::string& language_code) {
    if (language_code == "EN" || language_code == "FR") {
        return "navod_" + language_code + ".pdf";
    }
    return kCzechManual;
}

std::string find_manual(const std::string& program_folder, const std::string& language_code) {
    for (const std::string& name : {manual_file_name(language_code), std::string(kCzechManual)}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(os::path_of(program_folder + name), error)) {
            return program_folder + name;
        }
    }
    return {};
}

}  // namespace loxera
