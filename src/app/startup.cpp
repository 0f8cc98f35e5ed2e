#include "app/startup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/os.h"
#include "base/safe_file.h"
#include "base/scratch.h"
#include "base/user_error.h"

namespace loxera {

namespace {

// Gives the user a pdf.ini from the template once: a file already there is never replaced, and a
// full disk leaves no half of one. Without a template, or when the data folder cannot be written,
// the settings' defaults apply and a later change of the settings reports the folder.
void seed_pdf_ini(const std::filesystem::path& template_file, const std::filesystem::path& target) {
    std::ifstream in(template_file, std::ios::binary);
    if (!in) {
        return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        SafeFile file(target);
        file.write(bytes.data(), bytes.size());
        file.commit_new(target);
    } catch (const FileWriteError&) {
    }
}

}  // namespace

RuntimePaths prepare_program_folders(const std::string& program_folder) {
    RuntimePaths paths;
    paths.program_folder = with_trailing_separator(program_folder);
    paths.data_folder = platform_data_folder(paths.program_folder);
    paths.catalogue_path = paths.program_folder + kCatalogueName;

    std::error_code ignored;
    std::filesystem::create_directories(os::path_of(paths.data_folder), ignored);
    const std::filesystem::path user_pdf_ini = os::path_of(paths.data_folder + kPdfSettingsName);
    if (!std::filesystem::exists(user_pdf_ini, ignored)) {
        seed_pdf_ini(os::path_of(paths.program_folder + kPdfSettingsName), user_pdf_ini);
    }
    return paths;
}

void apply_output_folder(RuntimePaths& paths, const std::string& shown_folder) {
    paths.output_folder = with_trailing_separator(shown_folder);
    paths.images_folder = paths.output_folder + kImagesFolderName + kPathSeparator;
    paths.merged_map_path = paths.output_folder + kMergedMapName;
}

void apply_chosen_output_folder(RuntimePaths& paths, const std::string& chosen_folder) {
    paths.output_folder = with_trailing_separator(chosen_folder);
    paths.images_folder = paths.output_folder + kPathSeparator + kImagesFolderName + kPathSeparator;
    paths.merged_map_path = paths.output_folder + kMergedMapName;
}

void create_output_folders(const RuntimePaths& paths) {
    std::error_code ignored;
    std::filesystem::create_directories(os::path_of(paths.output_folder), ignored);
    std::filesystem::create_directories(os::path_of(paths.images_folder), ignored);
}

void remove_dead_runs_leftovers(const RuntimePaths& paths) {
    for (const std::string& folder :
         {paths.data_folder, paths.output_folder, paths.images_folder}) {
        remove_dead_runs_scratch(os::path_of(folder));
    }
    try {
        remove_dead_runs_scratch(temporary_folder());
    } catch (const UserError&) {
        // No temporary folder: nothing was left there, and the job that needs one says so.
    }
}

}  // namespace loxera
