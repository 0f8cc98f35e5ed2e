#pragma once

#include "capture/platform_interfaces.h"
#include "capture/portal/remote_desktop_session.h"
#include "capture/portal/screen_cast_stream.h"
#include "capture/qt/qt_desktop.h"

namespace loxera::capture::portal {

// The shared monitor as the screen: its size is the stream's, its pixels the stream's latest frame
// (the portal leaves the cursor out of it).
class PortalScreen : public capture::ScreenFacts, public capture::ScreenCopier {
public:
    PortalScreen(const RemoteDesktopSession& session, ScreenCastStream& stream)
        : session_(session), stream_(stream) {}
    capture::ScreenSize primary_screen_size() override;
    int monitor_count() override { return 1; }  // the one monitor shared
    int logical_pixels_per_inch() override;
    Bitmap copy(int x, int y, int w, int h) override { return stream_.copy(x, y, w, h); }

private:
    const RemoteDesktopSession& session_;
    ScreenCastStream& stream_;
};

// mouse_event through the portal: absolute positions in the shared monitor's pixels
// (pixel_from_normalised), the left button; each event returns once the portal has handled it.
class PortalPointer : public capture::MouseInput {
public:
    explicit PortalPointer(RemoteDesktopSession& session) : session_(session) {}
    void mouse_event(unsigned flags, long normalised_x, long normalised_y) override;

private:
    RemoteDesktopSession& session_;
};

// Everything a capture through the desktop portal needs, built together: the session asks the
// user's consent, so building this is the moment the portal's dialog appears. Needs a
// QCoreApplication. Throws UserError when there is no portal, the user declines, or the portal
// fails.
struct PortalDevices {
    RemoteDesktopSession session;
    ScreenCastStream stream{session.open_pipewire_remote(), session.monitor().node};
    PortalScreen screen{session, stream};
    PortalPointer mouse{session};
    capture::CursorLeftOutOfCopies cursor;
    qt::QtPacing pacing;
};

}  // namespace loxera::capture::portal
