#include "app/settings.h"
#include "base/os.h"

namespace loxera {

namespace {
constexpr const char* kSection = "nastaveni";
constexpr const char* kLanguage = "jazyk";
constexpr const char* kOutputFolder = "vystupni_adresar";
constexpr const char* kAlignBand = "pas_prekryvu";
constexpr const char* kWindowSection = "okno";
}  // namespace

UserSettings::UserSettings(const std::string& data_folder) : file_(os::path_of(data_folder + kFileName)) {}

int UserSettings::language_index() const {
    return file_.read_int(kSection, kLanguage, 0);
}

void UserSettings::set_language_index(int index) {
    file_.write_int(kSection, kLanguage, index);
}

std::string UserSettings::output_folder(const std::string& data_folder) const {
    // The store reads an empty value as missing, so an empty entry gives the data folder.
    return file_.read_string(kSection, kOutputFolder, data_folder);
}

void UserSettings::set_output_folder(const std::string& folder) {
    file_.write_string(kSection, kOutputFolder, folder);
}

int UserSettings::align_band() const {
    return file_.read_int(kSection, kAlignBand, kDefaultAlignBand);
}

void UserSettings::set_align_band(int pixels) {
    file_.write_int(kSection, kAlignBand, pixels);
}

std::string UserSettings::capture_backend() const {
    return file_.read_string(kSection, kCaptureBackendKey, "");
}

std::string UserSettings::window_field(const std::string& key) const {
    return file_.read_string(kWindowSection, key, "");
}

void UserSettings::set_window_field(const std::string& key, const std::string& text) {
    file_.write_string(kWindowSection, key, text);
}

}  // namespace loxera
