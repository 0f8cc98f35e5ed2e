#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/user_error.h"
#include "image/bitmap.h"

namespace loxera::capture {

// What the capture engine needs from the operating system and from the windows, as small
// interfaces so that the windows, the command line and the tests drive the same engine. Every
// coordinate is in pixels of the primary screen, origin at its top-left corner.

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Facts about the displays, read anew at every call.
class ScreenFacts {
public:
    virtual ~ScreenFacts() = default;
    virtual ScreenSize primary_screen_size() = 0;
    virtual int monitor_count() = 0;
    virtual int logical_pixels_per_inch() = 0;
};

// A plain copy of screen pixels.
class ScreenCopier {
public:
    virtual ~ScreenCopier() = default;
    // The w x h pixels whose top-left corner is (x, y), as a 24-bit bitmap of that size. Throws
    // std::runtime_error when the screen cannot be read.
    virtual Bitmap copy(int x, int y, int w, int h) = 0;
};

// What a ScreenCopier throws when it cannot give the w x h pixels at (x, y):
// msg::kScreenCopyFailed.
inline UserError screen_area_not_copied(int x, int y, int w, int h) {
    const std::vector<std::string> values = {std::to_string(w), std::to_string(h),
                                             std::to_string(x), std::to_string(y)};
    return UserError(msg::kScreenCopyFailed,
                     "Cannot copy the screen area of " + values[0] + " x " + values[1] + " at " +
                         values[2] + ", " + values[3] + ".",
                     values);
}

// The mouse cursor, hidden around each copy so that it never ends up in a tile.
class CursorControl {
public:
    virtual ~CursorControl() = default;
    virtual void hide_cursor() = 0;
    virtual void show_cursor() = 0;
};

// For a back end whose copies never show the cursor: nothing to hide around them.
class CursorLeftOutOfCopies : public CursorControl {
public:
    void hide_cursor() override {}
    void show_cursor() override {}
};

// Flags of a synthetic mouse event; the values are those of the Windows mouse_event interface.
enum MouseFlag : unsigned {
    kMouseMove = 0x0001,
    kMouseLeftDown = 0x0002,
    kMouseLeftUp = 0x0004,
    kMouseAbsolute = 0x8000,
};

// Synthetic mouse input the way mouse_event takes it: with kMouseAbsolute the coordinates are
// normalised to 0..65535 over the primary screen. Without kMouseMove the pointer stays where it is
// and the coordinates are ignored.
class MouseInput {
public:
    virtual ~MouseInput() = default;
    virtual void mouse_event(unsigned flags, long normalised_x, long normalised_y) = 0;
};

// The pixel a normalised coordinate stands for on a screen of `extent` pixels, for back ends: with
// pixel = round(v x extent / 65535), every screen narrower than 65535 pixels gives back exactly the
// pixel the engine normalised. Nearest, never the program's rounding rule: after an export that
// rule is a ceiling, which would land one pixel past the point the engine meant.
inline int pixel_from_normalised(long normalised, int extent) {
    return static_cast<int>(std::lround(static_cast<double>(normalised) * extent / 65535.0));
}

// Esc pressed for this program wherever the focus is, watched for as long as the object lives: the
// key that stops a run of the window also while the map's window has the focus. A back end hands
// one out where its system lets a program watch a key it does not have the focus for.
class EscapeKeyWatch {
public:
    virtual ~EscapeKeyWatch() = default;
    // Whether Esc was pressed since the last call; never blocks.
    virtual bool pressed() = 0;
};

// Time and the window message queue of the one GUI thread.
class Pacing {
public:
    virtual ~Pacing() = default;
    // Blocks the thread; no window messages are handled meanwhile.
    virtual void sleep_ms(int milliseconds) = 0;
    // Handles every pending window message (timer ticks, clicks) once, then returns.
    virtual void process_events() = 0;
};

// The STOP window as the run drives it. Its countdown reads and lowers CaptureState's remaining
// time at every tick of its 100 ms timer.
class StopWindow {
public:
    virtual ~StopWindow() = default;
    virtual void show() = 0;  // visible and above every other window
    // Where the window's top-left corner stands when it is shown.
    virtual void place(int left, int top) = 0;
    virtual void hide() = 0;
    virtual void start_timer() = 0;
    virtual void stop_timer() = 0;
    virtual void set_progress(const std::string& text) = 0;
};

// The main window's part in a run.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    virtual void hide_main_window() = 0;
    virtual void show_main_window() = 0;
    // Flashes the taskbar entry once, to tell a user who looks elsewhere that the run ended.
    virtual void flash_taskbar() = 0;
    // "Otevřít výstup" (Button15).
    virtual void set_open_output_enabled(bool enabled) = 0;
    // "3. Začít snímat mapy" (Button1): disabled while a run is active.
    virtual void set_start_enabled(bool enabled) = 0;
};

}  // namespace loxera::capture
