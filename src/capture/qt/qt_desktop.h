#pragma once

#include "capture/platform_interfaces.h"

namespace loxera::capture::qt {

// The primary screen through Qt. Needs a QGuiApplication; sizes are in device pixels.
class QtScreen : public capture::ScreenFacts, public capture::ScreenCopier {
public:
    capture::ScreenSize primary_screen_size() override;
    int monitor_count() override;
    int logical_pixels_per_inch() override;
    // QScreen::grabWindow of the whole desktop (XGetImage under X11): a plain pixel copy.
    Bitmap copy(int x, int y, int w, int h) override;
};

// The GUI thread's clock and message queue.
class QtPacing : public capture::Pacing {
public:
    void sleep_ms(int milliseconds) override;
    void process_events() override;
};

}  // namespace loxera::capture::qt
