#include "capture/capture_input.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/message_ids.h"
#include "base/number_format.h"

namespace loxera::capture {

namespace {

// A field as the checks see it: its name for the user, and its value.
struct Field {
    const std::string& name;
    const FieldValue<int>& value;
};

// The refusal of a field by catalogue message `id`, whose %1 is always the field's name.
CaptureInputError refusal(int id, const std::string& name, const std::string& english,
                          std::vector<std::string> values = {}) {
    values.insert(values.begin(), name);
    return CaptureInputError(id, "The field \"" + name + "\" " + english, std::move(values));
}

[[noreturn]] void reject(int id, const Field& field, const std::string& english,
                         std::vector<std::string> values = {}) {
    throw refusal(id, field.name, english, std::move(values));
}

int whole_at_least(const Field& field, int minimum) {
    const int value = field.value.value();
    if (value < minimum) {
        const std::string least = std::to_string(minimum);
        const std::string found = std::to_string(value);
        reject(msg::kFieldTooSmall, field,
               "must be at least " + least + "; it holds " + found + ".", {least, found});
    }
    return value;
}

void check_inside(const Field& field, long long start, long long extent, int screen_extent) {
    // The drags release one tile further right or down, so that pixel must exist too.
    if (start + extent >= screen_extent) {
        const std::string pixels = std::to_string(screen_extent);
        reject(msg::kAreaOffScreen, field,
               "moves the area off the screen: the area and the point one pixel beyond its edge "
               "must lie on the main screen (" +
                   pixels + " pixels).",
               {pixels});
    }
}

}  // namespace

FieldValue<int> typed_whole(std::string_view text, const std::string& name) {
    std::string typed(text);
    if (const std::optional<int> value = parse_int(text)) {
        return {*value, std::move(typed)};
    }
    CaptureInputError error =
        refusal(msg::kFieldNotWhole, name, "must hold a whole number; it holds \"" + typed + "\".",
                {typed});
    return FieldValue<int>::refused(std::move(typed), std::move(error));
}

CaptureParameters check_capture_fields(const CaptureFields& fields, ScreenSize screen) {
    const CaptureFieldNames& names = fields.names;
    const Field rows{names.rows, fields.rows};
    const Field interval{names.interval, fields.interval};
    const Field height{names.height, fields.height};
    const Field width{names.width, fields.width};
    const Field band{names.band, fields.band};
    CaptureParameters p;
    p.rows = whole_at_least(rows, 1);
    p.cols = whole_at_least({names.cols, fields.cols}, 1);
    p.interval_s = whole_at_least(interval, 0);
    p.area.x = whole_at_least({names.x, fields.x}, 0);
    p.area.y = whole_at_least({names.y, fields.y}, 0);
    p.area.height = whole_at_least(height, 1);
    p.area.width = whole_at_least(width, 1);
    check_inside(width, p.area.x, p.area.width, screen.width);
    check_inside(height, p.area.y, p.area.height, screen.height);
    p.direction = fields.direction;
    p.band = whole_at_least(band, 0);
    const int widest_band = std::min(p.area.width, p.area.height) / 2;
    if (p.band > widest_band) {
        const std::string widest = std::to_string(widest_band);
        const std::string found = std::to_string(p.band);
        reject(msg::kBandTooWide, band,
               "can be at most half the shorter side of the area, " + widest + " px; it holds " +
                   found + ".",
               {widest, found});
    }

    const std::string longest = std::to_string(kMaxEstimateSeconds);
    const std::string too_long =
        "gives a capture time estimate longer than the " + longest + " s the countdown can hold.";
    // Even a single tile waits through no drag, but the interval itself must stay countable.
    const long long per_drag = 2LL * p.interval_s + 1;
    if (per_drag > kMaxEstimateSeconds) {
        reject(msg::kEstimateTooLong, interval, too_long, {longest});
    }
    // N x M fits 64 bits, but times the interval it may not: compare before multiplying.
    const long long drags = static_cast<long long>(p.rows) * p.cols - 1;
    if (drags > kMaxEstimateSeconds / per_drag) {
        reject(msg::kEstimateTooLong, rows, too_long, {longest});
    }
    p.estimate_s = time_estimate_seconds(p.rows, p.cols, p.interval_s);
    return p;
}

}  // namespace loxera::capture
