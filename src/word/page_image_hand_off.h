#pragma once

#include <optional>
#include <string>
#include <utility>

#include "image/bitmap.h"

namespace loxera::word {

// A page image passed in memory from the page maker to a document back end that can take it so:
// the page maker hands the image under the file name it stands for, and the back end's AddPicture
// of that file name takes it instead of reading a file, which saves writing and reading back every
// page of a large atlas. One image at a time: the export adds each page's picture before it makes
// the next one.
class PageImageHandOff {
public:
    void hand(std::string file_name, Bitmap image) {
        file_name_ = std::move(file_name);
        image_ = std::move(image);
    }

    // The image handed under `file_name`, once; nothing when none or another one was handed.
    std::optional<Bitmap> take(const std::string& file_name) {
        if (!image_ || file_name != file_name_) {
            return std::nullopt;
        }
        std::optional<Bitmap> taken = std::move(image_);
        image_.reset();
        return taken;
    }

private:
    std::string file_name_;
    std::optional<Bitmap> image_;
};

}  // namespace loxera::word
