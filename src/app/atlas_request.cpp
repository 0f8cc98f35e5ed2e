#include "app/atlas_request.h"

#include <filesystem>

#include "app/startup.h"
#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"
#include "layout/scale_bar.h"

namespace loxera {

namespace {

ScaleBarInput scale_bar_input(const AtlasFieldTexts& texts) {
    return {texts.scale_bar, texts.bar_pixels, typed_real(texts.distance, kDistanceField),
            texts.unit};
}

}  // namespace

PdfExportRequest pdf_export_request(const AtlasFieldTexts& texts, const RuntimePaths& paths) {
    PdfExportRequest request;
    request.map_path = texts.map_path;
    request.ratio = typed_real(texts.ratio, kRatioField);
    request.overlap = typed_real(texts.overlap, kOverlapField);
    request.blank_first_page = texts.blank_first_page;
    request.scale_bar = scale_bar_input(texts);
    request.pdf_ini = paths.data_folder + kPdfSettingsName;
    request.output_folder = paths.output_folder;
    return request;
}

WordExportRequest word_export_request(const AtlasFieldTexts& texts, const std::string& margin,
                                      const RuntimePaths& paths, char decimal_separator) {
    WordExportRequest request;
    request.map_path = texts.map_path;
    request.margin = typed_real(margin, kWordMarginField);
    request.ratio = typed_real(texts.ratio, kRatioField);
    request.overlap = typed_whole_overlap(texts.overlap);
    request.blank_first_page = texts.blank_first_page;
    request.scale_bar = scale_bar_input(texts);
    request.data_folder = paths.data_folder;
    request.output_folder = paths.output_folder;
    request.decimal_separator = decimal_separator;
    return request;
}

void require_map_file(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(os::path_of(path), error)) {
        throw UserError(msg::kNoMapFile, "There is no map file at " + path + ".", {path});
    }
}

}  // namespace loxera
