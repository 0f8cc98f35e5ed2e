#include "cli/word_command.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"
#include "cli/atlas_options.h"
#include "cli/cli_context.h"
#include "word/docx_automation.h"
#include "word/word_export.h"

namespace loxera {

namespace {

struct WordOptions {
    AtlasOptions atlas;
    std::string margin = "1.5";
};

void run_word(CliContext& context, const WordOptions& options, bool scale_bar) {
    const AtlasFieldTexts texts = options.atlas.texts(context.paths, scale_bar);
    require_map_file(texts.map_path);
    WordExportRequest request = word_export_request(texts, options.margin, context.paths, '.');
    request.cancel = context.cancel;

    TerminalInterface terminal(true);
    word::DocxAutomation::Options back_end;
    back_end.output_folder = os::path_of(context.paths.output_folder);  // saved and printed, not opened
    back_end.threads = options.atlas.threads;
    word::DocxAutomation automation(std::move(back_end));
    const WordExportOutcome outcome =
        export_word_atlas(request, context.rounding, terminal, context.catalogue(), automation);
    if (outcome.result == WordExportResult::NoMap) {
        throw ReportedFailure();  // the map went away meanwhile, and the export said so
    }
    if (automation.saved().empty()) {
        throw UserError(msg::kNoAtlas, "No atlas was written.");
    }
    std::cout << automation.saved().back() << '\n';
}

}  // namespace

void add_word_command(CLI::App& app, const CancelToken& interrupt) {
    auto options = std::make_shared<WordOptions>();
    CLI::App* word = app.add_subcommand(
        "word",
        "Cut the merged map into numbered A4 pages and write them as the Word document "
        "vysledne_word.docx (or the next free name) into the output folder.");
    CLI::Option* bar =
        add_atlas_options(*word, options->atlas,
                          {"Map pixels per point (default 2)",
                           "Overlap of neighbouring pages in whole cm (default 1)", 1 << 20});
    word->add_option("--margin", options->margin,
                     "Page margin on all four sides in cm (default 1.5)");
    run_in_context(*word, interrupt, [options, bar](CliContext& context) {
        run_word(context, *options, bar->count() > 0);
    });
}

}  // namespace loxera
