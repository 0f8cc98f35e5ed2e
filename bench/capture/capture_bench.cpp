// Overhead per tile of a capture run: a 3 x 4 capture of 1280 x 720 tiles with interval 0 and a
// 64 px band on the display of $DISPLAY, over the panning viewer. The drags' fixed pauses
// (kDragBlockedMs each) are taken off the total; what remains per tile is the screen copy, the
// registration on the band, the PNG save and the bookkeeping. Goal: at most 50 ms per tile.
//
// Usage: capture_bench PANNING_VIEWER [PICTURE]   (run it under tests/with-xvfb.sh)
// PICTURE is what the viewer pans: bench/capture/run.sh gives the bundled sample map, as tiles of a
// real map compress; without it the viewer's test picture, every pixel different, is the worst
// case for the PNG encoder.
#include <QApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/gui/stop_window.h"
#include "capture/capture_run.h"
#include "capture/map_drag.h"
#include "capture/x11/desktop_devices.h"
#include "tiles/tile_files.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct NoMainWindow : loxera::capture::MainWindowHost {
    void hide_main_window() override {}
    void show_main_window() override {}
    void flash_taskbar() override {}
    void set_open_output_enabled(bool) override {}
    void set_start_enabled(bool) override {}
};

struct Quiet : loxera::UserInterface {
    void inform(const std::string&) override {}
    // The run goes ahead; nothing else is asked of a bench.
    bool ask(const std::string&, Question kind) override { return kind == Question::Proceed; }
    void open(const std::string&) override {}
};

// Times each copy separately.
struct TimedCopier : loxera::capture::ScreenCopier {
    loxera::capture::ScreenCopier& real;
    double total_ms = 0;
    explicit TimedCopier(loxera::capture::ScreenCopier& r) : real(r) {}
    loxera::Bitmap copy(int x, int y, int w, int h) override {
        const auto start = Clock::now();
        loxera::Bitmap tile = real.copy(x, y, w, h);
        total_ms += ms_since(start);
        return tile;
    }
};

// Times the drags' sleeps as they are slept, which is a little longer than asked.
struct TimedPacing : loxera::capture::Pacing {
    loxera::capture::Pacing& real;
    double slept_ms = 0;
    explicit TimedPacing(loxera::capture::Pacing& r) : real(r) {}
    void sleep_ms(int milliseconds) override {
        const auto start = Clock::now();
        real.sleep_ms(milliseconds);
        slept_ms += ms_since(start);
    }
    void process_events() override { real.process_events(); }
};

// Times the synthetic mouse events.
struct TimedMouse : loxera::capture::MouseInput {
    loxera::capture::MouseInput& real;
    double total_ms = 0;
    explicit TimedMouse(loxera::capture::MouseInput& r) : real(r) {}
    void mouse_event(unsigned flags, long x, long y) override {
        const auto start = Clock::now();
        real.mouse_event(flags, x, y);
        total_ms += ms_since(start);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: capture_bench PANNING_VIEWER [PICTURE]\n");
        return 2;
    }
    QApplication application(argc, argv);
    QProcess viewer;
    QStringList viewer_arguments = {"0", "0"};
    if (argc == 3) {
        viewer_arguments << QString::fromLocal8Bit(argv[2]);
    }
    viewer.start(argv[1], viewer_arguments);
    if (!viewer.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the panning viewer did not come up\n");
        return 1;
    }
    constexpr int kRows = 3;
    constexpr int kCols = 4;
    const auto folder = std::filesystem::temp_directory_path() / "loxera-capture-bench";
    std::filesystem::create_directories(folder);

    loxera::capture::x11::DesktopDevices devices;
    loxera::capture::CaptureState state;
    NoMainWindow host;
    Quiet ui;
    loxera::TForm2 form(state, nullptr, '.');
    TimedCopier copier(devices.screen);
    TimedPacing pacing(devices.pacing);
    TimedMouse mouse(devices.mouse);
    double save_ms = 0;
    loxera::capture::CaptureJob job;
    job.images_folder = folder.string() + "/";
    job.os_line = "bench";
    job.message = [](int) { return std::string(); };
    job.save_tile = [&](const std::string& path, const loxera::Bitmap& tile) {
        const auto start = Clock::now();
        loxera::write_tile(path, tile);
        save_ms += ms_since(start);
    };
    job.merge = [](int, int, loxera::Direction) {};
    const loxera::Rounding rounding;  // no export has run
    loxera::capture::CaptureEngine engine(
        loxera::capture::CaptureDevices{devices.screen, copier, devices.cursor, mouse, pacing, form,
                                        host, ui},
        std::move(job), state, rounding);
    loxera::capture::CaptureFields fields{
        kRows, kCols, 0, 200, 150, 720, 1280, loxera::Direction::DownRight, 64, {}};

    const auto start = Clock::now();
    const auto outcome = engine.start(fields);
    const double total_ms = ms_since(start);
    viewer.kill();
    viewer.waitForFinished();
    std::filesystem::remove_all(folder);
    if (outcome != loxera::capture::CaptureOutcome::Completed) {
        std::fprintf(stderr, "the capture did not complete\n");
        return 1;
    }
    const int tiles = kRows * kCols;
    const double pauses_ms = (tiles - 1) * loxera::capture::kDragBlockedMs;
    std::printf("tiles                 %d of 1280 x 720, interval 0, band 64 px\n", tiles);
    std::printf("total                 %.0f ms\n", total_ms);
    std::printf("fixed drag pauses     %.0f ms\n", pauses_ms);
    std::printf("overhead per tile     %.1f ms  (goal <= 50 ms)\n", (total_ms - pauses_ms) / tiles);
    std::printf("  screen copy         %.1f ms per tile\n", copier.total_ms / tiles);
    std::printf("  PNG save            %.1f ms per tile\n", save_ms / tiles);
    std::printf("  mouse events        %.1f ms per tile\n", mouse.total_ms / tiles);
    std::printf("  pauses overslept    %.1f ms per tile\n", (pacing.slept_ms - pauses_ms) / tiles);
    if (!engine.unaligned_tiles().empty()) {
        std::printf("  %zu tile(s) could not be aligned\n", engine.unaligned_tiles().size());
    }
    return 0;
}
