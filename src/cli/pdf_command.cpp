#include "cli/pdf_command.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/startup.h"
#include "base/ini_file.h"
#include "base/message_ids.h"
#include "base/safe_file.h"
#include "base/worker_pool.h"
#include "cli/cli_context.h"
#include "layout/page_settings.h"
#include "layout/pdf_export.h"
#include "layout/scale_bar.h"

namespace loxera {

namespace {

namespace fs = std::filesystem;

struct PdfOptions {
    std::string map;
    std::string ratio = "2";
    std::string overlap = "1";
    bool blank_first = true;
    bool landscape = false;
    bool portrait = false;
    int scale_bar_pixels = 0;
    std::string distance = "30";
    std::string unit = "km";
    int threads = default_worker_count();
};

// A copy of the user's pdf.ini beside it that the export reads, removed when the run ends:
// converting to another orientation must not change the user's own settings, which only Save in
// the window does. The miniature is rounded as the window rounds it, under `rule`.
class ConvertedSettings {
public:
    ConvertedSettings(const std::string& user_file, int orientation, RoundingRule rule)
        : path_(user_file + "." + std::to_string(::getpid()) + ".tmp") {
        std::ifstream in(user_file, std::ios::binary);
        write_file_safely(path_, std::string(std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()));
        IniFile file(path_);
        convert_orientation(file, orientation, rule);
    }
    ~ConvertedSettings() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    ConvertedSettings(const ConvertedSettings&) = delete;
    ConvertedSettings& operator=(const ConvertedSettings&) = delete;
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

void run_pdf(CliContext& context, const PdfOptions& options, bool scale_bar) {
    const std::string map = options.map.empty() ? context.paths.merged_map_path : options.map;
    // The window's message for a missing map does not name the file; here the path is all the user
    // has typed.
    std::error_code error;
    if (!std::filesystem::exists(map, error)) {
        throw UserError(msg::kNoMapFile, "There is no map file at " + map + ".", {map});
    }
    // The window takes the distance and the unit only once the export is confirmed; a typed
    // command is checked before anything is done. The bar's length against the page is the
    // engine's to judge, which knows the page.
    const FieldValue<double> distance = typed_real(options.distance, kDistanceField);
    if (scale_bar) {
        scale_bar_distance(distance);
        check_unit_drawable(options.unit);
    }

    const std::string user_settings = context.paths.data_folder + kPdfSettingsName;
    // Turning the page for another orientation would take a negative margin for 0: the user's
    // own file is judged.
    check_margins(IniFile(user_settings), user_settings);
    // The orientation of pdf.ini, as the window takes it, unless an option overrides it.
    const int stored = read_orientation(IniFile(user_settings));
    const int orientation = options.landscape ? 1 : options.portrait ? 0 : stored;
    std::optional<ConvertedSettings> converted;
    if ((orientation == 0) != (stored == 0)) {
        converted.emplace(user_settings, orientation, context.rounding.rule());
    }
    PdfExportRequest request;
    request.map_path = map;
    request.ratio = typed_real(options.ratio, kRatioField);
    request.overlap = typed_real(options.overlap, kOverlapField);
    request.blank_first_page = options.blank_first;
    request.orientation = orientation;
    request.scale_bar = {scale_bar, options.scale_bar_pixels, distance, options.unit};
    request.pdf_ini = converted ? converted->path() : user_settings;
    request.output_folder = context.paths.output_folder;
    request.threads = options.threads;
    request.cancel = context.cancel;

    // The question is answered Yes: the command line is the confirmation.
    TerminalInterface terminal(true);
    const PdfExportOutcome outcome =
        export_pdf_atlas(request, context.rounding, terminal, context.catalogue(), nullptr);
    switch (outcome.result) {
        case PdfExportResult::Written:
            std::cout << outcome.path << '\n';
            return;
        case PdfExportResult::NoMap:  // gone since the check above; the engine has told
        case PdfExportResult::Declined:
            break;
    }
    throw UserError(msg::kNoAtlas, "No atlas was written.");
}

}  // namespace

void add_pdf_command(CLI::App& app, const CancelToken& interrupt) {
    auto options = std::make_shared<PdfOptions>();
    CLI::App* pdf = app.add_subcommand(
        "pdf",
        "Cut the merged map into numbered A4 pages and write the atlas vysledne_pdf.pdf into the "
        "output folder, with the margins and boxes of your pdf.ini.");
    pdf->add_option("map", options->map,
                    "The map image (.png; default: the merged map of the settings)");
    pdf->add_option("--ratio", options->ratio, "Map pixels per PDF point (default 2)");
    pdf->add_option("--overlap", options->overlap,
                    "Overlap of neighbouring pages in cm (default 1)");
    pdf->add_flag("--blank-first,!--no-blank-first", options->blank_first,
                  "Start with an empty page (the default) or not");
    CLI::Option* landscape = pdf->add_flag(
        "--landscape", options->landscape,
        "Landscape pages; the box positions of pdf.ini are turned as the layout window turns them "
        "(default: the orientation of pdf.ini)");
    pdf->add_flag("--portrait", options->portrait, "Portrait pages, likewise")->excludes(landscape);
    CLI::Option* bar =
        pdf->add_option("--scale-bar", options->scale_bar_pixels,
                        "Draw a scale bar: the map length in pixels that the distance covers")
            ->check(CLI::Range(1, 1 << 30));
    pdf->add_option("--distance", options->distance,
                    "The distance the scale bar stands for (default 30)")
        ->needs(bar);
    pdf->add_option("--unit", options->unit, "Unit printed after the distance (default km)")
        ->needs(bar);
    add_threads_option(*pdf, options->threads);
    pdf->callback([options, bar, &interrupt] {
        run_in_context(interrupt, [options, bar](CliContext& context) {
            run_pdf(context, *options, bar->count() > 0);
        });
    });
}

}  // namespace loxera
