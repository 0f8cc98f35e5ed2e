#pragma once

#include "capture/platform_interfaces.h"

namespace loxera::capture::win32 {

// The screen through GDI: the primary screen's facts from the system metrics and the screen's
// device context, and copies of the screen by BitBlt of that context. A GDI copy never shows the
// mouse cursor. Sizes are in physical pixels (the program is aware of each monitor's DPI).
class GdiScreen : public capture::ScreenFacts, public capture::ScreenCopier {
public:
    capture::ScreenSize primary_screen_size() override;
    int monitor_count() override;
    int logical_pixels_per_inch() override;
    // The w x h pixels at (x, y), in the coordinates of the primary screen (other monitors lie
    // around it). Throws screen_area_not_copied for an empty area, an area that leaves the
    // desktop of all monitors, or when GDI refuses.
    Bitmap copy(int x, int y, int w, int h) override;
};

}  // namespace loxera::capture::win32
