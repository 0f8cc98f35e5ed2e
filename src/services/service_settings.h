#pragma once

#include <filesystem>
#include <string>

namespace loxera::services {

// The services' settings: section `sluzby` of nastaveni.ini. None has a built-in value; a
// feature whose settings are empty says so and does nothing.
struct ServiceSettings {
    std::string update_url;        // the update server's base address, https://...
    std::string update_publisher;  // the common name the update's signer must have
    std::string update_ca_file;    // another PEM bundle of trusted authorities; empty: the system's
    std::string support_email;     // where the capture log is sent
};

ServiceSettings read_service_settings(const std::filesystem::path& settings_file);

}  // namespace loxera::services
