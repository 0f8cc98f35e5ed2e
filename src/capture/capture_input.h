#pragma once

#include <stdexcept>
#include <string>

#include "capture/capture_walk.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture {

// The run's inputs as the main window's fields hold them.
struct CaptureFields {
    std::string rows_text;      // pocet_nahoru_Edit
    std::string cols_text;      // pocet_doleva_edit
    std::string interval_text;  // cas_Edit, seconds
    std::string x_text;         // x_edit
    std::string y_text;         // y_edit
    std::string height_text;    // vyska_edit
    std::string width_text;     // sirka_edit
    int direction = 0;          // RadioGroup1 item index
    std::string band_text = "0";  // pixels neighbouring tiles share; 0 takes them edge to edge
};

// The inputs converted and checked.
struct CaptureParameters {
    int rows = 1;
    int cols = 1;
    int interval_s = 0;
    Area area;
    Direction direction = Direction::UpLeft;
    int band = 0;  // pixels neighbouring tiles share, at most half the tile's shorter side
    long long estimate_s = 0;
};

// A field that cannot be used; what() names the field and says what it must hold.
class CaptureInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Longest estimate the countdown holds: its milliseconds must fit a 32-bit signed integer.
inline constexpr long long kMaxEstimateSeconds = 2147483;

// Converts and checks every field before anything is shown or hidden: counts at least 1, interval
// at least 0, area values whole numbers, height and width at least 1, a band from 0 to half the
// shorter side of the area, the area and the release
// points of its drags (one pixel right of and below the area) on the primary screen, and an
// estimate the countdown can hold. Throws CaptureInputError for the first field that fails.
CaptureParameters check_capture_fields(const CaptureFields& fields, ScreenSize screen);

}  // namespace loxera::capture
