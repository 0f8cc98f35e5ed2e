#include "cli/word_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/message_ids.h"
#include "base/user_error.h"
#include "cli/cli_context.h"
#include "layout/scale_bar.h"
#include "word/docx_automation.h"
#include "word/word_export.h"

namespace loxera {

namespace {

struct WordOptions {
    std::string map;
    std::string margin = "1.5";
    std::string ratio = "2";
    std::string overlap = "1";
    bool blank_first = true;
    int scale_bar_pixels = 0;
    std::string distance = "30";
    std::string unit = "km";
    int threads = 0;
};

// Converts and judges each numeric option the way the export will, so that a bad one is named:
// its option, then the message in the user's language. The scale bar is judged with the other
// values it depends on once they are known to be good.
void check_inputs(const WordExportRequest& request, const MessageCatalogue& catalogue) {
    const auto named = [&catalogue](const char* option, const auto& check) {
        try {
            check();
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(std::string(option) + ": " + user_text(error, catalogue));
        }
    };
    // Each option alone among the defaults, so that the message is its own.
    const auto alone = [&named](const char* option, const auto& set) {
        WordExportRequest single;
        single.scale_bar.show = false;
        set(single);
        named(option, [&] { word_grid_settings(read_word_inputs(single)); });
    };
    alone("--margin", [&](WordExportRequest& single) { single.margin = request.margin; });
    alone("--ratio", [&](WordExportRequest& single) { single.ratio = request.ratio; });
    alone("--overlap", [&](WordExportRequest& single) { single.overlap = request.overlap; });
    if (!request.scale_bar.show) {
        return;
    }
    named("--distance", [&] { scale_bar_distance(request.scale_bar.distance); });
    try {
        read_word_inputs(request);
    } catch (const UserError& error) {
        const char* option = error.id() == msg::kUnitNotDrawable ? "--unit" : "--scale-bar";
        throw std::runtime_error(std::string(option) + ": " + user_text(error, catalogue));
    }
}

void run_word(CliContext& context, const WordOptions& options, bool scale_bar) {
    WordExportRequest request;
    request.map_path = options.map.empty() ? context.paths.merged_map_path : options.map;
    request.margin = typed_real(options.margin, kWordMarginField);
    request.ratio = typed_real(options.ratio, kRatioField);
    request.overlap = typed_whole_overlap(options.overlap);
    request.blank_first_page = options.blank_first;
    request.scale_bar = {scale_bar, options.scale_bar_pixels,
                         typed_real(options.distance, kDistanceField), options.unit};
    request.data_folder = context.paths.data_folder;
    request.output_folder = context.paths.output_folder;
    request.decimal_separator = '.';
    request.cancel = context.cancel;
    // The export says only that there is no map; the command names the path the user typed.
    std::error_code missing;
    if (!std::filesystem::exists(request.map_path, missing)) {
        throw UserError(msg::kNoMapFile, "There is no map file at " + request.map_path + ".",
                        {request.map_path});
    }
    check_inputs(request, context.catalogue());

    TerminalInterface terminal(true);
    word::DocxAutomation::Options back_end;
    back_end.output_folder = context.paths.output_folder;  // saved and printed, not opened
    back_end.threads = options.threads;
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
    word->add_option("map", options->map,
                     "The map image (.png; default: the merged map of the settings)");
    word->add_option("--margin", options->margin,
                     "Page margin on all four sides in cm (default 1.5)");
    word->add_option("--ratio", options->ratio, "Map pixels per point (default 2)");
    word->add_option("--overlap", options->overlap,
                     "Overlap of neighbouring pages in whole cm (default 1)");
    word->add_flag("--blank-first,!--no-blank-first", options->blank_first,
                   "Start with an empty page (the default) or not");
    CLI::Option* bar =
        word->add_option("--scale-bar", options->scale_bar_pixels,
                         "Draw a scale bar: the map length in pixels that the distance covers")
            ->check(CLI::Range(1, 1 << 20));
    word->add_option("--distance", options->distance,
                     "The distance the scale bar stands for (default 30)")
        ->needs(bar);
    word->add_option("--unit", options->unit, "Unit printed after the distance (default km)")
        ->needs(bar);
    add_threads_option(*word, options->threads);
    word->callback([options, bar, &interrupt] {
        run_in_context(interrupt,
                       [&](CliContext& context) { run_word(context, *options, bar->count() > 0); });
    });
}

}  // namespace loxera
