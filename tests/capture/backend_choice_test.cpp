#include "capture/backend_choice.h"

#include <gtest/gtest.h>

#include <optional>

namespace loxera::capture {
namespace {

struct SessionCase {
    const char* what;
    SessionFacts session;
    bool compositor_offers_wlroots;
    CaptureBackend expected;
    bool compositor_asked;
};

TEST(BackendChoice, EachSessionGetsTheBackEndItCanCaptureWith) {
    const SessionCase cases[] = {
        {"no Wayland at all", {"", "", ""}, true, CaptureBackend::X11, false},
        {"a text console's X server", {"tty", "", ""}, false, CaptureBackend::X11, false},
        {"an X11 session with a nested compositor",
         {"x11", "wayland-0", "GNOME"},
         true,
         CaptureBackend::X11,
         false},
        {"GNOME on Wayland",
         {"wayland", "wayland-0", "GNOME"},
         false,
         CaptureBackend::Portal,
         false},
        {"GNOME among other desktops",
         {"wayland", "wayland-0", "ubuntu:GNOME"},
         false,
         CaptureBackend::Portal,
         false},
        {"KDE Plasma on Wayland",
         {"wayland", "wayland-0", "KDE"},
         false,
         CaptureBackend::Portal,
         false},
        {"sway", {"wayland", "wayland-1", "sway"}, true, CaptureBackend::Wlroots, true},
        {"a compositor without session variables",
         {"", "/run/user/1000/wayland-1", ""},
         true,
         CaptureBackend::Wlroots,
         true},
        {"a compositor lacking the wlroots protocols",
         {"wayland", "wayland-0", "Weston"},
         false,
         CaptureBackend::Portal,
         true},
        {"desktop names in another case",
         {"Wayland", "wayland-0", "kde"},
         true,
         CaptureBackend::Portal,
         false},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        const CaptureBackend chosen = choose_backend(c.session, [&] {
            asked = true;
            return c.compositor_offers_wlroots;
        });
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(asked, c.compositor_asked);
    }
}

TEST(BackendChoice, NamesReadBackAndUnknownNamesAreToldApart) {
    struct NameCase {
        const char* text;
        std::optional<CaptureBackend> backend;
        bool known;
    };
    const NameCase cases[] = {
        {"x11", CaptureBackend::X11, true},
        {"WLROOTS", CaptureBackend::Wlroots, true},
        {"Portal", CaptureBackend::Portal, true},
        {"Win32", CaptureBackend::Win32, true},
        {"auto", std::nullopt, true},
        {"", std::nullopt, true},
        {"wayland", std::nullopt, false},
        {"x11 ", std::nullopt, false},
        {"win", std::nullopt, false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        bool known = !c.known;
        EXPECT_EQ(backend_from_name(c.text, &known), c.backend);
        EXPECT_EQ(known, c.known);
    }
    for (const CaptureBackend backend : {CaptureBackend::X11, CaptureBackend::Wlroots,
                                         CaptureBackend::Portal, CaptureBackend::Win32}) {
        EXPECT_EQ(backend_from_name(backend_name(backend)), backend);
    }
}

}  // namespace
}  // namespace loxera::capture
