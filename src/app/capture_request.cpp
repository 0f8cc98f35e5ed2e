#include "app/capture_request.h"

#include <utility>

#include "capture/capture_log.h"
#include "capture/os_description.h"

namespace loxera {

capture::CaptureFields capture_fields(const CaptureFieldTexts& texts, const FieldNamer& name_of) {
    capture::CaptureFields fields;
    fields.names = {name_of(InputField::Rows),     name_of(InputField::Cols),
                    name_of(InputField::Interval), name_of(InputField::X),
                    name_of(InputField::Y),        name_of(InputField::Height),
                    name_of(InputField::Width),    name_of(InputField::Band)};
    const capture::CaptureFieldNames& named = fields.names;
    fields.rows = capture::typed_whole(texts.rows, named.rows);
    fields.cols = capture::typed_whole(texts.cols, named.cols);
    fields.interval = capture::typed_whole(texts.interval, named.interval);
    fields.x = capture::typed_whole(texts.x, named.x);
    fields.y = capture::typed_whole(texts.y, named.y);
    fields.height = capture::typed_whole(texts.height, named.height);
    fields.width = capture::typed_whole(texts.width, named.width);
    fields.direction = texts.direction;
    fields.band = capture::typed_whole(texts.band, named.band);
    return fields;
}

capture::CaptureJob capture_job(const RuntimePaths& paths, capture::CaptureBackend backend,
                                const MessageCatalogue& catalogue, std::string_view language_code) {
    capture::CaptureJob job;
    job.images_folder = paths.images_folder;
    job.os_line = capture::this_os_line();
    job.backend = capture::backend_name(backend);
    job.message = [&catalogue](int id) { return catalogue.text(id); };
    job.log_code_page = capture::capture_log_code_page(language_code);
    job.save_tile = write_tile;
    return job;
}

}  // namespace loxera
