// What the wine capture test checks on the Windows side, as a small program of its own:
//
//   picture_check screen OFFSET_X OFFSET_Y
//       waits until the screen's top rows show the test picture with picture pixel
//       (OFFSET_X, OFFSET_Y) at the screen's top-left corner: the panning viewer is up and painted.
//   picture_check map FILE ORIGIN_X ORIGIN_Y WIDTH HEIGHT
//       the PNG must be WIDTH x HEIGHT and show the picture's region whose top-left corner is
//       (ORIGIN_X, ORIGIN_Y), every pixel of it.
//   picture_check stop-window AREA_X AREA_Y AREA_W AREA_H
//       waits for the STOP window of a run: shown, kept above every window (WS_EX_TOPMOST), clear
//       of the capture area, and on top of the screen where it stands.
//
// Exits with 0 when all holds, 1 otherwise, saying what was seen.
#include <windows.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/png.h"
#include "viewer_process.h"

namespace {

constexpr int kWaitMs = 60000;

int wait_for_picture(int offset_x, int offset_y) {
    constexpr int kProbeRows = 2;
    int wrong = -1;
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        wrong = loxera::test::top_rows_unlike_picture(offset_x, offset_y, kProbeRows);
        if (wrong == 0) {
            return 0;
        }
        QThread::msleep(100);
    }
    std::fprintf(stderr, "the screen's top rows never showed the picture: %d pixels differ\n",
                 wrong);
    return 1;
}

int check_map(const char* file, int origin_x, int origin_y, int width, int height) {
    const loxera::Bitmap map = loxera::read_png(file);
    if (map.width() != width || map.height() != height) {
        std::fprintf(stderr, "the map is %d x %d, not %d x %d\n", map.width(), map.height(), width,
                     height);
        return 1;
    }
    const int wrong = loxera::test::pixels_unlike_picture(map, origin_x, origin_y);
    std::printf("%d of %d pixels differ from the picture\n", wrong, width * height);
    return wrong == 0 ? 0 : 1;
}

// What is seen of the STOP window at one moment.
struct StopWindowSeen {
    bool shown = false;
    RECT place{};
    bool topmost = false;
    bool in_area = false;
    bool red_on_screen = false;
    bool as_it_should_be() const { return shown && topmost && !in_area && red_on_screen; }
};

StopWindowSeen look_at_stop_window(const RECT& area) {
    StopWindowSeen seen;
    HWND stop = FindWindowW(nullptr, L"STOP");
    if (stop == nullptr || !IsWindowVisible(stop)) {
        return seen;
    }
    seen.shown = true;
    GetWindowRect(stop, &seen.place);
    seen.topmost = (GetWindowLongPtrW(stop, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    RECT overlap{};
    seen.in_area = IntersectRect(&overlap, &seen.place, &area) != 0;
    // Just inside its top-left corner the window is plain red, where nothing covers it.
    HDC screen = GetDC(nullptr);
    seen.red_on_screen =
        GetPixel(screen, seen.place.left + 2, seen.place.top + 2) == RGB(255, 0, 0);
    ReleaseDC(nullptr, screen);
    return seen;
}

// Waits until the STOP window is shown as it should be, which may take a moment after it first
// appears (its first paint); says what was seen last when it never is.
int check_stop_window(const RECT& area) {
    StopWindowSeen seen;
    StopWindowSeen last_shown;
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        seen = look_at_stop_window(area);
        if (seen.shown) {
            last_shown = seen;
        }
        if (seen.as_it_should_be()) {
            break;
        }
        QThread::msleep(50);
    }
    if (!last_shown.shown) {
        std::printf("no STOP window was shown\n");
        return 1;
    }
    std::printf("STOP at %ld,%ld-%ld,%ld: topmost %d, in the area %d, red on the screen %d\n",
                last_shown.place.left, last_shown.place.top, last_shown.place.right,
                last_shown.place.bottom, last_shown.topmost, last_shown.in_area,
                last_shown.red_on_screen);
    return last_shown.as_it_should_be() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto number = [&](int i) { return std::atoi(argv[i]); };
    try {
        if (argc == 4 && std::strcmp(argv[1], "screen") == 0) {
            return wait_for_picture(number(2), number(3));
        }
        if (argc == 7 && std::strcmp(argv[1], "map") == 0) {
            return check_map(argv[2], number(3), number(4), number(5), number(6));
        }
        if (argc == 6 && std::strcmp(argv[1], "stop-window") == 0) {
            return check_stop_window(
                RECT{number(2), number(3), number(2) + number(4), number(3) + number(5)});
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "picture_check: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: picture_check screen OFFSET_X OFFSET_Y | map FILE X Y W H | stop-window "
                 "X Y W H\n");
    return 2;
}
