#include "layout/scale_bar.h"

#include "base/number_format.h"
#include "base/user_error.h"

namespace loxera {

double scale_bar_length(int panel_width, double ratio) {
    const long long whole = static_cast<long long>(panel_width) * 719;
    return static_cast<double>(whole) / 1078 * 2 / ratio;
}

Tmeritko take_scale_bar_values(int panel_width, double ratio, std::string_view distance_text,
                               std::string unit) {
    return {scale_bar_length(panel_width, ratio), typed_real(distance_text, kDistanceField),
            std::move(unit)};
}

double typed_real(std::string_view text, const NumberField& field) {
    if (const auto value = parse_real(text)) {
        return *value;
    }
    const std::string typed(text);
    throw UserError(field.message_id,
                    "The field \"" + std::string(field.english) +
                        "\" must hold a number; it holds \"" + typed + "\".",
                    {typed});
}

}  // namespace loxera
