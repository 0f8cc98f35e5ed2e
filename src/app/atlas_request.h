#pragma once

#include <string>

#include "base/paths.h"
#include "layout/pdf_export.h"
#include "word/word_export.h"

namespace loxera {

// The fields both atlas exports share, as the user typed them in the window or on the command
// line.
struct AtlasFieldTexts {
    std::string map_path;
    std::string ratio;
    std::string overlap;
    bool blank_first_page = true;
    bool scale_bar = false;
    int bar_pixels = 0;  // the calibrated bar: screen pixels, which are map pixels
    std::string distance;
    std::string unit;
};

// The PDF export of the typed fields, each number read with its field's error, with the user's
// pdf.ini of the data folder, written into the output folder. The orientation is the front end's.
PdfExportRequest pdf_export_request(const AtlasFieldTexts& texts, const RuntimePaths& paths);

// The Word export of the typed fields and the typed margin, into the output folder;
// `decimal_separator` writes the numbers of the document's texts.
WordExportRequest word_export_request(const AtlasFieldTexts& texts, const std::string& margin,
                                      const RuntimePaths& paths, char decimal_separator);

// Refuses a map path with no file behind it: UserError naming the path, which is all a user who
// typed it has (the exports' own message, for the window's file field, does not name it).
void require_map_file(const std::string& path);

}  // namespace loxera
