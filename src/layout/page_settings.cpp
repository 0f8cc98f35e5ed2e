#include "layout/page_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/message_ids.h"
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

// The Reset values, in the order they are written. The template pdf.ini holds the same values.
// Right-hand boxes mirror the left-hand ones for the template's 0.9 cm box width:
// 21 - 0.7 - 0.9 = 19.4.
constexpr Margins kResetMargins{1, 1, 1, 1};
constexpr std::array<ResetBox, 6> kResetBoxes{{
    {kTopSection, {10, 0.7}},
    {kBottomSection, {10, 28}},
    {kLeftSection, {0.7, 14}},
    {kRightSection, {19.4, 14}},
    {kNumberRightSection, {0.7, 28}},
    {kNumberLeftSection, {19.4, 28}},
}};

// The margin keys of [page], in the order they are checked and written.
constexpr std::array<const char*, 4> kMarginKeys{"margin-top", "margin-bottom", "margin-left",
                                                 "margin-right"};

// Values computed in floating point land a hair past an edge they were meant to touch.
constexpr double kEdgeTolerance = 1e-9;

void write_margins(IniFile& file, const Margins& m) {
    const std::array<double, 4> values{m.top, m.bottom, m.left, m.right};
    for (std::size_t i = 0; i < kMarginKeys.size(); ++i) {
        file.write_real(kPageSection, kMarginKeys[i], values[i]);
    }
}

void write_box(IniFile& file, std::string_view section, const BoxPosition& box) {
    file.write_real(section, "left", box.left);
    file.write_real(section, "top", box.top);
}

int scaled(double client, double value_cm, double page_cm, RoundingRule rule) {
    return static_cast<int>(round_whole(client * value_cm / page_cm, rule));
}

// The page a miniature of this shape stands for.
PageSize page_of_shape(int client_width, int client_height) {
    return page_size_for_orientation(client_width < client_height ? Orientation::Portrait
                                                                  : Orientation::Landscape);
}

int kept_inside(long position, int size, int client) {
    return static_cast<int>(std::clamp<long>(position, 0, std::max(0, client - size)));
}

// One axis of a label carried onto a turned page: `start` and `size` in pixels of the old client
// (old_client pixels for old_cm), result in pixels of the new one.
int turned_start(int start, int size, int old_client, double old_cm, int new_client,
                 double new_cm) {
    const double centre = start + size / 2.0;
    const double old_cm_per_px = old_cm / old_client;
    const double new_px_per_cm = new_client / new_cm;
    double placed = 0;
    if (3 * centre < old_client) {
        placed = start * old_cm_per_px * new_px_per_cm;
    } else if (3 * centre > 2.0 * old_client) {
        const double gap_cm = (old_client - start - size) * old_cm_per_px;
        placed = new_client - size - gap_cm * new_px_per_cm;
    } else {
        placed = centre * new_client / old_client - size / 2.0;
    }
    return kept_inside(std::lround(placed), size, new_client);
}

int turned_margin(int size, int old_client, double old_cm, int new_client, double new_cm) {
    const long carried = std::lround(size * old_cm / old_client * new_client / new_cm);
    return static_cast<int>(std::clamp<long>(carried, 0, new_client));
}

