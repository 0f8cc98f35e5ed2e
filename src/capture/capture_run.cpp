#include "capture/capture_run.h"

#include <filesystem>
#include <system_error>

#include "capture/capture_log.h"
#include "capture/map_drag.h"

namespace loxera::capture {

namespace fs = std::filesystem;

namespace {

constexpr int kMessageStarting = 2;
constexpr int kMessageStopped = 3;
constexpr int kMessageStopRequested = 8;
constexpr int kMessageRepeatedTiles = 160;
// The file names a repeat warning lists before it cuts the list short.
constexpr std::size_t kRepeatsListed = 10;

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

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

bool is_hidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace

std::string repeated_tiles_warning(std::string pattern, const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kRepeatsListed; ++i) {
        list += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > kRepeatsListed) {
        list += ", …";
    }
    replace_all(pattern, "%1", std::to_string(names.size()));
    replace_all(pattern, "%2", list);
    return pattern;
}

CaptureEngine::CaptureEngine(CaptureDevices devices, CaptureJob job, CaptureState& state)
    : devices_(devices), job_(std::move(job)), state_(state) {}

void CaptureEngine::Button5Click() {
    state_.stop_requested = true;
    devices_.ui.inform(job_.message(kMessageStopRequested));
}

CaptureOutcome CaptureEngine::Button1Click(const CaptureFields& fields) {
    if (state_.run_active) {
        return CaptureOutcome::Busy;
    }
    ActiveRun active(state_, devices_.main_window);
    clear_images_folder();
    devices_.stop_window.hide();
    devices_.main_window.set_open_output_enabled(false);
    state_.stop_requested = false;
    previous_tile_ = Bitmap();
    previous_name_.clear();
    repeated_.clear();

    CaptureParameters p;
    try {
        p = check_capture_fields(fields, devices_.screen.primary_screen_size());
    } catch (const CaptureInputError& error) {
        devices_.ui.inform(error.what());
        return CaptureOutcome::Rejected;
    }
    devices_.stop_window.stop_timer();
    state_.remaining_ms = static_cast<double>(p.estimate_s) * 1000;
    devices_.ui.inform(job_.message(kMessageStarting));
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
    fs::create_directories(job_.images_folder, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(job_.images_folder, error)) {
        if (!entry.is_regular_file(error) || is_hidden(entry.path())) {
            continue;
        }
        if (!fs::remove(entry.path(), error)) {
            devices_.ui.inform("Chyba smazání " + job_.images_folder +
                               entry.path().filename().string());
        }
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
    facts.x_text = fields.x_text;
    facts.y_text = fields.y_text;
    facts.height_text = fields.height_text;
    facts.width_text = fields.width_text;
    facts.screen_width = size.width;
    facts.screen_height = size.height;
    facts.pixels_per_inch = devices_.screen.logical_pixels_per_inch();
    facts.monitor_count = devices_.screen.monitor_count();
    write_capture_log(job_.images_folder, facts);
}

void CaptureEngine::capture_tile(const CaptureParameters& p, int column, int visit) {
    Bitmap tile;
    devices_.cursor.hide_cursor();
    try {
        tile = devices_.copier.copy(p.area.x, p.area.y, p.area.width, p.area.height);
    } catch (...) {
        devices_.cursor.show_cursor();
        throw;
    }
    devices_.cursor.show_cursor();
    const std::string name = tile_file_name(column, tile_row(column, visit, p.rows));
    job_.save_tile(job_.images_folder + name, tile);
    note_if_repeated(std::move(tile), name);
}

void CaptureEngine::note_if_repeated(Bitmap tile, const std::string& name) {
    if (!previous_name_.empty() && identical_pixels(tile, previous_tile_)) {
        repeated_.push_back(name);
        append_capture_log_line(job_.images_folder, repeated_tile_log_line(name, previous_name_));
    }
    previous_tile_ = std::move(tile);
    previous_name_ = name;
}

void CaptureEngine::warn_about_repeats() {
    if (!repeated_.empty()) {
        devices_.ui.inform(repeated_tiles_warning(job_.message(kMessageRepeatedTiles), repeated_));
    }
}

void CaptureEngine::move_map(const CaptureParameters& p, int column, int visit) {
    Drag drag;
    if (visit < p.rows) {
        drag = next_row_drag(p.direction, column, p.area);
    } else if (column < p.cols) {
        drag = next_column_drag(p.direction, p.area);
    } else {
        return;  // the last tile of the run
    }
    DragDevices drag_devices{devices_.mouse, devices_.screen, devices_.pacing, devices_.stop_window,
                             state_};
    DragMap(drag_devices, drag.x1, drag.y1, drag.x2, drag.y2);
    Pauza(devices_.pacing, p.interval_s);
}

CaptureOutcome CaptureEngine::stopped() {
    // The STOP window's click has already hidden it and shown the main window.
    devices_.ui.inform(job_.message(kMessageStopped));
    warn_about_repeats();
    return CaptureOutcome::Stopped;
}

void CaptureEngine::finish(const CaptureParameters& p) {
    devices_.stop_window.stop_timer();
    devices_.stop_window.hide();
    warn_about_repeats();
    job_.merge(p.rows, p.cols, p.direction);
    devices_.main_window.set_open_output_enabled(true);
    devices_.main_window.show_main_window();
    devices_.main_window.flash_taskbar();
}

}  // namespace loxera::capture
