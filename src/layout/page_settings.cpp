#include "layout/page_settings.h"

#include <cmath>
#include <utility>

#include "base/number_format.h"
#include "base/rounding.h"

namespace loxera {

namespace {

constexpr const char* kPageSection = "page";
constexpr const char* kOrientationSection = "orientation";
constexpr const char* kLabelSection = "label";

struct ResetBox {
    const char* section;
    BoxPosition position;
};

// The Reset values, in the order they are written.
constexpr Margins kResetMargins{1, 1, 1, 1};
constexpr std::array<ResetBox, 6> kResetBoxes{{
    {kTopSection, {10, 0.7}},
    {kBottomSection, {10, 28}},
    {kLeftSection, {0.7, 14}},
    {kRightSection, {20, 14}},
    {kNumberRightSection, {0.7, 28}},
    {kNumberLeftSection, {20.3, 28}},
}};

// A label keeps this distance from the far edge when a new orientation would leave it outside.
constexpr int kEdgeDistance = 20;

// The captions of a drag scale by the portrait page whatever the orientation.
constexpr double kCaptionWidthCm = 21;
constexpr double kCaptionHeightCm = 29.7;

void write_margins(IniFile& file, const Margins& m) {
    file.write_real(kPageSection, "margin-top", m.top);
    file.write_real(kPageSection, "margin-bottom", m.bottom);
    file.write_real(kPageSection, "margin-left", m.left);
    file.write_real(kPageSection, "margin-right", m.right);
}

void write_box(IniFile& file, std::string_view section, const BoxPosition& box) {
    file.write_real(section, "left", box.left);
    file.write_real(section, "top", box.top);
}

int scaled(double client, double value_cm, double page_cm) {
    return static_cast<int>(round_whole(client * value_cm / page_cm));
}

}  // namespace

Margins read_margins(const IniFile& file) {
    return {file.read_real(kPageSection, "Margin-top", 0),
            file.read_real(kPageSection, "Margin-Bottom", 0),
            file.read_real(kPageSection, "Margin-left", 0),
            file.read_real(kPageSection, "Margin-right", 0)};
}

BoxPosition read_box(const IniFile& file, std::string_view section) {
    return {file.read_real(section, "left", 0), file.read_real(section, "top", 0)};
}

BoxSize read_label_size(const IniFile& file) {
    return {file.read_real(kLabelSection, "width", 0), file.read_real(kLabelSection, "height", 0)};
}

int read_orientation(const IniFile& file) {
    const int stored = file.read_int(kOrientationSection, "itemindex", 0);
    return stored < -1 ? -1 : (stored > 1 ? 1 : stored);
}

void write_reset_values(IniFile& file) {
    write_margins(file, kResetMargins);
    for (const ResetBox& box : kResetBoxes) {
        write_box(file, box.section, box.position);
    }
    file.write_int(kOrientationSection, "itemindex", 0);
}

const char* section_of(FreeLabel label) {
    static constexpr std::array<const char*, kFreeLabelCount> kSections{
        kTopSection, kBottomSection, kLeftSection, kRightSection, kNumberRightSection};
    return kSections[static_cast<std::size_t>(label)];
}

void save_miniature(IniFile& file, const Miniature& m) {
    const PageSize page = page_size_for_orientation(m.orientation);
    // Each product is formed before the division, as the window always did.
    auto across = [&](int px) { return px * page.width / m.client_width; };
    auto down = [&](int px) { return px * page.height / m.client_height; };
    write_margins(file, {down(m.margin_top), down(m.margin_bottom), across(m.margin_left),
                         across(m.margin_right)});
    for (int i = 0; i < kFreeLabelCount; ++i) {
        const LabelRect& rect = m.labels[static_cast<std::size_t>(i)];
        write_box(file, section_of(static_cast<FreeLabel>(i)), {across(rect.left), down(rect.top)});
    }
    const LabelRect& number = m.label(FreeLabel::Number);
    write_box(file, kNumberLeftSection,
              {page.width - across(number.left) - across(number.width), down(number.top)});
    file.write_int(kOrientationSection, "itemindex", m.orientation);
}

void load_miniature(const IniFile& file, Miniature& m) {
    const PageSize page = page_size_for_orientation(m.orientation);
    for (int i = 0; i < kFreeLabelCount; ++i) {
        const BoxPosition box = read_box(file, section_of(static_cast<FreeLabel>(i)));
        LabelRect& rect = m.labels[static_cast<std::size_t>(i)];
        rect.top = scaled(m.client_height, box.top, page.height);
        rect.left = scaled(m.client_width, box.left, page.width);
    }
    const Margins margins = read_margins(file);
    m.margin_top = scaled(m.client_height, margins.top, page.height);
    m.margin_bottom = scaled(m.client_height, margins.bottom, page.height);
    m.margin_left = scaled(m.client_width, margins.left, page.width);
    m.margin_right = scaled(m.client_width, margins.right, page.width);
}

Miniature design_miniature(int orientation) {
    Miniature m;
    m.client_width = 417;
    m.client_height = 515;
    for (LabelRect& label : m.labels) {
        label = {0, 0, 20, 18};
    }
    m.label(FreeLabel::Number) = {0, 0, 18, 20};
    turn_miniature(m, orientation);
    return m;
}

void turn_miniature(Miniature& m, int orientation) {
    m.orientation = orientation;
    if ((m.client_width < m.client_height) == (orientation == 0)) {
        return;
    }
    std::swap(m.client_width, m.client_height);
    for (const FreeLabel which : {FreeLabel::Bottom, FreeLabel::Number}) {
        LabelRect& label = m.label(which);
        if (m.client_height < label.top) {
            label.top = m.client_height - kEdgeDistance;
        }
    }
    LabelRect& right = m.label(FreeLabel::Right);
    if (m.client_width < right.left) {
        right.left = m.client_width - kEdgeDistance;
    }
}

void convert_orientation(IniFile& file, int orientation) {
    const int stored = read_orientation(file);
    if ((stored == 0) == (orientation == 0)) {
        return;
    }
    Miniature m = design_miniature(stored);
    load_miniature(file, m);
    turn_miniature(m, orientation);
    save_miniature(file, m);
}

std::string free_label_caption(int left, int top, int client_width, int client_height,
                               char decimal_separator) {
    const double x = std::fabs(left * kCaptionWidthCm / client_width);
    const double y = std::fabs(top * kCaptionHeightCm / client_height);
    return "x=" + format_general(x, decimal_separator) + "\r\n" +
           "y=" + format_general(y, decimal_separator) + "\r\n";
}

std::string margin_width_caption(int width, int client_width, char decimal_separator) {
    return format_general(width * kCaptionWidthCm / client_width, decimal_separator);
}

std::string margin_height_caption(int height, int client_height, char decimal_separator) {
    return format_general(height * kCaptionHeightCm / client_height, decimal_separator);
}

}  // namespace loxera