// Which coordinate of a box lies off the page, if any: "left" or "top".
const char* off_page_key(const BoxPosition& box, const BoxSize& size, const PageSize& page) {
    if (box.left < -kEdgeTolerance || box.left + size.width > page.width + kEdgeTolerance) {
        return "left";
    }
    if (box.top < -kEdgeTolerance || box.top + size.height > page.height + kEdgeTolerance) {
        return "top";
    }
    return nullptr;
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

int read_orientation_item(const IniFile& file) {
    return std::clamp(file.read_int(kOrientationSection, "itemindex", 0), -1, 1);
}

Orientation read_orientation(const IniFile& file) {
    return orientation_of_item(read_orientation_item(file));
}

void write_reset_values(IniFile& file) {
    write_margins(file, kResetMargins);
    for (const ResetBox& box : kResetBoxes) {
        write_box(file, box.section, box.position);
    }
    file.write_int(kOrientationSection, "itemindex", 0);
}

BoxOffPage::BoxOffPage(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value)
    : UserError(msg::kBoxOffPage,
                file + ": [" + section + "] " + key + "=" + value +
                    " puts the box (of the size in [label]) partly off the page. Move it in the "
                    "PDF layout window and save, or correct the file.",
                {file, section, key, value}) {}

NegativeMargin::NegativeMargin(const std::string& file, const std::string& key,
                               const std::string& value)
    : UserError(msg::kNegativeMargin,
                file + ": [" + kPageSection + "] " + key + "=" + value +
                    " is a negative margin, which would push the map off the page. Margins are 0 "
                    "cm or more: set them in the PDF layout window and save, or correct the file.",
                {file, kPageSection, key, value}) {}

void check_margins(const IniFile& file, const std::string& file_name) {
    for (const char* key : kMarginKeys) {
        if (file.read_real(kPageSection, key, 0) < 0) {
            throw NegativeMargin(file_name, key, file.read_string(kPageSection, key, ""));
        }
    }
}

void check_boxes_on_page(const IniFile& file, const std::string& file_name, const PageSize& page) {
    const BoxSize size = read_label_size(file);
    for (const char* section : kBoxSections) {
        if (const char* key = off_page_key(read_box(file, section), size, page)) {
            throw BoxOffPage(file_name, section, key, file.read_string(section, key, ""));
        }
    }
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
    file.write_int(kOrientationSection, "itemindex", item_of(m.orientation));
}

void load_miniature(const IniFile& file, Miniature& m, RoundingRule rule) {
    const PageSize page = page_size_for_orientation(m.orientation);
    for (int i = 0; i < kFreeLabelCount; ++i) {
        const BoxPosition box = read_box(file, section_of(static_cast<FreeLabel>(i)));
        LabelRect& rect = m.labels[static_cast<std::size_t>(i)];
        rect.top = kept_inside(scaled(m.client_height, box.top, page.height, rule), rect.height,
                               m.client_height);
        rect.left = kept_inside(scaled(m.client_width, box.left, page.width, rule), rect.width,
                                m.client_width);
    }
    const Margins margins = read_margins(file);
    auto margin = [rule](double client, double value_cm, double page_cm) {
        return std::clamp(scaled(client, value_cm, page_cm, rule), 0, static_cast<int>(client));
    };
    m.margin_top = margin(m.client_height, margins.top, page.height);
    m.margin_bottom = margin(m.client_height, margins.bottom, page.height);
    m.margin_left = margin(m.client_width, margins.left, page.width);
    m.margin_right = margin(m.client_width, margins.right, page.width);
}

Miniature design_miniature(Orientation orientation) {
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

void turn_miniature(Miniature& m, Orientation orientation) {
    m.orientation = orientation;
    if ((m.client_width < m.client_height) == (orientation == Orientation::Portrait)) {
        return;
    }
    const int old_width = m.client_width;
    const int old_height = m.client_height;
    const PageSize old_page = page_of_shape(old_width, old_height);
    std::swap(m.client_width, m.client_height);
    const PageSize page = page_of_shape(m.client_width, m.client_height);
    for (LabelRect& label : m.labels) {
        label.left = turned_start(label.left, label.width, old_width, old_page.width,
                                  m.client_width, page.width);
        label.top = turned_start(label.top, label.height, old_height, old_page.height,
                                 m.client_height, page.height);
    }
    m.margin_top =
        turned_margin(m.margin_top, old_height, old_page.height, m.client_height, page.height);
    m.margin_bottom =
        turned_margin(m.margin_bottom, old_height, old_page.height, m.client_height, page.height);
    m.margin_left =
        turned_margin(m.margin_left, old_width, old_page.width, m.client_width, page.width);
    m.margin_right =
        turned_margin(m.margin_right, old_width, old_page.width, m.client_width, page.width);
}

void convert_orientation(IniFile& file, Orientation orientation, RoundingRule rule) {
    const Orientation stored = read_orientation(file);
    if (stored == orientation) {
        return;
    }
    Miniature m = design_miniature(stored);
    load_miniature(file, m, rule);
    turn_miniature(m, orientation);
    save_miniature(file, m);
}

double across_cm(const Miniature& m, int pixels) {
    return pixels * page_size_for_orientation(m.orientation).width / m.client_width;
}

double down_cm(const Miniature& m, int pixels) {
    return pixels * page_size_for_orientation(m.orientation).height / m.client_height;
}

std::string readout_cm(double cm, char decimal_separator) {
    return format_general(std::round(cm * 100) / 100, decimal_separator);
}

}  // namespace loxera
