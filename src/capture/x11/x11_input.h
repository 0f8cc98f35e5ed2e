#pragma once

#include <memory>
#include <vector>

#include "capture/platform_interfaces.h"

struct _XDisplay;

namespace loxera::capture::x11 {

// A connection of our own to the X server named by $DISPLAY, for synthetic input (XTest) and the
// cursor (XFixes). Independent of the toolkit's connection; closed when the object goes.
class X11Connection {
public:
    // Throws std::runtime_error when there is no X server, or it lacks XTest or XFixes.
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    _XDisplay* display() const { return display_; }

private:
    _XDisplay* display_;
};

// mouse_event over XTest. Absolute coordinates arrive normalised to 0..65535 over the primary
// screen, the one `primary` reports and the engine normalised against, and are turned back into
// pixels with pixel = round(v x primary size / 65535); for every screen narrower than 65535 pixels
// this gives back exactly the pixel the engine normalised. The X screen itself spans every monitor,
// so its size is not the scale. `primary` must outlive this object.
class XTestMouse : public capture::MouseInput {
public:
    XTestMouse(X11Connection& connection, capture::ScreenFacts& primary)
        : connection_(connection), primary_(primary) {}
    void mouse_event(unsigned flags, long normalised_x, long normalised_y) override;

private:
    X11Connection& connection_;
    capture::ScreenFacts& primary_;
};

// Hides the cursor over the whole screen through XFixes, for as long as this client asks.
class XFixesCursor : public capture::CursorControl {
public:
    explicit XFixesCursor(X11Connection& connection) : connection_(connection) {}
    void hide_cursor() override;
    void show_cursor() override;

private:
    X11Connection& connection_;
};

// Esc for this client wherever the focus is, while the object lives: the key that stops a run
// also when the map's window has the focus. Where another client holds Esc already, nothing is
// grabbed and the STOP window's click stays the way to stop.
class EscapeKeyGrab : public capture::EscapeKeyWatch {
public:
    explicit EscapeKeyGrab(X11Connection& connection);
    ~EscapeKeyGrab() override;
    EscapeKeyGrab(const EscapeKeyGrab&) = delete;
    EscapeKeyGrab& operator=(const EscapeKeyGrab&) = delete;

    bool pressed() override;

private:
    X11Connection& connection_;
    unsigned keycode_;
    std::vector<unsigned> grabbed_modifiers_;
};

}  // namespace loxera::capture::x11
