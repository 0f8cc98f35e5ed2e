#include "capture/devices/capture_devices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera::capture {
namespace {

constexpr CaptureBackend kEveryBackEnd[] = {CaptureBackend::X11, CaptureBackend::Wlroots,
                                            CaptureBackend::Portal, CaptureBackend::Win32};

bool of_this_system(CaptureBackend backend) {
    const auto here = capture_backends_of_this_system();
    return std::find(here.begin(), here.end(), backend) != here.end();
}

// The setting's name is kept as typed in the message, beside the key and the file.
void expect_unknown_backend(const std::string& setting) {
    SCOPED_TRACE(setting);
    try {
        capture_backend_for_run(std::nullopt, setting, "C:/data/nastaveni.ini");
        ADD_FAILURE() << "the setting was taken";
    } catch (const UserError& error) {
        EXPECT_EQ(error.id(), msg::kUnknownBackend);
        EXPECT_EQ(error.values(),
                  (std::vector<std::string>{"rozhrani_snimani", "C:/data/nastaveni.ini", setting}));
    }
}

TEST(CaptureBackendForRun, TheSettingNamesOneOfThisSystemsBackEndsOrIsRefused) {
    ASSERT_FALSE(capture_backends_of_this_system().empty());
    for (const CaptureBackend backend : kEveryBackEnd) {
        std::string name(backend_name(backend));
        SCOPED_TRACE(name);
        if (of_this_system(backend)) {
            EXPECT_EQ(capture_backend_for_run(std::nullopt, name, "nastaveni.ini"), backend);
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
            EXPECT_EQ(capture_backend_for_run(std::nullopt, name, "nastaveni.ini"), backend);
        } else {
            // Settings carried over from the other system.
            expect_unknown_backend(name);
        }
    }
    expect_unknown_backend("wayland");
    expect_unknown_backend("gdi");
}

TEST(CaptureBackendForRun, TheCommandLineComesFirstAndAutoLeavesItToTheSession) {
    const CaptureBackend forced = capture_backends_of_this_system().back();
    EXPECT_EQ(capture_backend_for_run(forced, "no such back end", "nastaveni.ini"), forced);
    const CaptureBackend session = session_capture_backend();
    EXPECT_TRUE(of_this_system(session));
    for (const char* setting : {"", "auto", "AUTO"}) {
        SCOPED_TRACE(setting);
        EXPECT_EQ(capture_backend_for_run(std::nullopt, setting, "nastaveni.ini"), session);
    }
}

// A back end of the other system is never opened half-way: the devices refuse it at once.
TEST(CaptureBackendDevices, RefuseABackEndOfTheOtherSystem) {
    for (const CaptureBackend backend : kEveryBackEnd) {
        if (!of_this_system(backend)) {
            SCOPED_TRACE(backend_name(backend));
            EXPECT_THROW(CaptureBackendDevices{backend}, std::invalid_argument);
        }
    }
}

}  // namespace
}  // namespace loxera::capture
