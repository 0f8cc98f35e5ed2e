#include "image/parallel_png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace loxera {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kWindowBytes = std::size_t{1} << 15;
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put_u32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The two bytes that open a zlib stream with a 32 KiB window at this level.
std::string zlib_header(int level) {
    const int level_flags = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    const unsigned header = (0x78u << 8) | static_cast<unsigned>(level_flags << 6);
    const unsigned check = 31 - header % 31;
    return {static_cast<char>(0x78), static_cast<char>((header | check) & 0xFF)};
}

// Raw deflate of one block, primed with the bytes before it. A block that is not the last ends
// with a sync flush, so the next block's bits start on a byte boundary.
ParallelPngWriter::Block deflate_block(const std::string& input, const std::string& dictionary,
                                       int level, int strategy, bool last) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) {
        throw std::runtime_error("cannot start zlib compression");
    }
    struct End {
        z_stream& z;
        ~End() { deflateEnd(&z); }
    } end{z};
    if (!dictionary.empty()) {
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size()));
    }
    ParallelPngWriter::Block block;
    block.length = input.size();
    block.last = last;
    block.adler = static_cast<std::uint32_t>(adler32(adler32(0, nullptr, 0),
                                                     reinterpret_cast<const Bytef*>(input.data()),
                                                     static_cast<uInt>(input.size())));
    block.deflated.resize(deflateBound(&z, static_cast<uLong>(input.size())) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        const std::size_t done = z.total_out;
        z.next_out = reinterpret_cast<Bytef*>(block.deflated.data() + done);
        z.avail_out = static_cast<uInt>(block.deflated.size() - done);
        const int result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR) {
            throw std::runtime_error("zlib compression failed");
        }
        const bool complete = last ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0;
        if (complete) {
            break;
        }
        block.deflated.resize(block.deflated.size() * 2);
    }
    block.deflated.resize(z.total_out);
    return block;
}

}  // namespace

ParallelPngWriter::ParallelPngWriter(const std::filesystem::path& file, int width, int height,
                                     const PngOptions& options, WorkerPool& pool)
    : output_(file),
      pool_(pool),
      level_(options.compression_level),
      strategy_(options.strategy),
      row_bytes_(static_cast<std::size_t>(width) * 3),
      height_(height) {
    if (width < 1 || height < 1) {
        throw ImageError(file, "cannot write an image of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels");
    }
    output_.write(kSignature.data(), kSignature.size());
    std::string header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header += {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, no filter method choice, not interlaced
    write_chunk("IHDR", header);
    block_.reserve(kBlockBytes + row_bytes_ + 1);
}

// Compressions still running use only their own copies of the data.
ParallelPngWriter::~ParallelPngWriter() = default;

void ParallelPngWriter::write_row(const std::uint8_t* rgb) {
    if (rows_written_ == height_) {
        throw std::logic_error("ParallelPngWriter::write_row: every row has been written");
    }
    block_ += '\0';  // filter type None
    block_.append(reinterpret_cast<const char*>(rgb), row_bytes_);
    ++rows_written_;
    if (block_.size() >= kBlockBytes && rows_written_ < height_) {
        submit_block(false);
    }
}

void ParallelPngWriter::submit_block(bool last) {
    // This block's dictionary is the window before it; the next block's, the last 32 KiB of
    // everything up to this block's end.
    std::string dictionary = dictionary_;
    dictionary_.append(block_, block_.size() - std::min(kWindowBytes, block_.size()));
    dictionary_.erase(0, dictionary_.size() - std::min(kWindowBytes, dictionary_.size()));
    // The queue of the pool bounds the blocks waiting; this bounds those compressed and unwritten.
    while (pending_.size() >= 2 * static_cast<std::size_t>(pool_.worker_count())) {
        write_oldest();
    }
    pending_.push_back(pool_.submit([input = std::move(block_), dictionary = std::move(dictionary),
                                     level = level_, strategy = strategy_, last] {
        return deflate_block(input, dictionary, level, strategy, last);
    }));
    block_ = std::string();
    block_.reserve(kBlockBytes + row_bytes_ + 1);
}

void ParallelPngWriter::write_oldest() {
    Block block = pending_.front().get();
    pending_.pop_front();
    adler_ = static_cast<std::uint32_t>(
        adler32_combine(adler_, block.adler, static_cast<z_off_t>(block.length)));
    std::string data;
    if (first_chunk_) {
        data = zlib_header(level_);
        first_chunk_ = false;
    }
    data += block.deflated;
    if (block.last) {
        put_u32(data, adler_);  // the zlib stream's check value
    }
    write_chunk("IDAT", data);
}

void ParallelPngWriter::write_chunk(const char* type, const std::string& data) {
    std::string chunk;
    chunk.reserve(data.size() + 12);
    put_u32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.append(type, 4);
    chunk += data;
    const auto crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.data() + 4),
                           static_cast<uInt>(chunk.size() - 4));
    put_u32(chunk, static_cast<std::uint32_t>(crc));
    output_.write(chunk.data(), chunk.size());
}

void ParallelPngWriter::complete() {
    if (complete_) {
        return;
    }
    if (rows_written_ != height_) {
        throw std::logic_error("ParallelPngWriter::finish: rows are missing");
    }
    submit_block(true);
    while (!pending_.empty()) {
        write_oldest();
    }
    write_chunk("IEND", {});
    complete_ = true;
}

void ParallelPngWriter::finish() {
    complete();
    output_.commit();
}

bool ParallelPngWriter::finish_new(const std::filesystem::path& file) {
    complete();
    return output_.commit_new(file);
}

}  // namespace loxera
