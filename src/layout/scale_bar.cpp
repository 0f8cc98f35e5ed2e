#include "layout/scale_bar.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "base/codepage.h"
#include "base/message_ids.h"
#include "base/number_format.h"
#include "base/user_error.h"
#include "layout/page_grid.h"
#include "pdf/fonts/font_system.h"
#include "pdf/fonts/utf16.h"

namespace loxera {

namespace {

bool printable_ascii(char32_t c) {
    return c >= 0x20 && c < 0x7F;
}

// A character as the unit message shows it: itself, or its code when it would not show.
std::string shown_character(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return code;
    }
    return utf8_encode(std::u32string(1, c));
}

}  // namespace

double scale_bar_length(int panel_width, double ratio) {
    const long long whole = static_cast<long long>(panel_width) * 719;
    return static_cast<double>(whole) / 1078 * 2 / ratio;
}

double scale_bar_distance(const FieldValue<double>& distance) {
    if (!(distance.value() > 0)) {
        const std::string& typed = distance.typed();
        throw about(
            InputField::Distance,
            UserError(msg::kDistanceNotPositive,
                      "The scale distance must be greater than 0; it holds \"" + typed + "\".",
                      {typed}));
    }
    return distance.value();
}

void check_scale_bar_fits(int panel_width, double printable_width_cm,
                          const std::function<bool(int)>& fits) {
    if (fits(panel_width)) {
        return;
    }
    // The largest width that fits lies below panel_width; 0 when none does.
    int fitting = 0;
    int refused = panel_width;
    while (refused - fitting > 1) {
        const int middle = fitting + (refused - fitting) / 2;
        (fits(middle) ? fitting : refused) = middle;
    }
    const std::string panel = std::to_string(panel_width);
    const std::string width = format_general(printable_width_cm, '.');
    const std::string largest = std::to_string(fitting);
    throw about(InputField::ScaleBar,
                UserError(msg::kScaleBarTooLong,
                          "The scale bar of " + panel +
                              " pixels is longer than the printable width of "
                              "the page (" +
                              width + " cm): at these settings it can be at most " + largest +
                              " pixels. Shorten the bar.",
                          {panel, width, largest}));
}

std::string undrawable_characters(std::string_view text, const fonts::RealizedFont& face) {
    std::u32string missing;
    for (const char32_t c : utf8_decode(text)) {
        if (face.advance(c) == 0 && missing.find(c) == std::u32string::npos) {
            missing.push_back(c);
        }
    }
    std::string shown;
    for (const char32_t c : missing) {
        shown += (shown.empty() ? "" : " ") + shown_character(c);
    }
    return shown;
}

void check_unit_drawable(const std::string& unit) {
    const std::u32string characters = utf8_decode(unit);
    if (std::all_of(characters.begin(), characters.end(), printable_ascii)) {
        return;
    }
    const fonts::FontSystem fonts;
    fonts::LogicalFont logical;
    logical.height = -1000;  // whole advances even for the narrowest glyph
    logical.set_face_name(fonts::utf8_to_utf16(fonts::kDefaultFace));
    const std::unique_ptr<fonts::RealizedFont> face = fonts.realize(logical);
    const std::string missing = undrawable_characters(unit, *face);
    if (!missing.empty()) {
        throw about(InputField::Unit,
                    UserError(msg::kUnitNotDrawable,
                              "The unit \"" + unit + "\" holds characters that the page font " +
                                  face->family() + " cannot draw: " + missing +
                                  ". Type the unit without them.",
                              {unit, missing, face->family()}));
    }
}

ScaleBarValues take_scale_bar_values(int panel_width, double ratio,
                                     const FieldValue<double>& typed_distance, std::string unit,
                                     double printable_width_cm) {
    const double distance = scale_bar_distance(typed_distance);
    const double room = printable_width_cm * kCanvasUnitsPerCm;
    check_scale_bar_fits(panel_width, printable_width_cm, [ratio, room](int width) {
        return scale_bar_length(width, ratio) <= room;
    });
    check_unit_drawable(unit);
    return {scale_bar_length(panel_width, ratio), distance, std::move(unit)};
}

FieldValue<double> typed_real(std::string_view text, const NumberField& field) {
    std::string typed(text);
    if (const auto value = parse_real(text)) {
        return {*value, std::move(typed)};
    }
    const UserError error =
        about(field.field, UserError(field.message_id,
                                     "The field \"" + std::string(field.english) +
                                         "\" must hold a number; it holds \"" + typed + "\".",
                                     {typed}));
    return FieldValue<double>::refused(std::move(typed), std::move(error));
}

}  // namespace loxera
