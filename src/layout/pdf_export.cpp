#include "layout/pdf_export.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "base/message_ids.h"
#include "base/os.h"
#include "base/rounding.h"
#include "base/user_error.h"
#include "image/image_file.h"
#include "layout/map_band.h"
#include "layout/page_marks.h"
#include "layout/page_settings.h"
#include "layout/scale_bar.h"
#include "pdf/gdi/pdf_document_gdi.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_image.h"
#include "pdf/pdf_output.h"

namespace loxera {

namespace {

// Hides the preview when the run ends, whichever way it ends.
class PreviewShown {
public:
    // Reads the map for its reduced picture only when there is a preview to show it on.
    PreviewShown(GridPreview* preview, const std::string& map_path, int map_width, int map_height,
                 const PageGrid& grid, UserInterface& ui, const MessageCatalogue& catalogue)
        : preview_(preview) {
        if (preview_ == nullptr) {
            return;
        }
        std::unique_ptr<RowReader> map = open_image_rows(os::path_of(map_path));
        ui.stage(catalogue.text(msg::kStageReadingMap));
        preview_->show_grid(make_preview_picture(map.get(), map_width, map_height), grid);
    }
    ~PreviewShown() {
        if (preview_ != nullptr) {
            preview_->hide_preview();
        }
    }
    PreviewShown(const PreviewShown&) = delete;
    PreviewShown& operator=(const PreviewShown&) = delete;

private:
    GridPreview* preview_;
};

// The atlas file as WriteToFile writes it (a temporary file beside it that takes its name only
// once everything was written), asking before each block whether the run was cancelled.
class CancellableAtlasFile : public pdf::PdfOutputStream {
public:
    CancellableAtlasFile(const std::string& path, const CancelToken* cancel)
        : file_(os::path_of(path)), cancel_(cancel) {}

