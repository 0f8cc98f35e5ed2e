#include "image/parallel_png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace loxera {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kWindowBytes = std::size_t{1} << 15;
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPixelBytes = 3;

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

// Row filters. Each byte of a filtered row is the image byte less a prediction from the byte one
// pixel to its left (a), the byte above it (b) and the byte above and left (c), taken as 0 beyond
// the left edge and above the first row.
enum FilterType : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };
constexpr int kFilterTypes = 5;

template <FilterType type>
inline std::int16_t predict(std::int16_t a, std::int16_t b, std::int16_t c) {
    if constexpr (type == kNone) {
        return 0;
    } else if constexpr (type == kSub) {
        return a;
    } else if constexpr (type == kUp) {
        return b;
    } else if constexpr (type == kAverage) {
        return static_cast<std::int16_t>((a + b) >> 1);
    } else {
        const auto p = static_cast<std::int16_t>(b - c);
        const auto q = static_cast<std::int16_t>(a - c);
        const auto pq = static_cast<std::int16_t>(p + q);
        const auto pa = p < 0 ? static_cast<std::int16_t>(-p) : p;
        const auto pb = q < 0 ? static_cast<std::int16_t>(-q) : q;
        const auto pc = pq < 0 ? static_cast<std::int16_t>(-pq) : pq;
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
}

// Bytes [begin, end) of the row filtered with `type`. The loop over 16 bytes at a time is written
// so that the compiler turns it into vector instructions, 16-bit lanes being enough for Paeth.
template <FilterType type>
void filter_bytes(const std::uint8_t* __restrict row, const std::uint8_t* __restrict above,
                  std::uint8_t* __restrict out, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    for (; i < end && i < kPixelBytes; ++i) {
        out[i] = static_cast<std::uint8_t>(row[i] - predict<type>(0, above[i], 0));
    }
    for (; i + 16 <= end; i += 16) {
        for (std::size_t k = 0; k < 16; ++k) {
            const std::size_t at = i + k;
            out[at] = static_cast<std::uint8_t>(
                row[at] - predict<type>(row[at - kPixelBytes], above[at], above[at - kPixelBytes]));
        }
    }
    for (; i < end; ++i) {
        out[i] = static_cast<std::uint8_t>(
            row[i] - predict<type>(row[i - kPixelBytes], above[i], above[i - kPixelBytes]));
    }
}

void filter_bytes(FilterType type, const std::uint8_t* row, const std::uint8_t* above,
                  std::uint8_t* out, std::size_t begin, std::size_t end) {
    switch (type) {
        case kNone:
            std::memcpy(out + begin, row + begin, end - begin);
            break;
        case kSub:
            filter_bytes<kSub>(row, above, out, begin, end);
            break;
        case kUp:
            filter_bytes<kUp>(row, above, out, begin, end);
            break;
        case kAverage:
            filter_bytes<kAverage>(row, above, out, begin, end);
            break;
        case kPaeth:
            filter_bytes<kPaeth>(row, above, out, begin, end);
            break;
    }
}

// The bits deflate would spend on a filtered row, roughly: a byte equal to the byte one pixel to
// its left, in a run of at least a pixel of such bytes, goes into a match whose length and distance
// cost about kMatchBits for the run; every other byte is a literal, at the entropy of the literals'
// values in the row. Unlike libpng's sum of the bytes' magnitudes, this sees that flat colours and
// thin lines compress best unfiltered, where their pixels repeat exactly (a filter turns each edge
// into differences that depend on the neighbours), and that smooth shading and photographs
// compress best filtered, where small differences replace values that never repeat.
class CostEstimate {
public:
    void add(const std::uint8_t* bytes, std::size_t begin, std::size_t end) {
        std::size_t i = begin;
        for (; i < end && i < kPixelBytes; ++i) {
            literal(bytes[i]);  // nothing to its left
        }
        std::size_t run = 0;  // repeating bytes just before i
        auto step = [&](std::size_t at) {
            if (bytes[at] == bytes[at - kPixelBytes]) {
                ++run;
                return;
            }
            if (run > 0) {
                end_run(bytes, at, run);
            }
            literal(bytes[at]);
        };
        for (; i + 8 <= end; i += 8) {
            std::uint64_t word = 0;
            std::uint64_t left = 0;
            std::memcpy(&word, bytes + i, 8);
            std::memcpy(&left, bytes + i - kPixelBytes, 8);
            if (word == left) {
                run += 8;
                continue;
            }
            for (std::size_t k = 0; k < 8; ++k) {
                step(i + k);
            }
        }
        for (; i < end; ++i) {
            step(i);
        }
        if (run > 0) {
            end_run(bytes, end, run);
        }
    }

    double bits() const {
        double bits = static_cast<double>(matches_) * kMatchBits;
        if (literals_ > 0) {
            bits += static_cast<double>(literals_) * std::log2(static_cast<double>(literals_));
            for (const std::uint8_t value : seen_) {
                const auto count = static_cast<double>(counts_[value]);
                bits -= count * std::log2(count);
            }
        }
        return bits;
    }

    std::size_t literals() const { return literals_; }

    void clear() {
        for (const std::uint8_t value : seen_) {
            counts_[value] = 0;
        }
        seen_.clear();
        literals_ = 0;
        matches_ = 0;
    }

private:
    static constexpr double kMatchBits = 8;

    // The run of `run` repeating bytes before `at` is a match if it is a pixel long at least.
    void end_run(const std::uint8_t* bytes, std::size_t at, std::size_t& run) {
        if (run >= kPixelBytes) {
            ++matches_;
        } else {
            for (std::size_t k = at - run; k < at; ++k) {
                literal(bytes[k]);
            }
        }
        run = 0;
    }

    void literal(std::uint8_t value) {
        if (counts_[value]++ == 0) {
            seen_.push_back(value);
        }
        ++literals_;
    }

    std::array<std::uint32_t, 256> counts_{};
    std::vector<std::uint8_t> seen_;
    std::size_t literals_ = 0;
    std::size_t matches_ = 0;
};

// Chooses each row's filter among the allowed types by CostEstimate, and filters it. A long row is
// judged on a sample: a stretch of kSampleBytes in every kSampleStride, spread over the whole row.
class RowFilter {
public:
    RowFilter(std::size_t row_bytes, unsigned allowed)
        : row_bytes_(row_bytes), allowed_(allowed), zeros_(row_bytes, 0) {
        for (int type = 0; type < kFilterTypes; ++type) {
            if (allowed_ & (1u << type)) {
                ++allowed_count_;
                only_ = static_cast<FilterType>(type);
            }
        }
        scratch_.resize(row_bytes_);
    }

    // Writes the filter type byte and the filtered row to out[0 .. row_bytes]. `above` is the
    // image row above, null for the first. `out + 1` may be `row` itself: the row is read whole
    // before it is written.
    void filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
        if (above == nullptr) {
            above = zeros_.data();
        }
        const FilterType type = allowed_count_ == 1 ? only_ : choose(row, above);
        out[0] = type;
        if (type == kNone) {
            if (out + 1 != row) {
                std::memmove(out + 1, row, row_bytes_);
            }
            return;
        }
        filter_bytes(type, row, above, scratch_.data(), 0, row_bytes_);
        std::memcpy(out + 1, scratch_.data(), row_bytes_);
    }

private:
    static constexpr std::size_t kSampleBytes = 768;  // whole pixels
    static constexpr std::size_t kSampleStride = 4 * kSampleBytes;

    FilterType choose(const std::uint8_t* row, const std::uint8_t* above) {
        FilterType best = kNone;
        double best_bits = 0;
        bool first = true;
        for (int t = 0; t < kFilterTypes; ++t) {
            if (!(allowed_ & (1u << t))) {
                continue;
            }
            const auto type = static_cast<FilterType>(t);
            estimate_.clear();
            std::size_t sampled = 0;
            for (std::size_t begin = 0; begin < row_bytes_; begin += kSampleStride) {
                const std::size_t end = std::min(begin + kSampleBytes, row_bytes_);
                // The pixel before the stretch too, as the estimate compares with it.
                const std::size_t from = begin < kPixelBytes ? 0 : begin - kPixelBytes;
                filter_bytes(type, row, above, scratch_.data(), from, end);
                estimate_.add(scratch_.data(), begin, end);
                sampled += end - begin;
            }
            double bits = estimate_.bits();
            if (type == kNone) {
                // Flat colours and thin lines: when three bytes in four repeat the pixel to their
                // left, no filter does better, and the others need not be tried.
                if (estimate_.literals() * 4 <= sampled) {
                    return kNone;
                }
                // The estimate sees matches with the next pixel only; deflate finds longer ones
                // further back, more often in unfiltered rows, where exact colours recur, than in
                // filtered ones, whose bytes depend on the neighbours. So a filter must promise a
                // fifth fewer bits: a gently shaded map (a level or two of difference here and
                // there) then stays unfiltered, as it compresses best, while photographs and
                // strong shading are filtered.
                bits *= 0.8;
            }
            if (first || bits < best_bits) {
                best = type;
                best_bits = bits;
                first = false;
            }
        }
        return best;
    }

    std::size_t row_bytes_;
    unsigned allowed_;
    int allowed_count_ = 0;
    FilterType only_ = kNone;
    std::vector<std::uint8_t> zeros_;
    std::vector<std::uint8_t> scratch_;
    CostEstimate estimate_;
};

