#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

// A new file, created (or truncated) on construction and closed by Close() or the destructor.
class PdfFileStream : public PdfOutputStream {
public:
    // Throws std::runtime_error naming the file when it cannot be created. `exclusive` fails
    // instead when the file exists already.
    explicit PdfFileStream(const std::filesystem::path& path, bool exclusive = false);

    void Write(const char* data, std::size_t count) override;
    std::int64_t Size() const override { return size_; }

    // Writes everything to the disk and closes the file; throws when that fails. A file that is
    // destroyed without Close() is closed without reporting errors.
    void Close();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::filesystem::path path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::int64_t size_ = 0;
};

}  // namespace loxera::pdf
