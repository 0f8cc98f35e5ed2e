#pragma once

#include <string>

#include "base/paths.h"

namespace loxera {

// The start-up steps that need no window: the program and data folders, the data folder made,
// the user's pdf.ini seeded from the template beside the executable. Failures to create the folder
// or copy the template are not reported; they show when a file there is written.
RuntimePaths prepare_program_folders(const std::string& program_folder);

// Output folder, images folder and merged map path derived from the output folder text that the
// main window shows at start-up: a separator is appended when missing, the images folder is
// <output>obrazky/, the merged map <output>Velunor.png.
void apply_output_folder(RuntimePaths& paths, const std::string& shown_folder);

// The same after the user chose a folder with the "..." button: the images folder is built as
// <output> + "/obrazky/", so it holds a doubled separator, which the file system reads as one.
void apply_chosen_output_folder(RuntimePaths& paths, const std::string& chosen_folder);

// Creates the output and images folders with every missing parent; failures are not reported.
void create_output_folders(const RuntimePaths& paths);

// Removes the scratch files and folders that runs killed earlier left in the data, output, images
// and temporary folders (see base/scratch.h); those of runs still working stay.
void remove_dead_runs_leftovers(const RuntimePaths& paths);

inline constexpr const char* kImagesFolderName = "obrazky";
inline constexpr const char* kCatalogueName = "jazyk.ini";
inline constexpr const char* kPdfSettingsName = "pdf.ini";

}  // namespace loxera
