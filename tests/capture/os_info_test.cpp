#include "capture/os_info.h"

#include <gtest/gtest.h>

namespace loxera::capture {
namespace {

struct OsCase {
    OsVersion::Platform platform;
    int major, minor;
    int code;
    const char* name;
};

TEST(TOSInfo, ProductTable) {
    using P = OsVersion::Platform;
    const OsCase cases[] = {
        {P::Windows9x, 4, 0, 1, "Windows 95"},
        {P::Windows9x, 4, 10, 2, "Windows 98"},
        {P::Windows9x, 4, 90, 3, "Windows Me"},
        {P::WindowsNt, 4, 0, 4, "Windows NT 4.0"},
        {P::WindowsNt, 5, 0, 5, "Windows 2000"},
        {P::WindowsNt, 5, 1, 6, "Windows XP"},
        {P::WindowsNt, 5, 2, 7, "Windows Server 2003"},
        {P::WindowsNt, 6, 0, 8, "Windows Vista"},
        {P::WindowsNt, 6, 1, 9, "WIndows 7"},
        {P::WindowsNt, 6, 2, 0, "nevim"},   // Windows 8 and later
        {P::WindowsNt, 10, 0, 0, "nevim"},  //
        {P::Windows9x, 5, 1, 0, "nevim"},   // an NT version on the wrong platform
        {P::WindowsNt, 4, 10, 0, "nevim"},  // a 9x version on the wrong platform
        {P::Other, 4, 0, 0, "nevim"},
    };
    for (const OsCase& c : cases) {
        OsVersion version;
        version.platform = c.platform;
        version.major = c.major;
        version.minor = c.minor;
        const TOSInfo info(version);
        EXPECT_EQ(info.OsProductCode(), c.code) << c.name;
        EXPECT_EQ(info.OsProductName(), c.name);
    }
}

struct ServicePackCase {
    OsVersion::Platform platform;
    int major, minor;
    const char* csd;
    bool hotfix;
    const char* expected;
};

TEST(TOSInfo, ServicePackRules) {
    using P = OsVersion::Platform;
    const ServicePackCase cases[] = {
        {P::Windows9x, 4, 0, "", false, ""},
        {P::Windows9x, 4, 0, "B", false, "OSR2"},
        {P::Windows9x, 4, 0, "c", false, "OSR2"},
        {P::Windows9x, 4, 0, " C", false, ""},  // only the very first character counts
        {P::Windows9x, 4, 0, "A", false, ""},
        {P::Windows9x, 4, 10, "a", false, "SE"},
        {P::Windows9x, 4, 10, "B", false, ""},
        {P::Windows9x, 4, 90, "A", false, ""},
        {P::WindowsNt, 4, 0, "Service Pack 6", true, "Service Pack 6a"},
        {P::WindowsNt, 4, 0, "SERVICE PACK 6", true, "Service Pack 6a"},
        {P::WindowsNt, 4, 0, "Service Pack 6", false, "Service Pack 6"},
        {P::WindowsNt, 4, 0, "Service Pack 5", true, "Service Pack 5"},
        {P::WindowsNt, 5, 0, "Service Pack 6", true, "Service Pack 6"},
        {P::WindowsNt, 5, 1, "Service Pack 3", false, "Service Pack 3"},
        {P::WindowsNt, 6, 1, "", false, ""},
        {P::Other, 4, 0, "B", false, ""},
    };
    for (const ServicePackCase& c : cases) {
        OsVersion version;
        version.platform = c.platform;
        version.major = c.major;
        version.minor = c.minor;
        version.service_pack = c.csd;
        version.has_q246009_hotfix = c.hotfix;
        EXPECT_EQ(TOSInfo(version).OsServicePackText(), c.expected)
            << "'" << c.csd << "' on " << c.major << "." << c.minor;
    }
}

TEST(TOSInfo, FirstLogLine) {
    OsVersion xp{OsVersion::Platform::WindowsNt, 5, 1, 2600, "Service Pack 3", false};
    EXPECT_EQ(os_description_line(TOSInfo(xp)), "Windows XP Service Pack 3, Build 2600");
    OsVersion seven{OsVersion::Platform::WindowsNt, 6, 1, 7600, "", false};
    EXPECT_EQ(os_description_line(TOSInfo(seven)), "WIndows 7 , Build 7600");
    // 9x builds keep only their low 16 bits.
    OsVersion me{OsVersion::Platform::Windows9x, 4, 90, 0x045A0BB8, "", false};
    EXPECT_EQ(TOSInfo(me).OsBuildNumber(), 3000u);
}

}  // namespace
}  // namespace loxera::capture
