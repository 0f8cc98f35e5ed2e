#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/ini_file.h"
#include "base/rounding.h"
#include "base/user_error.h"
#include "layout/page_grid.h"

namespace loxera {

// pdf.ini, the page layout settings of the PDF export: margins, the positions of the page
// number boxes and of the four neighbour labels, the size of those boxes and the orientation.
// Every length is in centimetres, positions measured from the top-left page corner to the box's
// top-left corner. Missing or non-numeric values read as 0.

// Position of a box on the page, cm.
struct BoxPosition {
    double left = 0;
    double top = 0;
};

// Size shared by every page number box and neighbour label, cm.
struct BoxSize {
    double width = 0;
    double height = 0;
};

// Sections of the boxes. The page number box of an even PDF page is kNumberRight, that of an
// odd PDF page its mirror image kNumberLeft.
inline constexpr const char* kTopSection = "top";
inline constexpr const char* kBottomSection = "bottom";
inline constexpr const char* kLeftSection = "left";
inline constexpr const char* kRightSection = "right";
inline constexpr const char* kNumberRightSection = "number_first_right";
inline constexpr const char* kNumberLeftSection = "number_first_left";

Margins read_margins(const IniFile& file);
BoxPosition read_box(const IniFile& file, std::string_view section);
BoxSize read_label_size(const IniFile& file);
// The stored radio group item of the orientation, held within -1 .. 1 (-1: none selected).
int read_orientation_item(const IniFile& file);
// The stored orientation.
Orientation read_orientation(const IniFile& file);

// Writes the Reset values (1 cm margins, the default box positions, portrait). [label] is left
// as it is: only the template beside the executable provides it. With the template's box size
// (0.9 x 0.6 cm) every box lies at least kPrintableInset inside the portrait page, and
// number_first_left is the mirror image of number_first_right.
void write_reset_values(IniFile& file);

// Office printers leave a strip of about this width along each page edge unprinted, cm. The
// default positions keep every box this far inside the page.
inline constexpr double kPrintableInset = 0.5;

// A box of pdf.ini that would lie (partly) off the page: catalogue message msg::kBoxOffPage naming
// the file, the section, the key and the value as written in the file.
class BoxOffPage : public UserError {
public:
    BoxOffPage(const std::string& file, const std::string& section, const std::string& key,
               const std::string& value);
};

// A margin of pdf.ini below 0, which would push the map image off the page: catalogue message
// msg::kNegativeMargin naming the file, the section, the key and the value as written in the file.
class NegativeMargin : public UserError {
public:
    NegativeMargin(const std::string& file, const std::string& key, const std::string& value);
};

// Throws NegativeMargin for the first margin of [page] (top, bottom, left, right) below 0.
// `file_name` is the path the message names. Margins that leave no printable area are the page
// grid's to refuse (GridRefused), since that depends on the page of the orientation.
void check_margins(const IniFile& file, const std::string& file_name);

// The sections of every box the PDF export may draw, in drawing order of a page.
inline constexpr std::array<const char*, 6> kBoxSections{kNumberRightSection, kNumberLeftSection,
                                                         kLeftSection,        kRightSection,
                                                         kTopSection,         kBottomSection};

// Throws BoxOffPage for the first box of kBoxSections whose rectangle, at its stored position
// with the [label] size, does not lie wholly on `page`. `file_name` is the path the message
// names.
void check_boxes_on_page(const IniFile& file, const std::string& file_name, const PageSize& page);

// The free labels of the miniature page, in the order of their sections.
enum class FreeLabel { Top, Bottom, Left, Right, Number };
inline constexpr int kFreeLabelCount = 5;
const char* section_of(FreeLabel label);

// A label rectangle on the miniature page, in window pixels.
struct LabelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const LabelRect&, const LabelRect&) = default;
};

// The miniature page of the settings window in pixels: the client area stands for the whole page
// of the selected orientation; the margin labels stand for the margins by their size.
struct Miniature {
    int client_width = 0;
    int client_height = 0;
    Orientation orientation = Orientation::Portrait;
    int margin_top = 0;  // height of the top margin label
    int margin_bottom = 0;
    int margin_left = 0;  // width of the left margin label
    int margin_right = 0;
    std::array<LabelRect, kFreeLabelCount> labels{};

    friend bool operator==(const Miniature&, const Miniature&) = default;

    LabelRect& label(FreeLabel which) { return labels[static_cast<std::size_t>(which)]; }
    const LabelRect& label(FreeLabel which) const {
        return labels[static_cast<std::size_t>(which)];
    }
};

// Save: the miniature converted to centimetres of the selected page size, written in the order
// margins, boxes, the mirrored number box, orientation. Throws when a write fails; keys written
// before stay written.
void save_miniature(IniFile& file, const Miniature& miniature);

// Positions the labels and sizes the margins of the miniature from the file, for its client
// size and orientation (label sizes stay). Rounds by `rule`, the run's rule in force. A label
// whose position lies off the miniature is pulled back to its edge, so that it can still be
// grabbed, and a margin is at most the client size.
void load_miniature(const IniFile& file, Miniature& miniature, RoundingRule rule);

// The miniature as the settings window is built: 417 x 515 pixels in portrait (515 x 417 in
// landscape), free labels of 20 x 18 pixels and a number box of 18 x 20 at the top-left
// corner, no margins.
Miniature design_miniature(Orientation orientation);

// The settings window's orientation handler on a miniature: unless its shape already fits the
// orientation, the client width and height swap and everything is carried
// onto the turned page. Along each axis a label in the first third of the page keeps its distance
// in centimetres from the near (left or top) edge, one in the last third its distance from the far
// edge, one in between its relative place; it then stays wholly inside the client area. Margins
// keep their size in centimetres, at most the client size.
void turn_miniature(Miniature& miniature, Orientation orientation);

// The file converted to the orientation as the settings window converts it when its
// orientation changes and it is then saved: loaded onto the design miniature of the stored
// orientation (under `rule`, as the window rounds), turned and saved. Nothing is written when the
// stored orientation already has the shape asked for.
void convert_orientation(IniFile& file, Orientation orientation, RoundingRule rule);

// Centimetres of the selected page that `pixels` of the miniature stand for, across or down:
// what Save writes for them.
double across_cm(const Miniature& miniature, int pixels);
double down_cm(const Miniature& miniature, int pixels);

// A length for the position readout of a drag: rounded to 0.01 cm (a pixel of the miniature is
// about 0.05 cm), in the general number format with the given decimal separator.
std::string readout_cm(double cm, char decimal_separator);

}  // namespace loxera
