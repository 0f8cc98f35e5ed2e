#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/user_interface.h"
#include "capture/capture_input.h"
#include "capture/countdown.h"
#include "capture/platform_interfaces.h"
#include "image/bitmap.h"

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
    // Catalogue message by id, in the current language.
    std::function<std::string(int)> message;
    // Saves one tile as PNG under the path (uloz_to); throws when it cannot.
    std::function<void(const std::string& path, const Bitmap& tile)> save_tile;
    // Merges the tiles of a complete run (sloucit_obrazky); throws when it cannot.
    std::function<void(int rows, int cols, Direction direction)> merge;
};

// The warning about tiles that repeated the tile before them, from the catalogue text: "%1"
// becomes their number and "%2" their file names, the first few of them when there are many.
std::string repeated_tiles_warning(std::string pattern, const std::vector<std::string>& names);

enum class CaptureOutcome {
    Completed,  // every tile captured and merged
    Stopped,    // the stop flag ended the walk; the tiles so far stay, no merge
    Rejected,   // a field could not be used; the main window never hid
    Busy,       // a run was already active
};

// The capture run of "3. Začít snímat mapy" and the Stop button, on one GUI thread.
class CaptureEngine {
public:
    CaptureEngine(CaptureDevices devices, CaptureJob job, CaptureState& state);

    // Button1Click: clears the images folder, checks the fields, hides the main window, writes the
    // capture log, walks the grid tile by tile and merges. A rejected field is shown to the user
    // and the main window stays. Any failure after the main window was hidden brings it back and
    // then propagates (a tile that cannot be saved, the log, the merge).
    CaptureOutcome Button1Click(const CaptureFields& fields);

    // Button5Click ("Zastavit"): asks the run to stop at its next check, shows message 8.
    void Button5Click();

    // The tiles of the last run whose pixels equal those of the tile captured just before them,
    // in capture order: the map did not move under them.
    const std::vector<std::string>& repeated_tiles() const { return repeated_; }

private:
    CaptureOutcome run(const CaptureParameters& p, const CaptureFields& fields);
    void clear_images_folder();
    void write_log(const CaptureParameters& p, const CaptureFields& fields);
    void capture_tile(const CaptureParameters& p, int column, int visit);
    void note_if_repeated(Bitmap tile, const std::string& name);
    void warn_about_repeats();
    void move_map(const CaptureParameters& p, int column, int visit);
    CaptureOutcome stopped();
    void finish(const CaptureParameters& p);

    CaptureDevices devices_;
    CaptureJob job_;
    CaptureState& state_;
    // The tile captured last and its name, to tell whether the map moved since.
    Bitmap previous_tile_;
    std::string previous_name_;
    std::vector<std::string> repeated_;
};

}  // namespace loxera::capture
