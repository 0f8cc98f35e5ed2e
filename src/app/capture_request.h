#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/message_catalogue.h"
#include "base/paths.h"
#include "base/user_error.h"
#include "capture/backend_choice.h"
#include "capture/capture_input.h"
#include "capture/capture_run.h"
#include "tiles/tile_files.h"

namespace loxera {

// The capture fields as the user typed them, in the window or on the command line.
struct CaptureFieldTexts {
    std::string rows;
    std::string cols;
    std::string interval;
    std::string x;
    std::string y;
    std::string width;
    std::string height;
    std::string band;
    Direction direction = Direction::UpLeft;
};

// How a front end names each field: the window by its captions, the command line by its options.
using FieldNamer = std::function<std::string(InputField)>;

// The run's fields, each number read by typed_whole under the name the front end gives it.
capture::CaptureFields capture_fields(const CaptureFieldTexts& texts, const FieldNamer& name_of);

// The job of a capture run into the paths' images folder on `backend`: the capture log in the
// language of `language_code`, its messages from `catalogue` (which must outlive the job), the
// tiles saved as PNG. The front end adds the merge, which it reports in its own way.
capture::CaptureJob capture_job(const RuntimePaths& paths, capture::CaptureBackend backend,
                                const MessageCatalogue& catalogue, std::string_view language_code);

}  // namespace loxera
