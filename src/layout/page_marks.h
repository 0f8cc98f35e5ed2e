#pragma once

#include <string>
#include <string_view>

#include "layout/page_grid.h"
#include "layout/scale_bar.h"

namespace loxera::pdf::gdi {
class MetaFileCanvas;
}

namespace loxera {

// Draws `number` in the box stored under `section` of pdf.ini: the box at [section] left, top
// with the [label] width and height (cm, 0 when missing), filled light grey, the number in
// 15-point text clipped to it. pdf.ini is read anew for every box. A box of size 0 shows nothing.
// The font size stays set on the surface for the rest of the page.
void draw_label_box(pdf::gdi::MetaFileCanvas& surface, const std::string& pdf_ini,
                    std::string_view section, int number);

// The scale bar of one map page: "<distance text><unit>" standing just below the bottom-left
// corner of the page image, and two lines 2 units apart along the image's bottom edge, the bar
// length long. row_shift is the row's s_r in points; page and margins as for the grid.
void draw_scale_bar(pdf::gdi::MetaFileCanvas& surface, const ScaleBarValues& values,
                    std::string_view distance_text, const PageSize& page, const Margins& margins,
                    long long row_shift);

}  // namespace loxera
