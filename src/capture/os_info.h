#pragma once

#include <string>

namespace loxera::capture {

// The Windows version as the system reports it once at program start.
struct OsVersion {
    enum class Platform { Windows9x, WindowsNt, Other };
    Platform platform = Platform::Other;
    int major = 0;
    int minor = 0;
    // On the 9x family only the low 16 bits are meaningful; OsBuildNumber keeps only those.
    unsigned build = 0;
    std::string service_pack;  // the CSD version text, possibly empty
    // Whether HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Hotfix\Q246009 exists: it marks
    // NT 4.0 Service Pack 6a.
    bool has_q246009_hotfix = false;
};

// The product name, service-pack text and build number of the first line of the capture log.
class TOSInfo {
public:
    explicit TOSInfo(OsVersion version) : version_(std::move(version)) {}

    // 1 Windows 95 ... 9 Windows 7; 0 for every version not in the table.
    int OsProductCode() const;
    // "nevim" for code 0.
    std::string OsProductName() const;
    std::string OsServicePackText() const;
    unsigned OsBuildNumber() const;

private:
    OsVersion version_;
};

// Line 1 of the capture log: product + " " + service pack + ", Build " + build.
std::string os_description_line(const std::string& product, const std::string& service_pack,
                                const std::string& build);
std::string os_description_line(const TOSInfo& info);

}  // namespace loxera::capture