// The filter types a PngOptions::filters value allows, one bit per type: the PNG_FILTER_* flags,
// or one PNG_FILTER_VALUE_* as libpng takes it, and all five for 0.
unsigned allowed_filter_types(int filters) {
    if (filters == 0) {
        return 0x1F;
    }
    if (filters >= PNG_FILTER_VALUE_NONE && filters <= PNG_FILTER_VALUE_PAETH) {
        return 1u << filters;
    }
    unsigned allowed = 0;
    const int flags[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                         PNG_FILTER_PAETH};
    for (int type = 0; type < kFilterTypes; ++type) {
        if (filters & flags[type]) {
            allowed |= 1u << type;
        }
    }
    return allowed != 0 ? allowed : 1u << kNone;
}

std::uint8_t* bytes_of(std::string& text) {
    return reinterpret_cast<std::uint8_t*>(text.data());
}

const std::uint8_t* bytes_of(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Adler-32 of `data` continuing `adler`, the value zlib's adler32() gives, in 32-byte steps the
// compiler turns into vector instructions: over a step, s1 grows by the bytes' sum and s2 by 32
// times s1 at the step's start plus the bytes weighted 32, 31, ..., 1. The sums are reduced
// modulo 65521 every 64 KiB, long before 64 bits could overflow.
std::uint32_t adler32_update(std::uint32_t adler, const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kModulus = 65521;
    constexpr std::size_t kStep = 32;
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    std::uint64_t s1 = adler & 0xFFFF;
    std::uint64_t s2 = adler >> 16;
    while (size >= kStep) {
        const std::size_t steps = std::min(size, kChunk) / kStep;
        std::array<std::uint32_t, kStep> column{};  // the sum of the bytes at each place of a step
        std::uint64_t s1_at_steps = 0;
        for (std::size_t n = 0; n < steps; ++n, data += kStep) {
            s1_at_steps += s1;
            std::uint32_t sum = 0;
            for (std::size_t k = 0; k < kStep; ++k) {
                column[k] += data[k];
                sum += data[k];
            }
            s1 += sum;
        }
        std::uint64_t weighted = 0;
        for (std::size_t k = 0; k < kStep; ++k) {
            weighted += (kStep - k) * std::uint64_t{column[k]};
        }
        s2 = (s2 + kStep * s1_at_steps + weighted) % kModulus;
        s1 %= kModulus;
        size -= steps * kStep;
    }
    for (; size > 0; --size) {
        s1 += *data++;
        s2 += s1;
    }
    return static_cast<std::uint32_t>((s2 % kModulus) << 16 | (s1 % kModulus));
}

// zlib's memory level: a hash table of 2^16 entries where the default has 2^15, which finds a few
// more matches (some 0.2 % fewer bytes for merged maps) in about the same time.
constexpr int kMemoryLevel = 9;

// A deflate state and output buffer, kept from block to block: deflateReset() leaves the state as
// deflateInit2() makes it, without allocating its tables again.
class Deflater {
public:
    Deflater() = default;
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() {
        if (ready_) {
            deflateEnd(&z_);
        }
    }

    z_stream& start(int level, int strategy) {
        if (ready_ && level == level_ && strategy == strategy_) {
            deflateReset(&z_);
            return z_;
        }
        if (ready_) {
            deflateEnd(&z_);
            ready_ = false;
        }
        z_ = z_stream{};
        if (deflateInit2(&z_, level, Z_DEFLATED, -15, kMemoryLevel, strategy) != Z_OK) {
            throw std::runtime_error("cannot start zlib compression");
        }
        ready_ = true;
        level_ = level;
        strategy_ = strategy;
        return z_;
    }

    std::vector<unsigned char> output;

private:
    z_stream z_{};
    bool ready_ = false;
    int level_ = 0;
    int strategy_ = 0;
};

}  // namespace

