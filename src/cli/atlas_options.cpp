#include "cli/atlas_options.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"

namespace loxera {

AtlasFieldTexts AtlasOptions::texts(const RuntimePaths& paths, bool scale_bar) const {
    AtlasFieldTexts fields;
    fields.map_path = map.empty() ? paths.merged_map_path : map;
    fields.ratio = ratio;
    fields.overlap = overlap;
    fields.blank_first_page = blank_first;
    fields.scale_bar = scale_bar;
    fields.bar_pixels = scale_bar_pixels;
    fields.distance = distance;
    fields.unit = unit;
    return fields;
}

CLI::Option* add_atlas_options(CLI::App& command, AtlasOptions& options,
                               const AtlasOptionWords& words) {
    command.add_option("map", options.map,
                       "The map image (.png; default: the merged map of the settings)");
    command.add_option("--ratio", options.ratio, words.ratio_help);
    command.add_option("--overlap", options.overlap, words.overlap_help);
    command.add_flag("--blank-first,!--no-blank-first", options.blank_first,
                     "Start with an empty page (the default) or not");
    CLI::Option* bar =
        command
            .add_option("--scale-bar", options.scale_bar_pixels,
                        "Draw a scale bar: the map length in pixels that the distance covers")
            ->check(CLI::Range(1, words.longest_bar));
    command
        .add_option("--distance", options.distance,
                    "The distance the scale bar stands for (default 30)")
        ->needs(bar);
    command.add_option("--unit", options.unit, "Unit printed after the distance (default km)")
        ->needs(bar);
    add_threads_option(command, options.threads);
    return bar;
}

}  // namespace loxera
