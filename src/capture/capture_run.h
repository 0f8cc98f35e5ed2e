#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/rounding.h"
#include "base/user_interface.h"
#include "capture/capture_input.h"
#include "capture/countdown.h"
#include "capture/platform_interfaces.h"
#include "capture/stop_place.h"
#include "capture/tile_registration.h"
#include "image/bitmap.h"
#include "tiles/tile_positions.h"

namespace loxera::capture {

// Everything a run talks to. The references must outlive the engine.
struct CaptureDevices {
    ScreenFacts& screen;
    ScreenCopier& copier;
    CursorControl& cursor;
    MouseInput& mouse;
    Pacing& pacing;
    StopWindow& stop_window;
    MainWindowHost& main_window;
    UserInterface& ui;
};

// Where a run writes and what it calls for the steps that other subsystems own.
struct CaptureJob {
    std::string images_folder;  // ends with the separator
    std::string os_line;        // line 1 of the capture log
    std::string backend;        // the back end's name for the capture log (backend_name)
    // Catalogue message by id, in the current language; the capture log is written in it too.
    std::function<std::string(int)> message;
    // The code page of the capture log: the one of the language (capture_log_code_page).
    CodePage log_code_page = CodePage::Windows1250;
    // Saves one tile as PNG under the path (write_tile); throws when it cannot.
    std::function<void(const std::string& path, const Bitmap& tile)> save_tile;
    // Merges the tiles of a complete run (merge_tiles); throws when it cannot.
    std::function<void(int rows, int cols, Direction direction)> merge;
};

// A warning about some tiles, from the catalogue text: "%1" becomes their number and "%2" their
// file names, the first few of them when there are many.
std::string tiles_warning(std::string pattern, const std::vector<std::string>& names);

// The steady error of the drags: how far the map lands from where a drag should put it, along the
// drag and across it, learnt from the drags whose tiles were matched. A map library that loses
// the first few pixels of every drag shows the same error each time.
class DragErrorModel {
public:
    // A matched tile: `expected` is where the drag should have put it, `measured` where it is.
    void learn(const Drag& drag, TileOffset expected, TileOffset measured);
    // Where the drag most likely put the tile: the expected offset corrected by the typical error
    // of the drags so far (the median, so one odd drag does not count).
    TileOffset likely(const Drag& drag, TileOffset expected) const;

private:
    std::vector<int> along_;
    std::vector<int> across_;
};

enum class CaptureOutcome {
    Completed,  // every tile captured and merged
    Stopped,    // the stop flag ended the walk; the tiles so far stay, no merge
    Rejected,   // a field could not be used; the main window never hid
    Busy,       // a run was already active
    Cancelled,  // the user cancelled at the start; nothing was touched
};

// The capture run of "3. Začít snímat mapy" and the Stop button, on one GUI thread.
class CaptureEngine {
public:
    // `rounding`: the run's, whose rule in force rounds the mouse coordinates of every drag; it
    // must outlive the engine.
    CaptureEngine(CaptureDevices devices, CaptureJob job, CaptureState& state,
                  const Rounding& rounding);

    // The run of "3. Začít snímat mapy": checks the fields, clears the images folder, hides the
    // main window, writes the capture log, walks the grid tile by tile and merges. A rejected field
    // is shown to the user; the main window and the previous tiles stay. Any failure after the main
    // window was hidden brings it back and then propagates (a tile that cannot be saved, the log,
    // the merge).
    CaptureOutcome start(const CaptureFields& fields);

    // "Zastavit": asks the run in progress to stop at its next check and shows
    // msg::kStopRequested; between runs it only says that nothing is running.
    void stop() { request_stop(state_, devices_.ui, job_.message); }
    // The same for a window that has no engine object at hand.
    static void request_stop(CaptureState& state, UserInterface& ui,
                             const std::function<std::string(int)>& message);

    // The tiles of the last run whose pixels equal those of the tile captured just before them,
    // in capture order: the map did not move under them.
    const std::vector<std::string>& repeated_tiles() const { return repeated_; }
    // The tiles of the last run that could not be matched on the band they share with the tile
    // before them and were placed where the drag should have put them.
    const std::vector<std::string>& unaligned_tiles() const { return unaligned_; }

private:
    CaptureOutcome run(const CaptureParameters& p, const CaptureFields& fields);
    void clear_images_folder();
    void write_log(const CaptureParameters& p, const CaptureFields& fields);
    void capture_tile(const CaptureParameters& p, int column, int visit);
    Bitmap copy_area(const CaptureParameters& p);
    RegistrationResult align(const CaptureParameters& p, const Bitmap& tile);
    void place(const RegistrationResult& found, int column, int row, const std::string& name);
    // Keeps the tile to compare the next one with; a repeated one is logged and told at the end.
    void note_repeat(Bitmap tile, const std::string& name, bool repeated);
    void warn_about_tiles();
    void move_map(const CaptureParameters& p, int column, int visit);
    void drag(const CaptureParameters& p, const Drag& drag);
    CaptureOutcome stopped();
    void finish(const CaptureParameters& p);

    CaptureDevices devices_;
    CaptureJob job_;
    CaptureState& state_;
    const Rounding& rounding_;
    // The tile captured last and its name, to tell whether the map moved since.
    Bitmap previous_tile_;
    std::string previous_name_;
    std::vector<std::string> repeated_;
    // With a band: the last drag, where every tile lies, and what could not be matched.
    Drag last_drag_;
    TilePositions positions_;
    MapPoint previous_position_;
    DragErrorModel drag_error_;
    StopPlace stop_place_;
    bool stop_window_shown_ = false;
    std::vector<std::string> unaligned_;
};

}  // namespace loxera::capture
