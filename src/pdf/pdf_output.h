#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "base/safe_file.h"

namespace loxera::pdf {

// A byte destination of the PDF writer: a file or a block of memory. Bytes are only appended.
class PdfOutputStream {
public:
    virtual ~PdfOutputStream() = default;
    // Appends the bytes; throws std::runtime_error when they cannot be written.
    virtual void Write(const char* data, std::size_t count) = 0;
    // Number of bytes written so far, which is the position of the next byte.
    virtual std::int64_t Size() const = 0;
};

// Bytes kept in memory: stream data of PDF objects and texts built by a writer.
class PdfMemoryStream : public PdfOutputStream {
public:
    void Write(const char* data, std::size_t count) override { bytes_.append(data, count); }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

    // Makes room for `count` bytes in all, so that large page images grow the buffer once.
    void Reserve(std::size_t count) { bytes_.reserve(count); }
    std::string_view Bytes() const { return bytes_; }
    // Moves the bytes out; the stream is empty afterwards.
    std::string Take() { return std::exchange(bytes_, std::string()); }

private:
    std::string bytes_;
};

// A file written through SafeFile: the bytes go to a temporary file beside `path`, and Commit()
// puts them in place of `path`. A stream destroyed without Commit() leaves `path` as it was.
class PdfFileStream : public PdfOutputStream {
public:
    // Throws FileWriteError naming the file when its temporary file cannot be created.
    explicit PdfFileStream(const std::filesystem::path& path) : file_(path) {}

    void Write(const char* data, std::size_t count) override {
        file_.write(data, count);
        size_ += static_cast<std::int64_t>(count);
    }
    std::int64_t Size() const override { return size_; }

    // Writes everything to the disk and replaces the file; throws FileWriteError when that fails.
    void Commit() { file_.commit(); }

private:
    SafeFile file_;
    std::int64_t size_ = 0;
};

}  // namespace loxera::pdf
