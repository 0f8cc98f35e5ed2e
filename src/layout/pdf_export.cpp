#include "layout/pdf_export.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "base/ini_file.h"
#include "base/rounding.h"
#include "image/image_file.h"
#include "layout/page_marks.h"
#include "layout/page_settings.h"
#include "layout/scale_bar.h"
#include "pdf/gdi/pdf_document_gdi.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_image.h"

namespace loxera {

namespace {

constexpr int kMissingMapMessage = 19;
constexpr int kConfirmMessage = 20;

// Hides the preview when the run ends, whichever way it ends.
class PreviewShown {
public:
    PreviewShown(GridPreview* preview, const Bitmap& map, const PageGrid& grid)
        : preview_(preview) {
        if (preview_ != nullptr) {
            preview_->show_grid(map, grid);
        }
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

// The page image: the page window of the map on white, the parts outside the map left white.
Bitmap page_image(const Bitmap& map, const PageWindow& window) {
    Bitmap page(window.width, window.height);
    const int columns = std::min(window.width, map.width() - window.x);
    const int rows = std::min(window.height, map.height() - window.y);
    if (columns <= 0 || rows <= 0) {
        return page;
    }
    for (int y = 0; y < rows; ++y) {
        if (map.format() == Bitmap::Format::Rgb24) {
            std::memcpy(page.row(y), map.row(window.y + y) + static_cast<std::size_t>(window.x) * 3,
                        static_cast<std::size_t>(columns) * 3);
        } else {
            for (int x = 0; x < columns; ++x) {
                page.set_pixel(x, y, map.pixel(window.x + x, window.y + y));
            }
        }
    }
    return page;
}

std::string image_name(int column, int row) {
    return "img" + std::to_string(column) + "_" + std::to_string(row);
}

// The page number box of a map page sits on the outer edge: number_first_left on odd PDF pages,
// number_first_right on even ones.
const char* number_section(int map_page, bool blank_first_page) {
    const int pdf_page = blank_first_page ? map_page + 1 : map_page;
    return pdf_page % 2 == 1 ? kNumberLeftSection : kNumberRightSection;
}

void draw_neighbour_labels(pdf::gdi::MetaFileCanvas& surface, const std::string& pdf_ini,
                           const Neighbours& n) {
    if (n.left != 0) {
        Kresli_Boky(surface, pdf_ini, kLeftSection, n.left);
    }
    if (n.right != 0) {
        Kresli_Boky(surface, pdf_ini, kRightSection, n.right);
    }
    if (n.above != 0) {
        Kresli_Boky(surface, pdf_ini, kTopSection, n.above);
    }
    if (n.below != 0) {
        Kresli_Boky(surface, pdf_ini, kBottomSection, n.below);
    }
}

}  // namespace

PdfExportOutcome export_pdf_atlas(const PdfExportRequest& request, UserInterface& ui,
                                  const MessageCatalogue& catalogue, GridPreview* preview) {
    PdfExportOutcome outcome;
    if (!std::filesystem::exists(request.map_path)) {
        ui.inform(catalogue.text(kMissingMapMessage));
        return outcome;
    }
    Bitmap map = read_image(request.map_path);
    set_rounding_rule(RoundingRule::Upward);

    GridSettings settings;
    settings.page = page_size_for_orientation(request.orientation);
    settings.margins = read_margins(IniFile(request.pdf_ini));
    settings.ratio = typed_real(request.ratio);
    settings.overlap_cm = typed_real(request.overlap);
    const PageGrid grid(map.width(), map.height(), settings);

    const PreviewShown shown(preview, map, grid);
    if (!ui.ask(catalogue.text(kConfirmMessage), UserInterface::Question::Confirmation)) {
        outcome.result = PdfExportResult::Declined;
        return outcome;
    }
    const ScaleBarInput& bar = request.scale_bar;
    const Tmeritko scale_bar =
        bar.show ? take_scale_bar_values(bar.panel_width, settings.ratio, bar.distance, bar.unit)
                 : Tmeritko{};

    pdf::TPdfDocumentGDI document(0, request.date);
    document.SetPageWidth(static_cast<std::int32_t>(cm_to_points(settings.page.width)));
    document.SetPageHeight(static_cast<std::int32_t>(cm_to_points(settings.page.height)));
    document.AddPage();
    if (request.blank_first_page) {
        document.AddPage();
    }
    const int total = grid.page_count();
    ui.progress(0, total);
    for (int r = 0; r < grid.row_count(); ++r) {
        for (int c = 0; c < grid.column_count(); ++c) {
            const int n = grid.page_number(r, c);
            {
                const Bitmap image = page_image(map, grid.window(r, c));
                document.AddXObject(image_name(c, r),
                                    std::make_unique<pdf::TPdfImage>(document, image));
            }
            const Placement p = grid.placement(r, c);
            document.Canvas().DrawXObject(p.x, p.y, p.width, p.height, image_name(c, r));
            pdf::gdi::MetaFileCanvas& surface = document.PageCanvas();
            if (bar.show) {
                draw_scale_bar(surface, scale_bar, bar.distance, settings.page, settings.margins,
                               grid.row_shift(r));
            }
            Kresli_Boky(surface, request.pdf_ini, number_section(n, request.blank_first_page), n);
            draw_neighbour_labels(surface, request.pdf_ini, grid.neighbours(r, c));
            document.AddPage();
            ui.progress(n, total);
        }
    }
    // Every page has its own copy now; the map is not needed for writing the file.
    map = Bitmap();

    outcome.path = request.output_folder + kAtlasFileName;
    outcome.map_pages = total;
    document.WriteToFile(outcome.path, request.date);
    outcome.result = PdfExportResult::Written;
    ui.inform(outcome.path);
    ui.open(outcome.path);
    return outcome;
}

}  // namespace loxera
