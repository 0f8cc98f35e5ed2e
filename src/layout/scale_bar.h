#pragma once

#include <string>
#include <string_view>

namespace loxera {

// The scale bar values of one export run.
struct Tmeritko {
    double bar_length = 0;  // page-canvas units
    double distance = 0;    // the distance the bar stands for, as typed
    std::string unit;       // printed right after the distance, as typed
};

// The bar length for a calibration panel `panel_width` screen pixels wide (which are also map
// pixels) at `ratio` map pixels per point: (width x 719, whole) / 1078 x 2 / ratio, in this order.
double scale_bar_length(int panel_width, double ratio);

// Takes the values after the export was confirmed. The distance is the typed text; a text that
// is not a number throws the number conversion error.
Tmeritko take_scale_bar_values(int panel_width, double ratio, std::string_view distance_text,
                               std::string unit);

// A real typed into a field, or the number conversion error naming the text, the way every
// numeric field of the exports is read.
double typed_real(std::string_view text);

}  // namespace loxera
