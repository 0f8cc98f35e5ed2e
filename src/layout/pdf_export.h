#pragma once

#include <optional>
#include <string>

#include "base/cancellation.h"
#include "base/message_catalogue.h"
#include "base/rounding.h"
#include "base/user_interface.h"
#include "base/worker_pool.h"
#include "layout/grid_preview.h"
#include "layout/scale_bar.h"
#include "pdf/pdf_document.h"

namespace loxera {

// What the PDF export reads from the windows. The numbers are read where they were typed
// (typed_real with kRatioField, kOverlapField), and taken where the run needs them.
struct PdfExportRequest {
    std::string map_path;              // the merged map: PNG, BMP or JPEG, known by its content
    FieldValue<double> ratio = 2.0;    // map pixels per PDF point
    FieldValue<double> overlap = 1.0;  // cm
    bool blank_first_page = true;
    Orientation orientation = Orientation::Portrait;
    ScaleBarInput scale_bar;
    std::string pdf_ini;        // the user's page layout settings
    std::string output_folder;  // ends with the separator
    // Creation and modification date of the document; none = now. Tests fix it.
    std::optional<pdf::PdfDate> date;
    // Worker threads that compress the page images; the file is the same for any number.
    int threads = default_worker_count();
    // Polled before each page and while the file is written; none = the run cannot be cancelled.
    const CancelToken* cancel = nullptr;
};

inline constexpr const char* kAtlasFileName = "vysledne_pdf.pdf";

enum class PdfExportResult {
    NoMap,     // no file at the map path; msg::kMergedMapMissing was shown
    Declined,  // the user did not confirm (msg::kConfirmPdf); nothing was made
    Written,   // the atlas was written, shown and opened
};

struct PdfExportOutcome {
    PdfExportResult result = PdfExportResult::NoMap;
    std::string path;  // the atlas path (Written)
    int map_pages = 0;
};

// The PDF export run: loads the map, switches the run's `rounding` to upward for good (every
// rounding of the export follows it), builds the page grid, shows it on `preview` (may be none)
// and asks for confirmation; on Yes writes the atlas into the output folder, tells its path and
// opens it. When a negative overlap leaves map pixels out, the question says first how many
// columns and rows of them (msg::kMapLeftOut).
//
// The PDF holds the blank first page when asked for, the map pages row by row, each with its
// image, the scale bar, its page number box and the labels of its neighbours, and one empty page.
// Throws with a message for the user when the ratio, overlap or distance field holds no number
// (the error its reader gave it), when the grid settings are refused (GridRefused), when a margin
// of pdf.ini is negative (NegativeMargin) or a box lies off the page of the orientation
// (BoxOffPage) and when the map cannot be read; no file is written then. The scale bar is taken
// once the question is answered Yes, as take_scale_bar_values takes it, against the printable
// width of the page: a refused distance, bar or unit throws then, before any file is written. A
// file that cannot be written throws FileWriteError; an existing atlas is kept.
// The map is never held whole: it is read once for the preview's reduced picture (when there is a
// preview) and once more, band by band, for the pages; each page image is handed to a worker
// thread that compresses it into a temporary file beside the atlas. Progress goes to `ui` with the
// stage: reading, compressing, writing.
//
// A cancelled run (request.cancel) throws Cancelled at the next page or block of the file; the
// temporary files are removed and an existing atlas is kept as it was.
PdfExportOutcome export_pdf_atlas(const PdfExportRequest& request, Rounding& rounding,
                                  UserInterface& ui, const MessageCatalogue& catalogue,
                                  GridPreview* preview);

}  // namespace loxera
