#include "capture/backend_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace loxera::capture {

namespace {

constexpr std::array<std::pair<CaptureBackend, std::string_view>, 4> kNames = {{
    {CaptureBackend::X11, "x11"},
    {CaptureBackend::Wlroots, "wlroots"},
    {CaptureBackend::Portal, "portal"},
    {CaptureBackend::Win32, "win32"},
}};

bool same_letters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether one of the ':'-separated desktops names `desktop` (any case).
bool lists_desktop(std::string_view desktops, std::string_view desktop) {
    while (!desktops.empty()) {
        const std::size_t end = std::min(desktops.find(':'), desktops.size());
        if (same_letters(desktops.substr(0, end), desktop)) {
            return true;
        }
        desktops.remove_prefix(std::min(end + 1, desktops.size()));
    }
    return false;
}

}  // namespace

std::string_view backend_name(CaptureBackend backend) {
    for (const auto& [value, name] : kNames) {
        if (value == backend) {
            return name;
        }
    }
    return {};
}

std::optional<CaptureBackend> backend_from_name(std::string_view name, bool* known) {
    if (known != nullptr) {
        *known = name.empty() || same_letters(name, "auto");
    }
    for (const auto& [value, text] : kNames) {
        if (same_letters(name, text)) {
            if (known != nullptr) {
                *known = true;
            }
            return value;
        }
    }
    return std::nullopt;
}

CaptureBackend choose_backend(const SessionFacts& session,
                              const std::function<bool()>& offers_wlroots_capture) {
    if (session.wayland_display.empty() || same_letters(session.session_type, "x11")) {
        return CaptureBackend::X11;
    }
    if (lists_desktop(session.current_desktop, "GNOME") ||
        lists_desktop(session.current_desktop, "KDE")) {
        return CaptureBackend::Portal;
    }
    return offers_wlroots_capture() ? CaptureBackend::Wlroots : CaptureBackend::Portal;
}

bool windows_know_their_place(CaptureBackend backend) {
    return backend == CaptureBackend::X11 || backend == CaptureBackend::Win32;
}

}  // namespace loxera::capture
