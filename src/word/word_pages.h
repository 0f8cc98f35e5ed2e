#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/cancellation.h"
#include "base/field_value.h"
#include "base/rounding.h"
#include "base/scratch.h"
#include "base/user_interface.h"
#include "image/bitmap.h"
#include "image/row_reader.h"
#include "layout/map_band.h"
#include "layout/page_grid.h"
#include "layout/scale_bar.h"
#include "word/page_image_hand_off.h"

namespace loxera {

namespace fonts {
class RealizedFont;
}

// What the Word export reads from the main window. The numbers are read where they were typed
// (typed_real with kWordMarginField and kRatioField, typed_whole_overlap), and taken by
// read_word_inputs and the pages.
struct WordExportRequest {
    std::string map_path;             // the merged map: PNG, BMP or JPEG, recognised by its content
    FieldValue<double> margin = 1.5;  // cm, one margin for all four sides
    FieldValue<double> ratio = 2.0;   // map pixels per point
    FieldValue<int> overlap = 1;      // cm, a whole number
    bool blank_first_page = true;
    ScaleBarInput scale_bar;  // the panel width is in screen pixels
    std::string data_folder;  // holds the run's work folder of page images; ends with the separator
    std::string output_folder;     // where a document back end saves; ends with the separator
    char decimal_separator = ',';  // the user's, for the margin written as text
    // Polled before each map page; none = the run cannot be cancelled.
    const CancelToken* cancel = nullptr;
};

// The numeric inputs, converted.
struct WordInputs {
    double margin_cm = 1.5;
    double ratio = 2;
    int overlap_cm = 1;
};

// Takes the margin, ratio and overlap, in this order; a field that holds no number throws its
// error (the number conversion error naming the text). Refuses, as word_grid_settings does, a
// margin below 0 (GridRefused, msg::kNegativeWordMargin, quoting the margin as typed) and one that
// leaves no printable width on the A4 page, 10.5 cm or more (msg::kNoPrintableWidth). When the
// scale bar is shown it refuses, before any page is made, a distance that is a number but not
// greater than 0 (scale_bar_distance), a bar whose right end (it starts 10 pixels in) lies past the
// printable width of a page image (check_scale_bar_fits; not judged for a ratio the grid refuses)
// and a unit the page font cannot draw (check_unit_drawable). A distance that is no number is left
// to the page, which reports its conversion error.
WordInputs read_word_inputs(const WordExportRequest& request);

// The overlap of the Word export as the window and the command line read it: a whole number of
// centimetres, where the PDF export takes a real. Any other text, a fraction included, gives a
// field whose value throws UserError msg::kOverlapNotWhole quoting the text.
FieldValue<int> typed_whole_overlap(std::string_view text);

// The page geometry of the Word export: A4 portrait, one margin on all four sides, centimetres
// times 28.3464 x ratio unrounded. Throws GridRefused for a margin read_word_inputs refuses.
GridSettings word_grid_settings(const WordInputs& inputs);

// Round(72 x ratio) dots per inch, rounded under `rule`.
int word_page_resolution(double ratio, RoundingRule rule);

// "neco_c<column>_r<row>.jpg", counted from 0. The file holds BMP data despite its name.
std::string page_image_file_name(int column, int row);

// The text under the scale bar: "= " + ratio x distance in the general format + unit.
std::string word_scale_bar_text(double ratio, double distance, const std::string& unit,
                                char decimal_separator);

// Draws the scale bar into the bottom-left corner of a page image: bar length `length` page
// pixels, a white box with a 2-pixel black outline from (10, H - 40) to (Round(length) + 10,
// H - 35), a line along its top edge and `text` with its top-left corner at (10, H - 55) in
// `font`, black on the white text cell. The length is rounded under `rule`.
void draw_word_scale_bar(Bitmap& page, double length, const std::string& text,
                         const fonts::RealizedFont& font, RoundingRule rule);

// The Word-free half of the Word export for one run: the map, its page grid with the Word geometry
// and the band of map rows that the current row of pages needs. The map is never held whole.
class WordPages {
public:
    // Opens the map (recognised by its content; only its header is read here), switches the
    // run's `rounding` to upward for good (the pages round by it from then on), converts the
    // inputs, builds the grid and makes the run's private work folder for the page images in the
    // data folder (so that concurrent runs never share a page image file). Throws the conversion
    // error, the reader's error (a file that is no image included), GridRefused or the work
    // folder's UserError.
    WordPages(const WordExportRequest& request, Rounding& rounding);
    ~WordPages();
    WordPages(const WordPages&) = delete;
    WordPages& operator=(const WordPages&) = delete;

    const WordInputs& inputs() const { return inputs_; }
    const PageGrid& grid() const { return grid_; }

    // Page images go to `hand_off` (when not null) in memory instead of into files: for a document
    // back end that takes them so. `hand_off` must outlive the pages made.
    void hand_page_images_to(word::PageImageHandOff* hand_off) { hand_off_ = hand_off; }

    // Writes the page image file of (row, column) into the run's work folder, replacing a file of
    // that name, and gives its full path; with a hand-off the image is handed under that path
    // instead, and no file is written. The file: the page window, stamped with the page resolution
    // (a failed stamp is told through `ui`), with the scale bar when it is on. Throws the
    // conversion error of a distance that is not a number, or the file error. Pages are made row
    // of pages by row of pages from the top, as the map is read downwards: a row above one
    // already made is a std::logic_error.
    std::string make_page_image_file(int row, int column, UserInterface& ui);

    // Removes a page image file; a file already gone is no error.
    static void delete_page_image_file(const std::string& path);

private:
    const fonts::RealizedFont& font();

    WordExportRequest request_;
    std::unique_ptr<RowReader> map_;
    MapBand band_;
    RoundingRule rule_;  // the run's rule once the export switched it
    WordInputs inputs_;
    PageGrid grid_;
    ScratchFolder work_;  // made once the inputs are known to be good
    word::PageImageHandOff* hand_off_ = nullptr;
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace loxera
