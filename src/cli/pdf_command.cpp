#include "cli/pdf_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/startup.h"
#include "base/ini_file.h"
#include "base/message_ids.h"
#include "base/os.h"
#include "base/safe_file.h"
#include "base/scratch.h"
#include "base/worker_pool.h"
#include "cli/atlas_options.h"
#include "cli/cli_context.h"
#include "layout/page_settings.h"
#include "layout/pdf_export.h"
#include "layout/scale_bar.h"

namespace loxera {

namespace {

namespace fs = std::filesystem;

struct PdfOptions {
    PdfOptions() { atlas.threads = default_worker_count(); }

    AtlasOptions atlas;
    bool landscape = false;
    bool portrait = false;
};

// A copy of the user's pdf.ini beside it that the export reads, removed when the run ends (a
// scratch file: a killed run's copy is removed by the next start): converting to another
// orientation must not change the user's own settings, which only Save in the window does. The
// miniature is rounded as the window rounds it, under `rule`.
class ConvertedSettings {
public:
    ConvertedSettings(const std::string& user_file, Orientation orientation, RoundingRule rule)
        : path_(os::path_of(user_file).parent_path() /
                os::path_of(scratch_name(os::path_of(user_file).filename().string()))) {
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
    const AtlasFieldTexts texts = options.atlas.texts(context.paths, scale_bar);
    require_map_file(texts.map_path);
    PdfExportRequest request = pdf_export_request(texts, context.paths);
    // The window takes the distance and the unit only once the export is confirmed; a typed
    // command is checked before anything is done. The bar's length against the page is the
    // engine's to judge, which knows the page.
    if (scale_bar) {
        scale_bar_distance(request.scale_bar.distance);
        check_unit_drawable(texts.unit);
    }

    const std::string user_settings = context.paths.data_folder + kPdfSettingsName;
    // Turning the page for another orientation would take a negative margin for 0: the user's
    // own file is judged.
    check_margins(IniFile(os::path_of(user_settings)), user_settings);
    // The orientation of pdf.ini, as the window takes it, unless an option overrides it.
    const Orientation stored = read_orientation(IniFile(os::path_of(user_settings)));
    const Orientation orientation = options.landscape  ? Orientation::Landscape
                                    : options.portrait ? Orientation::Portrait
                                                       : stored;
    std::optional<ConvertedSettings> converted;
    if (orientation != stored) {
        converted.emplace(user_settings, orientation, context.rounding.rule());
    }
    request.orientation = orientation;
    if (converted) {
        request.pdf_ini = converted->path();
    }
    request.threads = options.atlas.threads;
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
    CLI::Option* bar =
        add_atlas_options(*pdf, options->atlas,
                          {"Map pixels per PDF point (default 2)",
                           "Overlap of neighbouring pages in cm (default 1)", 1 << 30});
    CLI::Option* landscape = pdf->add_flag(
        "--landscape", options->landscape,
        "Landscape pages; the box positions of pdf.ini are turned as the layout window turns them "
        "(default: the orientation of pdf.ini)");
    pdf->add_flag("--portrait", options->portrait, "Portrait pages, likewise")->excludes(landscape);
    run_in_context(*pdf, interrupt, [options, bar](CliContext& context) {
        run_pdf(context, *options, bar->count() > 0);
    });
}

}  // namespace loxera