    void Write(const char* data, std::size_t count) override {
        throw_if_cancelled(cancel_);
        file_.Write(data, count);
    }
    std::int64_t Size() const override { return file_.Size(); }
    void Commit() {
        throw_if_cancelled(cancel_);
        file_.Commit();
    }

private:
    pdf::PdfFileStream file_;
    const CancelToken* cancel_;
};

std::string image_name(int column, int row) {
    return "img" + std::to_string(column) + "_" + std::to_string(row);
}

// The page number box of a map page sits on the outer edge: number_first_left on odd PDF pages,
// number_first_right on even ones.
const BoxPosition& number_box(const PageLabelBoxes& boxes, int map_page, bool blank_first_page) {
    const int pdf_page = blank_first_page ? map_page + 1 : map_page;
    return pdf_page % 2 == 1 ? boxes.number_left : boxes.number_right;
}

void draw_neighbour_labels(pdf::gdi::MetaFileCanvas& surface, const PageLabelBoxes& boxes,
                           const Neighbours& n, RoundingRule rule) {
    if (n.left != 0) {
        draw_label_box(surface, boxes.left, boxes.size, n.left, rule);
    }
    if (n.right != 0) {
        draw_label_box(surface, boxes.right, boxes.size, n.right, rule);
    }
    if (n.above != 0) {
        draw_label_box(surface, boxes.top, boxes.size, n.above, rule);
    }
    if (n.below != 0) {
        draw_label_box(surface, boxes.bottom, boxes.size, n.below, rule);
    }
}

// Compresses the page images on worker threads into a temporary file beside the atlas. A folder
// where that file cannot be made cannot take the atlas either: the images then stay in memory,
// the log says why, and writing the atlas reports the failure to the user.
void spool_images(pdf::TPdfDocument& document, const PdfExportRequest& request, UserInterface& ui) {
    try {
        document.SpoolImages(os::path_of(request.output_folder), request.threads);
    } catch (const std::runtime_error& error) {
        ui.log(std::string("the page images stay in memory: ") + error.what());
    }
}

// The map pages: the page images of each row of pages from one band of the map, their image
// objects, the scale bar, the number box and the neighbour labels.
void add_map_pages(pdf::TPdfDocumentGDI& document, MapBand& band, const PageGrid& grid,
                   const PdfExportRequest& request, const ScaleBarValues& scale_bar,
                   const GridSettings& settings, const PageLabelBoxes& boxes, RoundingRule rule,
                   UserInterface& ui, const MessageCatalogue& catalogue) {
    const ScaleBarInput& bar = request.scale_bar;
    const int total = grid.page_count();
    ui.progress(0, total);
    for (int r = 0; r < grid.row_count(); ++r) {
        throw_if_cancelled(request.cancel);
        const PageWindow row_window = grid.window(r, 0);
        ui.stage(catalogue.text(msg::kStageReadingMap));
        band.hold(row_window.y, row_window.height);
        ui.stage(catalogue.text(msg::kStageCompressingPages));
        for (int c = 0; c < grid.column_count(); ++c) {
            throw_if_cancelled(request.cancel);
            const int n = grid.page_number(r, c);
            {
                const Bitmap image = band.page_image(grid.window(r, c));
                document.AddXObject(image_name(c, r),
                                    std::make_unique<pdf::TPdfImage>(document, image));
            }
            const Placement p = grid.placement(r, c);
            document.Canvas().DrawXObject(p.x, p.y, p.width, p.height, image_name(c, r));
            pdf::gdi::MetaFileCanvas& surface = document.PageCanvas();
            if (bar.show) {
                draw_scale_bar(surface, scale_bar, bar.distance.typed(), settings.page,
                               settings.margins, grid.row_shift(r), rule);
            }
            draw_label_box(surface, number_box(boxes, n, request.blank_first_page), boxes.size, n,
                           rule);
            draw_neighbour_labels(surface, boxes, grid.neighbours(r, c), rule);
            document.AddPage();
            ui.progress(n, total);
        }
    }
}

// The confirmation question; when a negative overlap leaves map pixels out, it says how many first.
std::string confirmation_question(const PageGrid& grid, const MessageCatalogue& catalogue) {
    const std::string question = catalogue.text(msg::kConfirmPdf);
    const int columns = grid.left_out_columns();
    const int rows = grid.left_out_rows();
    if (columns == 0 && rows == 0) {
        return question;
    }
    const std::vector<std::string> values{std::to_string(columns), std::to_string(rows)};
    const std::string note = catalogue.text(msg::kMapLeftOut);
    return (note.empty() ? fill_placeholders("The overlap is negative, so the pages leave gaps: %1 "
                                             "columns and %2 rows of map pixels will not be in the "
                                             "atlas.",
                                             values)
                         : fill_placeholders(note, values)) +
           "\n" + question;
}

}  // namespace

PdfExportOutcome export_pdf_atlas(const PdfExportRequest& request, Rounding& rounding,
                                  UserInterface& ui, const MessageCatalogue& catalogue,
                                  GridPreview* preview) {
    PdfExportOutcome outcome;
    if (!std::filesystem::exists(os::path_of(request.map_path))) {
        ui.inform(catalogue.text(msg::kMergedMapMissing));
        return outcome;
    }
    // Only the header is read here; the rows are read band by band while the pages are made.
    const std::unique_ptr<RowReader> map = open_image_rows(os::path_of(request.map_path));
    const int map_width = map->width();
    const int map_height = map->height();
    rounding.switch_to_upward();
    const RoundingRule rule = rounding.rule();

    GridSettings settings;
    settings.page = page_size_for_orientation(request.orientation);
    PageLabelBoxes boxes;
    {
        // Read once: a pdf.ini saved during the export does not change the atlas.
        const IniFile layout(os::path_of(request.pdf_ini));
        // A negative margin or a box off the page would be cut off or lost in print: refused
        // before anything is shown or written.
        check_margins(layout, request.pdf_ini);
        settings.margins = read_margins(layout);
        check_boxes_on_page(layout, request.pdf_ini, settings.page);
        boxes = read_page_label_boxes(layout);
    }
    settings.ratio = request.ratio.value();
    settings.overlap_cm = request.overlap.value();
    const PageGrid grid(map_width, map_height, settings, rule);

    const PreviewShown shown(preview, request.map_path, map_width, map_height, grid, ui, catalogue);
    throw_if_cancelled(request.cancel);
    if (!ui.ask(confirmation_question(grid, catalogue), UserInterface::Question::Confirmation)) {
        outcome.result = PdfExportResult::Declined;
        return outcome;
    }
    throw_if_cancelled(request.cancel);
    const ScaleBarInput& bar = request.scale_bar;
    const ScaleBarValues scale_bar =
        bar.show ? take_scale_bar_values(
                       bar.panel_width, settings.ratio, bar.distance, bar.unit,
                       settings.page.width - settings.margins.left - settings.margins.right)
                 : ScaleBarValues{};

    pdf::TPdfDocumentGDI document(0, request.date);
    spool_images(document, request, ui);
    document.SetPageWidth(static_cast<std::int32_t>(cm_to_points(settings.page.width, rule)));
    document.SetPageHeight(static_cast<std::int32_t>(cm_to_points(settings.page.height, rule)));
    document.AddPage();
    if (request.blank_first_page) {
        document.AddPage();
    }
    {
        MapBand band(*map);
        add_map_pages(document, band, grid, request, scale_bar, settings, boxes, rule, ui,
                      catalogue);
    }

    ui.stage(catalogue.text(msg::kStageWritingFile));
    const int total = grid.page_count();
    outcome.path = request.output_folder + kAtlasFileName;
    outcome.map_pages = total;
    {
        CancellableAtlasFile file(outcome.path, request.cancel);
        document.SaveToStream(file, request.date);
        file.Commit();
    }
    outcome.result = PdfExportResult::Written;
    ui.inform(outcome.path);
    ui.open(outcome.path);
    return outcome;
}

}  // namespace loxera