// The deflate states of one writer's blocks: a block borrows one and gives it back, so there are
// never more of them than blocks compressing at once, and they go with the writer and its last
// block.
class DeflaterCache {
public:
    std::unique_ptr<Deflater> borrow() {
        const std::lock_guard lock(mutex_);
        if (idle_.empty()) {
            return std::make_unique<Deflater>();
        }
        std::unique_ptr<Deflater> deflater = std::move(idle_.back());
        idle_.pop_back();
        return deflater;
    }

    void give_back(std::unique_ptr<Deflater> deflater) {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(deflater));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Deflater>> idle_;
};

namespace {

// Raw deflate of one block, primed with the bytes before it. A block that is not the last ends
// with a sync flush, so the next block's bits start on a byte boundary.
std::string deflate_block(Deflater& deflater, const std::string& input,
                          const std::string& dictionary, int level, int strategy, bool last) {
    z_stream& z = deflater.start(level, strategy);
    if (!dictionary.empty()) {
        deflateSetDictionary(&z, bytes_of(dictionary), static_cast<uInt>(dictionary.size()));
    }
    std::vector<unsigned char>& output = deflater.output;
    output.resize(std::max<std::size_t>(output.size(),
                                        deflateBound(&z, static_cast<uLong>(input.size())) + 64));
    z.next_in = const_cast<Bytef*>(bytes_of(input));
    z.avail_in = static_cast<uInt>(input.size());
    z.total_out = 0;
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        const std::size_t done = z.total_out;
        z.next_out = output.data() + done;
        z.avail_out = static_cast<uInt>(output.size() - done);
        const int result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR) {
            throw std::runtime_error("zlib compression failed");
        }
        const bool complete = last ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0;
        if (complete) {
            break;
        }
        output.resize(output.size() * 2);
    }
    return std::string(reinterpret_cast<const char*>(output.data()), z.total_out);
}

