#include "capture/capture_input.h"

#include <algorithm>

#include "base/number_format.h"

namespace loxera::capture {

namespace {

struct FieldName {
    const char* caption;
    const char* control;
};

constexpr FieldName kRows{"počet nahoru", "pocet_nahoru_Edit"};
constexpr FieldName kCols{"počet doleva", "pocet_doleva_edit"};
constexpr FieldName kInterval{"časový interval snímání", "cas_Edit"};
constexpr FieldName kX{"x", "x_edit"};
constexpr FieldName kY{"y", "y_edit"};
constexpr FieldName kHeight{"v", "vyska_edit"};
constexpr FieldName kWidth{"š", "sirka_edit"};
constexpr FieldName kBand{"pás překryvu", "pas_Edit"};

[[noreturn]] void reject(const FieldName& field, const std::string& rule) {
    throw CaptureInputError("Pole „" + std::string(field.caption) + "“ (" + field.control + ") " +
                            rule);
}

int whole_at_least(const FieldName& field, const std::string& text, int minimum) {
    const std::optional<int> value = parse_int(text);
    if (!value) {
        reject(field, "musí obsahovat celé číslo, obsahuje „" + text + "“.");
    }
    if (*value < minimum) {
        reject(field, "musí být alespoň " + std::to_string(minimum) + ", obsahuje " +
                          std::to_string(*value) + ".");
    }
    return *value;
}

void check_inside(const FieldName& field, long long start, long long extent, int screen_extent) {
    // The drags release one tile further right or down, so that pixel must exist too.
    if (start + extent >= screen_extent) {
        reject(field,
               "posouvá oblast mimo obrazovku: oblast i s bodem o jeden pixel za jejím "
               "okrajem musí ležet na hlavní obrazovce (" +
                   std::to_string(screen_extent) + " pixelů).");
    }
}

}  // namespace

CaptureParameters check_capture_fields(const CaptureFields& fields, ScreenSize screen) {
    CaptureParameters p;
    p.rows = whole_at_least(kRows, fields.rows_text, 1);
    p.cols = whole_at_least(kCols, fields.cols_text, 1);
    p.interval_s = whole_at_least(kInterval, fields.interval_text, 0);
    p.area.x = whole_at_least(kX, fields.x_text, 0);
    p.area.y = whole_at_least(kY, fields.y_text, 0);
    p.area.height = whole_at_least(kHeight, fields.height_text, 1);
    p.area.width = whole_at_least(kWidth, fields.width_text, 1);
    check_inside(kWidth, p.area.x, p.area.width, screen.width);
    check_inside(kHeight, p.area.y, p.area.height, screen.height);
    p.direction = direction_of_index(fields.direction);
    p.band = whole_at_least(kBand, fields.band_text, 0);
    const int widest_band = std::min(p.area.width, p.area.height) / 2;
    if (p.band > widest_band) {
        reject(kBand, "může být nejvýše polovina kratší strany oblasti, " +
                          std::to_string(widest_band) + " px, obsahuje " +
                          std::to_string(p.band) + ".");
    }

    // Even a single tile waits through no drag, but the interval itself must stay countable.
    const long long per_drag = 2LL * p.interval_s + 1;
    if (per_drag > kMaxEstimateSeconds) {
        reject(kInterval, "je příliš velký: odhad doby snímání přesahuje " +
                              std::to_string(kMaxEstimateSeconds) + " s.");
    }
    // N x M fits 64 bits, but times the interval it may not: compare before multiplying.
    const long long drags = static_cast<long long>(p.rows) * p.cols - 1;
    if (drags > kMaxEstimateSeconds / per_drag) {
        reject(kRows, "spolu s počtem doleva a intervalem dává odhad delší než " +
                          std::to_string(kMaxEstimateSeconds) + " s, které odpočet zvládne.");
    }
    p.estimate_s = time_estimate_seconds(p.rows, p.cols, p.interval_s);
    return p;
}

}  // namespace loxera::capture
