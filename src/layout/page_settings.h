#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/ini_file.h"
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
// The stored orientation, held within -1 .. 1.
int read_orientation(const IniFile& file);

// Writes the Reset values (1 cm margins, the default box positions, portrait). [label] is left
// as it is: only the template beside the executable provides it.
void write_reset_values(IniFile& file);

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
};

// The miniature page of the settings window in pixels: the client area stands for the whole page
// of the selected orientation; the margin labels stand for the margins by their size.
struct Miniature {
    int client_width = 0;
    int client_height = 0;
    int orientation = 0;  // 0 portrait, anything else landscape
    int margin_top = 0;   // height of the top margin label
    int margin_bottom = 0;
    int margin_left = 0;  // width of the left margin label
    int margin_right = 0;
    std::array<LabelRect, kFreeLabelCount> labels{};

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
// size and orientation (label sizes stay). Rounds by the rounding rule in force.
void load_miniature(const IniFile& file, Miniature& miniature);

// The miniature as the settings window is built: 417 x 515 pixels in portrait (515 x 417 in any
// other orientation), free labels of 20 x 18 pixels and a number box of 18 x 20 at the top-left
// corner, no margins.
Miniature design_miniature(int orientation);

// The settings window's orientation handler on a miniature: unless its shape already fits the
// orientation (only 0 is portrait), the client width and height swap, and the bottom label, the
// number box and the right label that would lie beyond the new far edge move to 20 pixels from
// it. Every other label keeps its pixel position, so its position in centimetres changes.
void turn_miniature(Miniature& miniature, int orientation);

// The file converted to the orientation as the settings window converts it when its
// orientation changes and it is then saved: loaded onto the design miniature of the stored
// orientation, turned and saved. Nothing is written when the stored orientation already has the
// shape asked for.
void convert_orientation(IniFile& file, int orientation);

// Captions shown while a label is dragged. They scale by 21 across and 29.7 down whatever the
// orientation, with the given decimal separator.
std::string free_label_caption(int left, int top, int client_width, int client_height,
                               char decimal_separator);
std::string margin_width_caption(int width, int client_width, char decimal_separator);
std::string margin_height_caption(int height, int client_height, char decimal_separator);

}  // namespace loxera
