#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "base/worker_pool.h"
#include "base/safe_file.h"
#include "image/png.h"

namespace loxera {

// Writes a lossless 24-bit RGB PNG row by row, compressing on the threads of a worker pool: the
// image data are cut into blocks of about 1 MiB, each block is deflated on its own with the
// 32 KiB before it as its dictionary, and the blocks are joined into one zlib stream (each but
// the last ends on a byte boundary with an empty stored block), as parallel gzip does. Each block
// becomes one IDAT chunk. Each row is filtered on the workers with one of the options' filter
// types, chosen row by row from the row and the one above it only; a block's job also gets the
// rows before it that the window covers, and filters them again for its dictionary. The options'
// level and strategy apply. The file is the same, byte for byte, for any number of threads, and
// only a few blocks are in memory at a time.
//
// Like PngWriter, the file is written under a temporary name and takes its name in finish() or
// finish_new(); a writer destroyed before that leaves no file behind.
class DeflaterCache;

class ParallelPngWriter {
public:
    // Throws ImageError when the size is invalid, FileWriteError when the file cannot be created
    // or written. The pool must outlive the writer.
    ParallelPngWriter(const std::filesystem::path& file, int width, int height,
                      const PngOptions& options, WorkerPool& pool);
    ~ParallelPngWriter();
    ParallelPngWriter(const ParallelPngWriter&) = delete;
    ParallelPngWriter& operator=(const ParallelPngWriter&) = delete;

    // One row of width x 3 bytes (R, G, B), rows from top to bottom.
    void write_row(const std::uint8_t* rgb);
    // Call after the last row: ends the file and gives it its final name.
    void finish();
    // Call after the last row instead of finish(): the file takes the name `file` in the folder
    // given at construction only when no file has that name (see PngWriter::finish_new).
    bool finish_new(const std::filesystem::path& file);

    struct Block {
        std::string deflated;
        std::uint32_t adler = 1;
        std::uint64_t length = 0;  // bytes before compression
        bool last = false;
        std::string spent;  // the buffer of the block's rows, to be used for a later block
    };

private:
    void submit_block(bool last);
    // Writes the oldest block once it is compressed.
    void write_oldest();
    void write_chunk(const char* type, const std::string& data);
    // Writes what is still pending and the end of the file, once.
    void complete();

    SafeFile output_;
    WorkerPool& pool_;
    int level_;
    int strategy_;
    unsigned filters_;  // the filter types allowed, a bit per type
    std::size_t row_bytes_;
    int height_;
    int rows_written_ = 0;
    std::string block_;  // whole rows, each a byte for its filter type and the row's pixels
    // The last rows before block_, as many as cover the 32 KiB window and one more, unfiltered.
    std::string context_;
    std::size_t context_rows_ = 0;
    std::size_t rows_written_before_block_ = 0;
    std::deque<std::future<Block>> pending_;
    // Shared with the blocks still compressing, which may outlive the writer.
    std::shared_ptr<DeflaterCache> deflaters_;
    std::vector<std::string> spare_;  // buffers of blocks written
    std::uint32_t adler_ = 1;
    bool first_chunk_ = true;
    bool complete_ = false;
};

}  // namespace loxera
