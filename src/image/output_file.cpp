#include "image/output_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "image/image_error.h"

namespace loxera {

namespace {

std::string system_error_text() {
    return std::strerror(errno);
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path final_path) : final_path_(std::move(final_path)) {
    // The temporary file is created exclusively ("x"), so two writers of the same final name, in
    // this process or another, never share one; a name already taken is skipped.
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < 1000 && !stream_; ++attempt) {
        temp_path_ = final_path_;
        temp_path_ += ".part" + std::to_string(++counter);
        stream_.reset(std::fopen(temp_path_.string().c_str(), "wbx"));
        if (!stream_ && errno != EEXIST) {
            break;
        }
    }
    if (!stream_) {
        throw ImageError(final_path_, "cannot create the file: " + system_error_text());
    }
}

OutputFile::~OutputFile() {
    if (!committed_) {
        stream_.reset();
        std::error_code ignored;
        std::filesystem::remove(temp_path_, ignored);
    }
}

void OutputFile::write(const void* bytes, std::size_t size) {
    if (std::fwrite(bytes, 1, size, stream_.get()) != size) {
        throw ImageError(final_path_, "cannot write the file: " + system_error_text());
    }
}

void OutputFile::commit_as(const std::filesystem::path& file) {
    const bool flushed = std::fflush(stream_.get()) == 0;
    const bool closed = std::fclose(stream_.release()) == 0;
    if (!flushed || !closed) {
        throw ImageError(file, "cannot write the file: " + system_error_text());
    }
    std::error_code error;
    std::filesystem::rename(temp_path_, file, error);
    if (error) {
        throw ImageError(file, "cannot save the file: " + error.message());
    }
    committed_ = true;
}

}  // namespace loxera
