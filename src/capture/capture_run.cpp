#include "capture/capture_run.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/message_ids.h"
#include "base/ordinary_files.h"
#include "base/os.h"
#include "base/user_error.h"
#include "capture/capture_log.h"
#include "capture/map_drag.h"
#include "tiles/tile_files.h"

namespace loxera::capture {

namespace fs = std::filesystem;

namespace {

// The file names a repeat warning lists before it cuts the list short.
constexpr std::size_t kRepeatsListed = 10;
// Time for the map to paint the part of the screen the hidden STOP window uncovered.
constexpr int kUncoveredPaintMs = 300;
constexpr int kUncoveredPaintSliceMs = 100;

// Keeps the start button disabled and the run marked active for as long as a run lives.
class ActiveRun {
public:
    ActiveRun(CaptureState& state, MainWindowHost& host) : state_(state), host_(host) {
        state_.run_active = true;
        host_.set_start_enabled(false);
    }
    ~ActiveRun() {
        state_.run_active = false;
        host_.set_start_enabled(true);
    }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;

private:
    CaptureState& state_;
    MainWindowHost& host_;
};

// The unit step of a drag's axis, and the one at right angles to it.
struct DragAxes {
    int ux = 0;
    int uy = 0;
    int across_x() const { return -uy; }
    int across_y() const { return ux; }
};

DragAxes axes_of(const Drag& drag) {
    return {(drag.x2 > drag.x1) - (drag.x2 < drag.x1), (drag.y2 > drag.y1) - (drag.y2 < drag.y1)};
}

int median_or_zero(std::vector<int> values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Where the drag should move the view: the content follows the pointer, so the new tile lies the
// other way.
TileOffset offset_of_drag(const Drag& drag) {
    return {drag.x1 - drag.x2, drag.y1 - drag.y2};
}

}  // namespace

void DragErrorModel::learn(const Drag& drag, TileOffset expected, TileOffset measured) {
    const DragAxes axes = axes_of(drag);
    const int ex = measured.dx - expected.dx;
    const int ey = measured.dy - expected.dy;
    along_.push_back(ex * axes.ux + ey * axes.uy);
    across_.push_back(ex * axes.across_x() + ey * axes.across_y());
}

TileOffset DragErrorModel::likely(const Drag& drag, TileOffset expected) const {
    const DragAxes axes = axes_of(drag);
    const int along = median_or_zero(along_);
    const int across = median_or_zero(across_);
    return {expected.dx + along * axes.ux + across * axes.across_x(),
            expected.dy + along * axes.uy + across * axes.across_y()};
}

std::string tiles_warning(std::string pattern, const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kRepeatsListed; ++i) {
        list += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > kRepeatsListed) {
        list += ", …";
    }
    return fill_placeholders(pattern, {std::to_string(names.size()), list});
}

CaptureEngine::CaptureEngine(CaptureDevices devices, CaptureJob job, CaptureState& state,
                             const Rounding& rounding)
    : devices_(devices), job_(std::move(job)), state_(state), rounding_(rounding) {}

void CaptureEngine::request_stop(CaptureState& state, UserInterface& ui,
                                 const std::function<std::string(int)>& message) {
    if (!state.run_active) {
        ui.inform(message(msg::kNothingToStop));
        return;
    }
    state.stop_requested = true;
    ui.inform(message(msg::kStopRequested));
}

CaptureOutcome CaptureEngine::start(const CaptureFields& fields) {
    if (state_.run_active) {
        return CaptureOutcome::Busy;
    }
    ActiveRun active(state_, devices_.main_window);
    devices_.stop_window.hide();
    devices_.main_window.set_open_output_enabled(false);
    state_.stop_requested = false;
    previous_tile_ = Bitmap();
    previous_name_.clear();
    repeated_.clear();
    unaligned_.clear();
    last_drag_ = Drag();
    previous_position_ = MapPoint();
    drag_error_ = DragErrorModel();

    CaptureParameters p;
    try {
        p = check_capture_fields(fields, devices_.screen.primary_screen_size());
    } catch (const CaptureInputError& error) {
        const std::string text = job_.message(error.id());
        devices_.ui.inform(text.empty() ? error.what() : fill_placeholders(text, error.values()));
        return CaptureOutcome::Rejected;
    }
    positions_ = TilePositions{p.direction, p.band, {}};
    stop_place_ = stop_window_place(p.area, devices_.screen.primary_screen_size());
    devices_.stop_window.place(stop_place_.left, stop_place_.top);
    stop_window_shown_ = false;
    // Asked before anything is touched: a cancelled start leaves the previous tiles.
    const std::string starting =
        job_.message(msg::kCaptureStarting) + "\r\n" +
        fill_placeholders(job_.message(msg::kCaptureEstimate), {duration_text(p.estimate_s)});
    if (!devices_.ui.ask(starting, UserInterface::Question::Proceed)) {
        return CaptureOutcome::Cancelled;
    }
    clear_images_folder();
    devices_.stop_window.stop_timer();
    state_.remaining_ms = static_cast<double>(p.estimate_s) * 1000;
    devices_.main_window.hide_main_window();
    try {
        return run(p, fields);
    } catch (...) {
        // Without this the main window would stay hidden with no way back to it.
        devices_.stop_window.stop_timer();
        devices_.stop_window.hide();
        devices_.main_window.show_main_window();
        throw;
    }
}

void CaptureEngine::clear_images_folder() {
    std::error_code error;
    fs::create_directories(os::path_of(job_.images_folder), error);
    // Only what earlier runs wrote: the user's own files in the folder stay.
    for (const std::string& name :
         delete_files(job_.images_folder, run_file_names(job_.images_folder))) {
        devices_.ui.inform(
            fill_placeholders(job_.message(msg::kDeleteFailed), {job_.images_folder + name}));
    }
}

CaptureOutcome CaptureEngine::run(const CaptureParameters& p, const CaptureFields& fields) {
    write_log(p, fields);
    for (int column = 1; column <= p.cols; ++column) {
        if (state_.stop_requested) {
            return stopped();
        }
        for (int visit = 1; visit <= p.rows; ++visit) {
            devices_.stop_window.start_timer();
            devices_.stop_window.set_progress(progress_text(column, visit, p.rows, p.cols));
            devices_.ui.progress(progress_counter(column, visit, p.rows),
                                 static_cast<long long>(p.rows) * p.cols);
            devices_.pacing.process_events();
            if (state_.stop_requested) {
                return stopped();
            }
            Pauza(devices_.pacing, p.interval_s);
            capture_tile(p, column, visit);
            if (state_.stop_requested) {
                return stopped();
            }
            move_map(p, column, visit);
        }
    }
    finish(p);
    return CaptureOutcome::Completed;
}

void CaptureEngine::write_log(const CaptureParameters& p, const CaptureFields& fields) {
    const ScreenSize size = devices_.screen.primary_screen_size();
    CaptureLogFacts facts;
    facts.os_line = job_.os_line;
    facts.rows = p.rows;
    facts.cols = p.cols;
    facts.x_text = fields.x.typed();
    facts.y_text = fields.y.typed();
    facts.height_text = fields.height.typed();
    facts.width_text = fields.width.typed();
    facts.screen_width = size.width;
    facts.screen_height = size.height;
    facts.pixels_per_inch = devices_.screen.logical_pixels_per_inch();
    facts.monitor_count = devices_.screen.monitor_count();
    facts.backend = job_.backend;
    write_capture_log(job_.images_folder, facts, job_.message, job_.log_code_page);
}

void CaptureEngine::capture_tile(const CaptureParameters& p, int column, int visit) {
    const int row = tile_row(column, visit, p.rows);
    const std::string name = tile_file_name(column, row);
    Bitmap tile = copy_area(p);
    bool repeated = false;
    if (p.band > 0) {
        RegistrationResult found = align(p, tile);
        if (found.outcome == Registration::NotMoved) {
            // The map missed the drag: once more, then go on with what it shows.
            drag(p, last_drag_);
            tile = copy_area(p);
            found = align(p, tile);
        }
        repeated = found.outcome == Registration::NotMoved;
        place(found, column, row, name);
    }
    job_.save_tile(job_.images_folder + name, tile);
    if (p.band > 0) {
        write_tile_positions(job_.images_folder, positions_);
    }
    // Without a band the only sign of a map that did not move is a tile equal to the one before.
    if (p.band == 0) {
        repeated = !previous_name_.empty() && identical_pixels(tile, previous_tile_);
    }
    note_repeat(std::move(tile), name, repeated);
}

Bitmap CaptureEngine::copy_area(const CaptureParameters& p) {
    const bool uncover = stop_place_.in_area && stop_window_shown_;
    if (uncover) {
        devices_.stop_window.hide();
        for (int waited = 0; waited < kUncoveredPaintMs; waited += kUncoveredPaintSliceMs) {
            devices_.pacing.sleep_ms(kUncoveredPaintSliceMs);
            devices_.pacing.process_events();
        }
    }
    devices_.cursor.hide_cursor();
    Bitmap tile;
    try {
        tile = devices_.copier.copy(p.area.x, p.area.y, p.area.width, p.area.height);
    } catch (...) {
        devices_.cursor.show_cursor();
        throw;
    }
    devices_.cursor.show_cursor();
    // A run stopped meanwhile keeps it hidden.
    if (uncover && !state_.stop_requested) {
        devices_.stop_window.show();
    }
    return tile;
}

RegistrationResult CaptureEngine::align(const CaptureParameters& p, const Bitmap& tile) {
    if (previous_name_.empty()) {
        return {Registration::Matched, TileOffset()};  // the first tile is the origin
    }
    const TileOffset expected = offset_of_drag(last_drag_);
    RegistrationResult found =
        register_tile(previous_tile_, tile, drag_error_.likely(last_drag_, expected),
                      search_radius_for_band(p.band));
    if (found.outcome == Registration::Matched) {
        drag_error_.learn(last_drag_, expected, found.offset);
    } else if (found.outcome == Registration::NotMoved) {
        found.offset = TileOffset();  // the view is where it was
    }
    return found;
}

void CaptureEngine::place(const RegistrationResult& found, int column, int row,
                          const std::string& name) {
    MapPoint at;
    if (!previous_name_.empty()) {
        at = {previous_position_.x + found.offset.dx, previous_position_.y + found.offset.dy};
    }
    positions_.at[{column, row}] = at;
    previous_position_ = at;
    if (found.outcome == Registration::Ambiguous || found.outcome == Registration::Featureless) {
        unaligned_.push_back(name);
        const UnalignedBecause why = found.outcome == Registration::Featureless
                                         ? UnalignedBecause::Featureless
                                         : UnalignedBecause::Ambiguous;
        append_capture_log_line(job_.images_folder,
                                unaligned_tile_log_line(job_.message, name, previous_name_, why),
                                job_.log_code_page);
    }
}

void CaptureEngine::note_repeat(Bitmap tile, const std::string& name, bool repeated) {
    if (repeated) {
        repeated_.push_back(name);
        append_capture_log_line(job_.images_folder,
                                repeated_tile_log_line(job_.message, name, previous_name_),
                                job_.log_code_page);
    }
    previous_tile_ = std::move(tile);
    previous_name_ = name;
}

void CaptureEngine::warn_about_tiles() {
    if (!repeated_.empty()) {
        devices_.ui.inform(tiles_warning(job_.message(msg::kRepeatedTiles), repeated_));
    }
    if (!unaligned_.empty()) {
        devices_.ui.inform(tiles_warning(job_.message(msg::kUnalignedTiles), unaligned_));
    }
}

void CaptureEngine::move_map(const CaptureParameters& p, int column, int visit) {
    if (visit < p.rows) {
        last_drag_ = next_row_drag(p.direction, column, p.area, p.band);
    } else if (column < p.cols) {
        last_drag_ = next_column_drag(p.direction, p.area, p.band);
    } else {
        return;  // the last tile of the run
    }
    drag(p, last_drag_);
}

void CaptureEngine::drag(const CaptureParameters& p, const Drag& drag) {
    DragDevices drag_devices{devices_.mouse,       devices_.screen, devices_.pacing,
                             devices_.stop_window, state_,          rounding_};
    DragMap(drag_devices, drag.x1, drag.y1, drag.x2, drag.y2);
    stop_window_shown_ = true;
    Pauza(devices_.pacing, p.interval_s);
}

CaptureOutcome CaptureEngine::stopped() {
    // A click on STOP has hidden it and shown the main window already; a stop from elsewhere (an
    // interruption of the command line) has not.
    devices_.stop_window.stop_timer();
    devices_.stop_window.hide();
    devices_.ui.inform(job_.message(msg::kCaptureStopped));
    warn_about_tiles();
    return CaptureOutcome::Stopped;
}

void CaptureEngine::finish(const CaptureParameters& p) {
    devices_.stop_window.stop_timer();
    devices_.stop_window.hide();
    warn_about_tiles();
    job_.merge(p.rows, p.cols, p.direction);
    devices_.main_window.set_open_output_enabled(true);
    devices_.main_window.show_main_window();
    devices_.main_window.flash_taskbar();
}

}  // namespace loxera::capture
