#include "capture/os_info.h"

#include <array>
#include <cctype>

namespace loxera::capture {

namespace {

using Platform = OsVersion::Platform;

struct Product {
    int code;
    Platform platform;
    int major;
    int minor;
    const char* name;
};

constexpr std::array<Product, 9> kProducts = {{
    {1, Platform::Windows9x, 4, 0, "Windows 95"},
    {2, Platform::Windows9x, 4, 10, "Windows 98"},
    {3, Platform::Windows9x, 4, 90, "Windows Me"},
    {4, Platform::WindowsNt, 4, 0, "Windows NT 4.0"},
    {5, Platform::WindowsNt, 5, 0, "Windows 2000"},
    {6, Platform::WindowsNt, 5, 1, "Windows XP"},
    {7, Platform::WindowsNt, 5, 2, "Windows Server 2003"},
    {8, Platform::WindowsNt, 6, 0, "Windows Vista"},
    // The misspelling is what the logs of earlier versions carry; support tools match it.
    {9, Platform::WindowsNt, 6, 1, "WIndows 7"},
}};

constexpr const char* kUnknownProduct = "nevim";

const Product* find_product(const OsVersion& version) {
    for (const Product& product : kProducts) {
        if (product.platform == version.platform && product.major == version.major &&
            product.minor == version.minor) {
            return &product;
        }
    }
    return nullptr;
}

char upper_first(const std::string& text) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
}

bool equals_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int TOSInfo::OsProductCode() const {
    const Product* product = find_product(version_);
    return product ? product->code : 0;
}

std::string TOSInfo::OsProductName() const {
    const Product* product = find_product(version_);
    return product ? product->name : kUnknownProduct;
}

std::string TOSInfo::OsServicePackText() const {
    const std::string& text = version_.service_pack;
    switch (version_.platform) {
        case Platform::Windows9x:
            if (text.empty()) {
                return "";
            }
            if (OsProductCode() == 1) {
                return upper_first(text) == 'B' || upper_first(text) == 'C' ? "OSR2" : "";
            }
            if (OsProductCode() == 2) {
                return upper_first(text) == 'A' ? "SE" : "";
            }
            return "";
        case Platform::WindowsNt:
            if (OsProductCode() == 4 && equals_ignoring_case(text, "Service Pack 6") &&
                version_.has_q246009_hotfix) {
                return "Service Pack 6a";
            }
            return text;
        case Platform::Other:
            break;
    }
    return "";
}

unsigned TOSInfo::OsBuildNumber() const {
    return version_.platform == Platform::Windows9x ? version_.build & 0xFFFFu : version_.build;
}

std::string os_description_line(const std::string& product, const std::string& service_pack,
                                const std::string& build) {
    return product + " " + service_pack + ", Build " + build;
}

std::string os_description_line(const TOSInfo& info) {
    return os_description_line(info.OsProductName(), info.OsServicePackText(),
                               std::to_string(info.OsBuildNumber()));
}

}  // namespace loxera::capture
