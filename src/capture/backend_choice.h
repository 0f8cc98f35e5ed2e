#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace loxera::capture {

// The ways a capture reaches the screen and the mouse. X11: XTest and the X server's pixels (also
// a browser under Xwayland). Wlroots: the screen copy and virtual pointer protocols of sway and
// other wlroots compositors. Portal: the desktop portal's RemoteDesktop and ScreenCast sessions
// (GNOME, KDE), with the user's consent. Win32 (Windows): GDI copies of the screen and SendInput.
// The first three exist on Linux only, the last on Windows only (capture/devices tells which).
enum class CaptureBackend { X11, Wlroots, Portal, Win32 };

// The name the user types (--backend, the setting) and the capture log shows: "x11", "wlroots",
// "portal", "win32".
std::string_view backend_name(CaptureBackend backend);

// The back end a name stands for, case-insensitive; nothing for "auto", an empty text or an
// unknown name (`known` tells these apart when given).
std::optional<CaptureBackend> backend_from_name(std::string_view name, bool* known = nullptr);

// The session as its environment describes it.
struct SessionFacts {
    std::string session_type;     // XDG_SESSION_TYPE
    std::string wayland_display;  // WAYLAND_DISPLAY
    std::string current_desktop;  // XDG_CURRENT_DESKTOP, desktops separated by ':'
};

// The back end for a session: X11 without a Wayland compositor or in a session that says it is
// X11; the portal on GNOME and KDE, whose compositors offer nothing else to a client; wlroots where
// the compositor offers its capture protocols (asked only then, through the callable), the portal
// otherwise.
CaptureBackend choose_backend(const SessionFacts& session,
                              const std::function<bool()>& offers_wlroots_capture);

// Whether the program's windows can tell where they are on the screen with this back end, so that
// the capture area can be taken from the main window's frame: on X11 and Windows. A Wayland client
// cannot, and the user draws the area on a frame of the screen instead.
bool windows_know_their_place(CaptureBackend backend);

}  // namespace loxera::capture
