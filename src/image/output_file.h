#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace loxera {

// A file written under a temporary name in its final folder and renamed to its final name only by
// commit(), so that a failed write never leaves a half-written file nor destroys an existing one.
// Without commit() the destructor removes the temporary file.
class OutputFile {
public:
    // Opens the temporary file; throws ImageError naming `final_path` when it cannot.
    explicit OutputFile(std::filesystem::path final_path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* stream() { return stream_.get(); }
    const std::filesystem::path& final_path() const { return final_path_; }

    // Writes all bytes or throws ImageError.
    void write(const void* bytes, std::size_t size);
    // Flushes, closes and renames the file to its final name (replacing a file of that name);
    // throws ImageError when any of these fails.
    void commit() { commit_as(final_path_); }
    // The same under another name, which should be in the same folder for the rename to be
    // atomic.
    void commit_as(const std::filesystem::path& file);

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::filesystem::path final_path_;
    std::filesystem::path temp_path_;
    std::unique_ptr<std::FILE, CloseFile> stream_;
    bool committed_ = false;
};

}  // namespace loxera
