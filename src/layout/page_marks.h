#pragma once

#include <string>
#include <string_view>

#include "layout/page_grid.h"
#include "layout/page_settings.h"
#include "layout/scale_bar.h"

namespace loxera::pdf::gdi {
class MetaFileCanvas;
}

namespace loxera {

class IniFile;

// The label boxes of the map pages as pdf.ini holds them when an export starts (cm, 0 when
// missing): the two page number boxes, the four neighbour labels and their one size. Read once
// per export, so that a pdf.ini saved meanwhile cannot change the atlas halfway.
struct PageLabelBoxes {
    BoxPosition number_left;   // [number_first_left]: odd PDF pages
    BoxPosition number_right;  // [number_first_right]: even PDF pages
    BoxPosition left;
    BoxPosition right;
    BoxPosition top;
    BoxPosition bottom;
    BoxSize size;  // [label]
};

PageLabelBoxes read_page_label_boxes(const IniFile& file);

// Draws `number` in a label box: the box at `box` of the size `size`, filled light grey, the
// number in 15-point text clipped to it. A box of size 0 shows nothing. The font size stays set on
// the surface for the rest of the page. Centimetres become canvas units under `rule`.
void draw_label_box(pdf::gdi::MetaFileCanvas& surface, const BoxPosition& box, const BoxSize& size,
                    int number, RoundingRule rule);

// The scale bar of one map page: "<distance text><unit>" standing just below the bottom-left
// corner of the page image, and two lines 2 units apart along the image's bottom edge, the bar
// length long. row_shift is the row's s_r in points; page and margins as for the grid. Lengths
// become whole canvas units under `rule`.
void draw_scale_bar(pdf::gdi::MetaFileCanvas& surface, const ScaleBarValues& values,
                    std::string_view distance_text, const PageSize& page, const Margins& margins,
                    long long row_shift, RoundingRule rule);

}  // namespace loxera
