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

// A numeric field of the exports, known by the catalogue message that names it and says it holds
// no number (the typed text is its %1).
struct NumberField {
    int message_id;
    const char* english;  // the field's caption in English, for a catalogue that lacks the message
};
inline constexpr int kWordMarginNotANumberMessage = 245;
inline constexpr int kRatioNotANumberMessage = 246;
inline constexpr int kOverlapNotANumberMessage = 247;
inline constexpr int kOverlapNotWholeMessage = 248;
inline constexpr int kDistanceNotANumberMessage = 249;
inline constexpr NumberField kWordMarginField{kWordMarginNotANumberMessage, "Word margin"};
inline constexpr NumberField kRatioField{kRatioNotANumberMessage, "Ratio - 1 :"};
inline constexpr NumberField kOverlapField{kOverlapNotANumberMessage, "Overlap (cm)"};
inline constexpr NumberField kDistanceField{kDistanceNotANumberMessage, "scale distance"};

// Takes the values after the export was confirmed. The distance is the typed text; a text that
// is not a number throws the number conversion error of kDistanceField.
Tmeritko take_scale_bar_values(int panel_width, double ratio, std::string_view distance_text,
                               std::string unit);

// A real typed into a field, the way every numeric field of the exports is read. A text that is
// not a number throws the number conversion error: a UserError with the field's message and the
// text.
double typed_real(std::string_view text, const NumberField& field);

}  // namespace loxera