// Filters and deflates one block. `rows` holds whole rows, each a byte for its filter type and the
// row's pixels; `before` the rows before them in the same form, enough to rebuild the filtered
// bytes of the window before the block (its dictionary) and the row above its first. The rows
// before the first of `before` are not there, so that one only serves as the row above, unless it
// is the image's first row. The block's buffer comes back with it, to be used again.
ParallelPngWriter::Block filter_and_deflate(std::string rows, const std::string& before,
                                            bool before_from_top, std::size_t row_bytes,
                                            unsigned filters, int level, int strategy,
                                            bool last, DeflaterCache& deflaters) {
    const std::size_t stride = row_bytes + 1;
    RowFilter filter(row_bytes, filters);
    std::string dictionary;
    const std::size_t rows_before = before.size() / stride;
    const std::uint8_t* above_block = nullptr;
    if (rows_before > 0) {
        const std::size_t first = before_from_top ? 0 : 1;
        std::string filtered((rows_before - first) * stride, '\0');
        for (std::size_t r = first; r < rows_before; ++r) {
            const std::uint8_t* row = bytes_of(before) + r * stride + 1;
            filter.filter(row, r > 0 ? row - stride : nullptr,
                          bytes_of(filtered) + (r - first) * stride);
        }
        dictionary = filtered.substr(filtered.size() - std::min(kWindowBytes, filtered.size()));
        above_block = bytes_of(before) + (rows_before - 1) * stride + 1;
    }
    // From the last row up, in place: the row above each row is still unfiltered when it is used.
    // The check value is summed row by row while the row is at hand.
    ParallelPngWriter::Block block;
    block.length = rows.size();
    block.last = last;
    std::uint32_t adler = 1;  // of no bytes
    for (std::size_t r = rows.size() / stride; r-- > 0;) {
        std::uint8_t* at = bytes_of(rows) + r * stride;
        filter.filter(at + 1, r > 0 ? at + 1 - stride : above_block, at);
        const std::uint32_t row_adler = adler32_update(1, at, stride);
        adler = static_cast<std::uint32_t>(adler32_combine(
            row_adler, adler, static_cast<z_off_t>(rows.size() - (r + 1) * stride)));
    }
    block.adler = adler;
    std::unique_ptr<Deflater> deflater = deflaters.borrow();
    block.deflated = deflate_block(*deflater, rows, dictionary, level, strategy, last);
    deflaters.give_back(std::move(deflater));
    block.spent = std::move(rows);
    return block;
}

}  // namespace

