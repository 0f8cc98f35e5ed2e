#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/field_value.h"
#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera {

namespace fonts {
class RealizedFont;
}

// The scale bar inputs of the main window, taken only after the export was confirmed.
struct ScaleBarInput {
    bool show = true;                    // "Zobrazit"
    int panel_width = 185;               // calibrated length, screen (= map) pixels
    FieldValue<double> distance = 30.0;  // read by typed_real with kDistanceField
    std::string unit = "km";             // as typed
};

// The scale bar values of one export run.
struct ScaleBarValues {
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
    InputField field;
};
inline constexpr NumberField kWordMarginField{msg::kWordMarginNotANumber, "Word margin",
                                              InputField::WordMargin};
inline constexpr NumberField kRatioField{msg::kRatioNotANumber, "Ratio - 1 :", InputField::Ratio};
inline constexpr NumberField kOverlapField{msg::kOverlapNotANumber, "Overlap (cm)",
                                           InputField::Overlap};
inline constexpr NumberField kDistanceField{msg::kDistanceNotANumber, "scale distance",
                                            InputField::Distance};

// The distance a shown scale bar stands for: a number greater than 0. A field that holds no number
// throws its error (the number conversion error of kDistanceField); 0 or less (which would print
// "0km" or "-5km" under the bar) throws UserError msg::kDistanceNotPositive quoting the text as
// typed.
double scale_bar_distance(const FieldValue<double>& distance);

// Refuses a bar that does not fit the printable width of the page: UserError msg::kScaleBarTooLong
// naming the panel width, the printable width (cm) and the largest panel width whose bar fits.
// `fits(p)` tells whether the bar of a panel p pixels wide fits; it must hold for every width
// below one for which it holds. A bar is refused rather than cut to the page: a shorter bar under
// the same distance would print a wrong scale.
void check_scale_bar_fits(int panel_width, double printable_width_cm,
                          const std::function<bool(int)>& fits);

// The characters of `text` (UTF-8) that `face` has no glyph for, each once, in the order they
// first appear: printable ones as themselves, others as U+XXXX, separated by spaces.
std::string undrawable_characters(std::string_view text, const fonts::RealizedFont& face);

// Refuses a unit with characters that the face of the scale bar text (the drawing surface's
// default face, in the PDF and in the Word page images) cannot draw, since the page would leave
// them out without a word: UserError msg::kUnitNotDrawable naming the unit, those characters
// and the face's family. Plain printable ASCII is taken without loading any font.
void check_unit_drawable(const std::string& unit);

// Takes the values after the export was confirmed, for a page whose printable width (page width
// less the left and right margins) is `printable_width_cm`. The distance is taken by
// scale_bar_distance; a bar longer than the printable width is refused by check_scale_bar_fits
// and a unit the page font cannot draw by check_unit_drawable, in this order.
ScaleBarValues take_scale_bar_values(int panel_width, double ratio,
                                     const FieldValue<double>& distance, std::string unit,
                                     double printable_width_cm);

// A real typed into a field, the way the window and the command line read every numeric field of
// the exports (either decimal separator, surrounding blanks). A text that is not a number gives a
// field whose value throws the number conversion error: a UserError with the field's message and
// the text.
FieldValue<double> typed_real(std::string_view text, const NumberField& field);

}  // namespace loxera
