#pragma once

#include <string>

#include "app/atlas_request.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace loxera {

// The options the pdf and word commands share, as typed.
struct AtlasOptions {
    std::string map;
    std::string ratio = "2";
    std::string overlap = "1";
    bool blank_first = true;
    int scale_bar_pixels = 0;
    std::string distance = "30";
    std::string unit = "km";
    int threads = 0;

    // The fields for the export; no map given is the merged map of the settings.
    AtlasFieldTexts texts(const RuntimePaths& paths, bool scale_bar) const;
};

// How the two commands differ in the options they share.
struct AtlasOptionWords {
    const char* ratio_help;
    const char* overlap_help;
    int longest_bar;  // pixels
};

// Adds the shared options to `command`; returns --scale-bar, which --distance and --unit need.
CLI::Option* add_atlas_options(CLI::App& command, AtlasOptions& options,
                               const AtlasOptionWords& words);

}  // namespace loxera
