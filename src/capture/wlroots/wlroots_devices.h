#pragma once

#include "capture/platform_interfaces.h"
#include "capture/qt/qt_desktop.h"
#include "capture/wlroots/wayland_connection.h"

struct zwlr_virtual_pointer_v1;

namespace loxera::capture::wlroots {

// mouse_event through a virtual pointer bound to the primary output: absolute positions go to the
// compositor as pixels of that output (pixel_from_normalised), and every event waits until the
// compositor has handled it, as XTest's XSync does on X11.
class VirtualPointer : public capture::MouseInput {
public:
    explicit VirtualPointer(WaylandConnection& connection);
    ~VirtualPointer() override;
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    void mouse_event(unsigned flags, long normalised_x, long normalised_y) override;
    // Moves the pointer to the pixel (x, y) of the primary output, no button pressed.
    void move_to(int x, int y);

private:
    WaylandConnection& connection_;
    zwlr_virtual_pointer_v1* pointer_;
};

// The primary screen (the compositor's first output) through the screen copy protocol. Sizes are
// the output's current mode in pixels; a copy takes the whole output and cuts the area out of it,
// so coordinates are pixels whatever the output's scale. A compositor that draws the cursor into
// the output itself (every one without a hardware cursor plane, the headless ones among them)
// leaves it in the copy whatever the protocol is asked, so the pointer is first moved where the
// STOP window stands, outside the area.
class WlrootsScreen : public capture::ScreenFacts, public capture::ScreenCopier {
public:
    WlrootsScreen(WaylandConnection& connection, VirtualPointer& pointer)
        : connection_(connection), pointer_(pointer) {}
    capture::ScreenSize primary_screen_size() override;
    int monitor_count() override;
    int logical_pixels_per_inch() override;
    Bitmap copy(int x, int y, int w, int h) override;

private:
    WaylandConnection& connection_;
    VirtualPointer& pointer_;
};

// Everything a capture on a wlroots compositor needs from the system, built together. Throws
// UserError when there is no compositor or it lacks a protocol.
struct WlrootsDevices {
    WaylandConnection wayland;
    VirtualPointer mouse{wayland};
    WlrootsScreen screen{wayland, mouse};
    // The copies are asked without the cursor, and the screen moves the pointer out of the area
    // before each copy for the compositors that draw it anyway.
    capture::CursorLeftOutOfCopies cursor;
    qt::QtPacing pacing;
};

}  // namespace loxera::capture::wlroots
