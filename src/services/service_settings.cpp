#include "services/service_settings.h"

#include "base/ini_file.h"

namespace loxera::services {

namespace {

constexpr const char* kSection = "sluzby";

struct Key {
    const char* name;
    std::string ServiceSettings::*field;
};
constexpr Key kKeys[] = {
    {"update_url", &ServiceSettings::update_url},
    {"update_publisher", &ServiceSettings::update_publisher},
    {"update_ca_file", &ServiceSettings::update_ca_file},
    {"support_email", &ServiceSettings::support_email},
};

}  // namespace

ServiceSettings read_service_settings(const std::filesystem::path& settings_file) {
    const IniFile file(settings_file);
    ServiceSettings settings;
    for (const Key& key : kKeys) {
        settings.*key.field = file.read_string(kSection, key.name, "");
    }
    return settings;
}

}  // namespace loxera::services