ParallelPngWriter::ParallelPngWriter(const std::filesystem::path& file, int width, int height,
                                     const PngOptions& options, WorkerPool& pool)
    : output_(file),
      pool_(pool),
      level_(options.compression_level),
      strategy_(options.strategy),
      filters_(allowed_filter_types(options.filters)),
      row_bytes_(static_cast<std::size_t>(width) * 3),
      height_(height),
      deflaters_(std::make_shared<DeflaterCache>()) {
    if (width < 1 || height < 1) {
        throw ImageError(file, "cannot write an image of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels");
    }
    output_.write(kSignature.data(), kSignature.size());
    std::string header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header += {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, not interlaced
    write_chunk("IHDR", header);
    // The rows that cover the window before a block, and the one above them.
    const std::size_t stride = row_bytes_ + 1;
    context_rows_ = (kWindowBytes + stride - 1) / stride + 1;
    block_.reserve(kBlockBytes + stride);
}

// Compressions still running use only their own copies of the data.
ParallelPngWriter::~ParallelPngWriter() = default;

void ParallelPngWriter::write_row(const std::uint8_t* rgb) {
    if (rows_written_ == height_) {
        throw std::logic_error("ParallelPngWriter::write_row: every row has been written");
    }
    block_ += '\0';  // the filter type, chosen with the block
    block_.append(reinterpret_cast<const char*>(rgb), row_bytes_);
    ++rows_written_;
    if (block_.size() >= kBlockBytes && rows_written_ < height_) {
        submit_block(false);
    }
}

void ParallelPngWriter::submit_block(bool last) {
    const std::size_t stride = row_bytes_ + 1;
    // This block's context is the rows kept before it; the next block's, the last rows up to this
    // block's end.
    std::string before = std::move(context_);
    const bool before_from_top = rows_written_before_block_ * stride == before.size();
    const std::size_t block_rows = block_.size() / stride;
    const std::size_t keep = std::min(context_rows_, rows_written_before_block_ + block_rows);
    if (block_rows >= keep) {
        context_.assign(block_, block_.size() - keep * stride, keep * stride);
    } else {
        context_.assign(before, before.size() - (keep - block_rows) * stride,
                        (keep - block_rows) * stride);
        context_ += block_;
    }
    rows_written_before_block_ += block_rows;
    // The queue of the pool bounds the blocks waiting; this bounds those compressed and unwritten.
    while (pending_.size() >= 2 * static_cast<std::size_t>(pool_.worker_count())) {
        write_oldest();
    }
    pending_.push_back(pool_.submit([rows = std::move(block_), before = std::move(before),
                                     before_from_top, row_bytes = row_bytes_, filters = filters_,
                                     level = level_, strategy = strategy_, last,
                                     deflaters = deflaters_]() mutable {
        return filter_and_deflate(std::move(rows), before, before_from_top, row_bytes, filters,
                                  level, strategy, last, *deflaters);
    }));
    if (spare_.empty()) {
        block_ = std::string();
    } else {
        block_ = std::move(spare_.back());
        spare_.pop_back();
        block_.clear();
    }
    block_.reserve(kBlockBytes + stride);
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
    spare_.push_back(std::move(block.spent));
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
