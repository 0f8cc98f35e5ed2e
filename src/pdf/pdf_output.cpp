#include "pdf/pdf_output.h"

#include <stdexcept>

namespace loxera::pdf {

PdfFileStream::PdfFileStream(const std::filesystem::path& path, bool exclusive)
    : path_(path), file_(std::fopen(path.string().c_str(), exclusive ? "wbx" : "wb")) {
    if (!file_) {
        throw std::runtime_error("cannot create " + path_.string());
    }
}

void PdfFileStream::Write(const char* data, std::size_t count) {
    if (!file_) {
        throw std::logic_error("writing to a closed file");
    }
    if (std::fwrite(data, 1, count, file_.get()) != count) {
        throw std::runtime_error("cannot write " + path_.string());
    }
    size_ += static_cast<std::int64_t>(count);
}

void PdfFileStream::Close() {
    std::FILE* file = file_.release();
    if (file != nullptr && std::fclose(file) != 0) {
        throw std::runtime_error("cannot write " + path_.string());
    }
}

}  // namespace loxera::pdf
