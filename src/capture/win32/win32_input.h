#pragma once

#include "capture/platform_interfaces.h"

struct HWND__;

namespace loxera::capture::win32 {

// mouse_event over SendInput. Absolute coordinates arrive normalised to 0..65535 over the primary
// screen, the one `primary` reports and the engine normalised against; they are turned back into
// pixels (pixel_from_normalised) and sent as the coordinates that land on exactly those pixels
// (send_input_coordinate). Moves without kMouseAbsolute are not made; the engine makes none.
// `primary` must outlive this object.
class SendInputMouse : public capture::MouseInput {
public:
    explicit SendInputMouse(capture::ScreenFacts& primary) : primary_(primary) {}
    void mouse_event(unsigned flags, long normalised_x, long normalised_y) override;

private:
    capture::ScreenFacts& primary_;
};

// Esc for this program wherever the focus is, while the object lives: a system-wide hot key of a
// hidden window of our own. Whoever handles the thread's window messages (Qt's event loop, the
// run's pacing, pressed() itself) delivers a press to that window, so none is lost. Where another
// program holds Esc as its hot key already, nothing is watched and the STOP window's click stays
// the way to stop. Made and used on one thread, the one whose messages are handled.
class EscapeHotKey : public capture::EscapeKeyWatch {
public:
    EscapeHotKey();
    ~EscapeHotKey() override;
    EscapeHotKey(const EscapeHotKey&) = delete;
    EscapeHotKey& operator=(const EscapeHotKey&) = delete;

    bool pressed() override;
    // Whether Esc is this object's hot key (no other program held it).
    bool watching() const { return registered_; }

private:
    HWND__* window_ = nullptr;  // message-only; its procedure sets pressed_
    bool registered_ = false;
    bool pressed_ = false;
};

}  // namespace loxera::capture::win32
