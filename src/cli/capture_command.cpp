#include "cli/capture_command.h"

#include <CLI/CLI.hpp>

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/capture_request.h"
#include "app/gui/locale_format.h"
#include "app/gui/stop_window.h"
#include "app/settings.h"
#include "base/message_ids.h"
#include "capture/capture_run.h"
#include "capture/devices/capture_devices.h"
#include "cli/cli_context.h"
#include "merge/tile_merge.h"

namespace loxera {

namespace {

struct CaptureOptions {
    std::vector<std::string> area;  // X, Y, W, H as typed
    std::string rows = "5";
    std::string cols = "5";
    std::string interval = "2";
    Direction direction = Direction::UpLeft;
    std::optional<std::string> band;                 // --align-band; nastaveni.ini's when not given
    std::optional<capture::CaptureBackend> backend;  // --backend; the setting's or the session's
};

// Without a main window there is nothing to hide, show or enable.
struct NoMainWindow : capture::MainWindowHost {
    void hide_main_window() override {}
    void show_main_window() override {}
    void flash_taskbar() override {}
    void set_open_output_enabled(bool) override {}
    void set_start_enabled(bool) override {}
};

// A back end as the help of --backend describes it.
std::string what_backend_is(capture::CaptureBackend backend) {
    switch (backend) {
        case capture::CaptureBackend::X11:
            return "XTest";
        case capture::CaptureBackend::Wlroots:
            return "sway and other wlroots compositors";
        case capture::CaptureBackend::Portal:
            return "the desktop portal of GNOME and KDE";
        case capture::CaptureBackend::Win32:
            return "GDI and SendInput";
    }
    return {};
}

void run_capture(CliContext& context, const CaptureOptions& options) {
    const UserSettings settings(context.paths.data_folder);
    const capture::CaptureBackend backend =
        capture::capture_backend_for_run(options.backend, settings.capture_backend(),
                                         context.paths.data_folder + UserSettings::kFileName);
    // Without an X server Qt would end the process; this says why instead.
    capture::check_display_of(backend);
    static char name[] = "loxera";
    static char platform_option[] = "-platform";
    static char xcb[] = "xcb";
    static char* argv[] = {name, platform_option, xcb, nullptr};
    static int argc = capture::windows_through_xwayland() ? 3 : 1;
    QApplication application(argc, argv);

    const MessageCatalogue catalogue = context.catalogue();
    TerminalInterface terminal(false);
    capture::CaptureBackendDevices devices(backend);
    capture::CaptureState state;
    NoMainWindow main_window;
    const std::unique_ptr<capture::StopWindow> stop_window =
        make_stop_window(state, locale_decimal_separator());

    capture::CaptureJob job = capture_job(context.paths, backend, catalogue, context.language_code);
    job.merge = [&](int rows, int cols, Direction direction) {
        merge_run_tiles(rows, cols, direction, context.paths, terminal, catalogue, context.cancel);
    };
    capture::CaptureEngine engine(devices.for_run(*stop_window, main_window, terminal),
                                  std::move(job), state, context.rounding);

    // Ctrl-C and SIGTERM stop the run as a click on STOP does: the tiles taken so far stay.
    QTimer interrupt_poll;
    QObject::connect(&interrupt_poll, &QTimer::timeout, [&] {
        if (context.cancel->cancelled()) {
            interrupt_poll.stop();
            state.stop_requested = true;
        }
    });
    interrupt_poll.start(50);

    CaptureFieldTexts texts;
    texts.rows = options.rows;
    texts.cols = options.cols;
    texts.interval = options.interval;
    texts.x = options.area[0];
    texts.y = options.area[1];
    texts.width = options.area[2];
    texts.height = options.area[3];
    texts.band = options.band.value_or(std::to_string(settings.align_band()));
    texts.direction = options.direction;
    switch (engine.start(capture_fields(texts, option_of))) {
        case capture::CaptureOutcome::Completed:
            std::cout << context.paths.merged_map_path << '\n';
            return;
        case capture::CaptureOutcome::Stopped:
            throw UserError(msg::kCaptureStoppedTilesKept,
                            "The capture was stopped; the tiles taken so far are in " +
                                context.paths.images_folder + ".",
                            {context.paths.images_folder});
        case capture::CaptureOutcome::Rejected:
            throw ReportedFailure();  // the message names the field
        case capture::CaptureOutcome::Busy:
        case capture::CaptureOutcome::Cancelled:
            break;
    }
    throw std::logic_error("a capture was already running or did not start");
}

}  // namespace

void add_capture_command(CLI::App& app, const CancelToken& interrupt) {
    auto options = std::make_shared<CaptureOptions>();
    CLI::App* command = app.add_subcommand(
        "capture",
        "Capture a map shown on screen tile by tile, panning it with synthetic left-button drags, "
        "then merge the tiles. Needs a display; do not touch the mouse meanwhile. A click on the "
        "red STOP window, in a screen corner outside the area, stops the run.");
    command
        ->add_option("--area", options->area,
                     "The capture area in screen pixels: left X, top Y, width W, height H")
        ->required()
        ->delimiter(',')
        ->expected(4);
    command->add_option("--up", options->rows, "Number of tiles upwards (rows N)")->required();
    command->add_option("--left", options->cols, "Number of tiles to the left (columns M)")
        ->required();
    command->add_option("--interval", options->interval, "Seconds to wait around each drag")
        ->capture_default_str();
    add_direction_option(*command, options->direction,
                         "up-left (start at the bottom right, the default) or down-right (start "
                         "at the top left)");
    command->add_option("--align-band", options->band,
                        "Pixels that neighbouring tiles share: each drag moves the map by the "
                        "tile less this band, and the tiles are aligned on it, so that maps which "
                        "do not follow a drag to the pixel still merge without seams; 0 takes the "
                        "tiles edge to edge (default: the setting pas_prekryvu, 64)");
    // This system's back ends, each with what it is.
    std::map<std::string, capture::CaptureBackend> backends;
    std::string described;
    for (const capture::CaptureBackend backend : capture::capture_backends_of_this_system()) {
        const std::string name(capture::backend_name(backend));
        backends.emplace(name, backend);
        described += (described.empty() ? "" : ", ") + name + " (" + what_backend_is(backend) + ")";
    }
    command
        ->add_option("--backend", options->backend,
                     "How the screen is copied and the map dragged: " + described +
                         "; default: the setting rozhrani_snimani, else what the session offers")
        ->transform(CLI::CheckedTransformer(backends, CLI::ignore_case));
    run_in_context(*command, interrupt,
                   [options](CliContext& context) { run_capture(context, *options); });
}

}  // namespace loxera
