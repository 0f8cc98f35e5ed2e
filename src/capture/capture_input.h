#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/field_value.h"
#include "base/user_error.h"
#include "capture/capture_walk.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture {

// How the front end names each field when a message refers to it, the way its user sees it: the
// main window by its captions in the user's language, the command line by its options.
struct CaptureFieldNames {
    std::string rows;
    std::string cols;
    std::string interval;
    std::string x;
    std::string y;
    std::string height;
    std::string width;
    std::string band;
};

// The run's inputs as the front end read them from its fields, each number by typed_whole with
// the field's name. The texts as typed go into the capture log.
struct CaptureFields {
    FieldValue<int> rows = 1;      // pocet_nahoru_Edit
    FieldValue<int> cols = 1;      // pocet_doleva_edit
    FieldValue<int> interval = 0;  // cas_Edit, seconds
    FieldValue<int> x = 0;         // x_edit
    FieldValue<int> y = 0;         // y_edit
    FieldValue<int> height = 1;    // vyska_edit
    FieldValue<int> width = 1;     // sirka_edit
    Direction direction = Direction::UpLeft;
    FieldValue<int> band = 0;  // pixels neighbouring tiles share; 0 takes them edge to edge
    CaptureFieldNames names;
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

// A field that cannot be used: a catalogue message (ids 240..244) whose %1 is the field's name
// from CaptureFieldNames, followed by what the field must hold; what() says it in English.
class CaptureInputError : public UserError {
public:
    using UserError::UserError;
};

// A whole number typed into the field that the front end calls `name` (plain decimal, optional
// sign and surrounding blanks). Any other text gives a field whose value throws CaptureInputError
// 240 naming the field and quoting the text.
FieldValue<int> typed_whole(std::string_view text, const std::string& name);

// Longest estimate the countdown holds: its milliseconds must fit a 32-bit signed integer.
inline constexpr long long kMaxEstimateSeconds = 2147483;

// Takes and checks every field before anything is shown or hidden: counts at least 1, interval
// at least 0, area values whole numbers, height and width at least 1, a band from 0 to half the
// shorter side of the area, the area and the release
// points of its drags (one pixel right of and below the area) on the primary screen, and an
// estimate the countdown can hold. Throws CaptureInputError for the first field that fails.
CaptureParameters check_capture_fields(const CaptureFields& fields, ScreenSize screen);

}  // namespace loxera::capture
