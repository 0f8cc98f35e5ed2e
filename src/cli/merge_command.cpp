#include "cli/merge_command.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/os.h"
#include "base/scratch.h"
#include "base/worker_pool.h"
#include "cli/cli_context.h"
#include "merge/tile_merge.h"

namespace loxera {

namespace {

struct MergeOptions {
    int rows = 0;
    int columns = 0;
    Direction direction = Direction::UpLeft;
    std::string images_folder;
    std::string output_folder;
    int threads = default_worker_count();
};

void run_merge(CliContext& context, const MergeOptions& options) {
    MergeRequest request;
    request.rows = options.rows;
    request.columns = options.columns;
    request.direction = options.direction;
    request.threads = options.threads;
    request.cancel = context.cancel;
    request.images_folder = options.images_folder.empty()
                                ? context.paths.images_folder
                                : with_trailing_separator(options.images_folder);
    request.output_folder = options.output_folder.empty()
                                ? context.paths.output_folder
                                : with_trailing_separator(options.output_folder);
    remove_dead_runs_scratch(os::path_of(request.output_folder));
    std::string merged_map_path = request.output_folder + kMergedMapName;

    TerminalInterface terminal(false);
    merge_tiles(request, merged_map_path, terminal, context.catalogue());
    std::cout << merged_map_path << '\n';
}

}  // namespace

void add_merge_command(CLI::App& app, const CancelToken& interrupt) {
    auto options = std::make_shared<MergeOptions>();
    CLI::App* merge = app.add_subcommand(
        "merge",
        "Merge the tiles col-<c>_row<r>.png of the images folder into one PNG map in the output "
        "folder. An existing map is never overwritten: a free name is chosen.");
    merge->add_option("--rows", options->rows, "Number of rows N")
        ->required()
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    merge->add_option("--cols", options->columns, "Number of columns M")
        ->required()
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    add_direction_option(*merge, options->direction,
                         "Direction of the capture run: up-left (col-1_row1 at the bottom right, "
                         "the default) or down-right (col-1_row1 at the top left)");
    merge->add_option("--images", options->images_folder,
                      "Folder with the tiles (default: the images folder of the settings)");
    merge->add_option("--output", options->output_folder,
                      "Folder for the merged map (default: the output folder of the settings)");
    add_threads_option(*merge, options->threads);
    run_in_context(*merge, interrupt,
                   [options](CliContext& context) { run_merge(context, *options); });
}

}  // namespace loxera
