#include "image/png.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/safe_file.h"
#include "image/row_reader.h"

namespace loxera {

namespace {

// Deflate stores at most 258 bytes in two bits: no zlib stream is smaller than its data / 1032.
constexpr double kMostDeflateRatio = 1032;

// libpng reports errors by calling on_error, which keeps the text and jumps back to the setjmp of
// guarded(). Only guarded() calls setjmp; what it runs is libpng calls without C++ objects whose
// destructors a jump could skip.
struct ErrorText {
    std::array<char, 256> text{};
    // An allocation of libpng's failed: its error is then the image's size, not "Out of memory".
    bool out_of_memory = false;
};

png_voidp allocate(png_structp png, png_alloc_size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        static_cast<ErrorText*>(png_get_mem_ptr(png))->out_of_memory = true;
    }
    return memory;
}

void release(png_structp, png_voidp memory) {
    std::free(memory);
}

void on_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text.data(), error->text.size(), "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

template <typename Calls>
bool guarded(png_structp png, Calls&& calls) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    calls();
    return true;
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

void read_bytes(png_structp png, png_bytep data, png_size_t size) {
    auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (std::fread(data, 1, size, file) != size) {
        png_error(png, std::ferror(file) ? "the file cannot be read" : "the file ends too early");
    }
}

// An open PNG file with libpng's read structures; frees them on every path.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file) {
        check_ordinary_file(file);
        stream_.reset(std::fopen(file.string().c_str(), "rb"));
        if (!stream_) {
            throw ImageError(file, std::string("cannot open the file: ") + std::strerror(errno));
        }
        png_byte signature[8] = {};
        if (std::fread(signature, 1, sizeof signature, stream_.get()) != sizeof signature ||
            png_sig_cmp(signature, 0, sizeof signature) != 0) {
            throw ImageError(file, "not a PNG file");
        }
        std::error_code size_error;
        file_bytes_ = std::filesystem::file_size(file, size_error);
        if (size_error) {
            file_bytes_ = 0;  // checked by the reading
        }
        png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &error_, on_error, on_warning,
                                        &error_, allocate, release);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
        if (png_ == nullptr || info_ == nullptr) {
            throw ImageError(file, "not enough memory to read the file");
        }
        png_set_read_fn(png_, stream_.get(), read_bytes);
        png_set_sig_bytes(png_, sizeof signature);
        // Wider than libpng's default of one million pixels: a merged map can be wider. The
        // pixel buffer limit is enforced separately before anything is allocated.
        png_set_user_limits(png_, 0x7fffffff, 0x7fffffff);
    }
    ~Reader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    template <typename Calls>
    void run(Calls&& calls) {
        if (!guarded(png_, calls)) {
            if (error_.out_of_memory) {
                throw image_too_large(file_, png_get_image_width(png_, info_),
                                      png_get_image_height(png_, info_));
            }
            throw ImageError(file_, std::string("damaged PNG file (") + error_.text.data() + ")");
        }
    }

    // Reads the chunks before the image data. Before libpng sets aside its rows, refuses an image
    // beyond `limits` (when given; decoded as 24-bit RGB) and a header that declares more pixels
    // than the file could hold even at deflate's best.
    void read_info(const ImageLimits* limits) {
        run([&] { png_read_info(png_, info_); });
        const png_uint_32 width = png_get_image_width(png_, info_);
        const png_uint_32 height = png_get_image_height(png_, info_);
        if (limits != nullptr) {
            check_image_size(file_, width, height, 3, *limits);
        }
        const std::uint64_t bits_per_pixel =
            std::uint64_t{png_get_channels(png_, info_)} * png_get_bit_depth(png_, info_);
        const double least = static_cast<double>(width * bits_per_pixel / 8) *
                             static_cast<double>(height) / kMostDeflateRatio;
        constexpr auto kMost = std::numeric_limits<std::uint64_t>::max();
        check_file_can_hold(
            file_, file_bytes_,
            least < static_cast<double>(kMost) ? static_cast<std::uint64_t>(least) : kMost, width,
            height);
    }

    png_structp png() { return png_; }
    png_infop info() { return info_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    FilePtr stream_;
    std::uint64_t file_bytes_ = 0;
    ErrorText error_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Composites one row of RGBA on white into RGB.
void composite_on_white(const std::uint8_t* rgba, std::uint8_t* rgb, int width) {
    for (int x = 0; x < width; ++x, rgba += 4, rgb += 3) {
        const unsigned alpha = rgba[3];
        for (int c = 0; c < 3; ++c) {
            rgb[c] = static_cast<std::uint8_t>((rgba[c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
}

// Asks libpng for 8-bit RGB, or RGBA when the file has transparency; returns the channel count.
int request_rgb(Reader& reader) {
    png_structp png = reader.png();
    png_infop info = reader.info();
    reader.run([&] {
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
    });
    const int channels = png_get_channels(png, info);
    if (channels != 3 && channels != 4) {
        throw ImageError(reader.file(), "unsupported PNG colour format");
    }
    return channels;
}

// The rows of a PNG file as 24-bit RGB, transparency composited on white. An interlaced file
// spreads every row over seven passes; such a file is opened, but its rows are only read by
// read_interlaced().
class PngRows : public RowReader {
public:
    PngRows(const std::filesystem::path& file, const ImageLimits& limits) : reader_(file) {
        png_structp png = reader_.png();
        png_infop info = reader_.info();
        reader_.read_info(&limits);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        interlaced_ = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        channels_ = request_rgb(reader_);
        set_size(static_cast<int>(width), static_cast<int>(height));
        if (channels_ == 4 && !interlaced_) {
            try {
                rgba_.resize(static_cast<std::size_t>(width) * 4);
            } catch (const std::bad_alloc&) {
                throw image_too_large(file, width, height);
            }
        }
    }

    bool interlaced() const { return interlaced_; }
    int channels() const { return channels_; }
    Reader& reader() { return reader_; }

    // Reads what follows the image data; call after the last row.
    void finish() {
        png_structp png = reader_.png();
        reader_.run([&] { png_read_end(png, nullptr); });
    }

private:
    void decode_row(std::uint8_t* rgb) override {
        png_structp png = reader_.png();
        png_bytep row = channels_ == 3 ? rgb : rgba_.data();
        reader_.run([&] { png_read_row(png, row, nullptr); });
        if (channels_ == 4) {
            composite_on_white(rgba_.data(), rgb, width());
        }
    }

    Reader reader_;
    bool interlaced_ = false;
    int channels_ = 3;
    std::vector<std::uint8_t> rgba_;
};

// An interlaced image arrives in seven passes, each adding pixels to every row, so it is decoded
// whole; transparency is composited once the last pass has completed each pixel.
Bitmap read_interlaced(PngRows& rows, const ImageLimits& limits) {
    png_structp png = rows.reader().png();
    const int w = rows.width();
    const int h = rows.height();
    const std::filesystem::path& file = rows.reader().file();
    check_image_size(file, w, h, rows.channels(), limits);  // 4 with alpha
    Bitmap bitmap = bitmap_for_decoding(file, w, h);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    std::unique_ptr<std::uint8_t[]> rgba;
    if (rows.channels() == 4) {
        try {
            rgba = std::make_unique_for_overwrite<std::uint8_t[]>(stride * h);
        } catch (const std::bad_alloc&) {
            throw image_too_large(file, w, h);
        }
    }
    for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
        for (int y = 0; y < h; ++y) {
            png_bytep row =
                rgba ? rgba.get() + static_cast<std::size_t>(y) * stride : bitmap.row(y);
            rows.reader().run([&] { png_read_row(png, row, nullptr); });
        }
    }
    if (rgba) {
        for (int y = 0; y < h; ++y) {
            composite_on_white(rgba.get() + static_cast<std::size_t>(y) * stride, bitmap.row(y), w);
        }
    }
    rows.finish();
    return bitmap;
}

}  // namespace

PngHeader read_png_header(const std::filesystem::path& file) {
    Reader reader(file);
    reader.read_info(nullptr);
    return {static_cast<int>(png_get_image_width(reader.png(), reader.info())),
            static_cast<int>(png_get_image_height(reader.png(), reader.info()))};
}

Bitmap read_png(const std::filesystem::path& file, const ImageLimits& limits) {
    PngRows rows(file, limits);
    if (rows.interlaced()) {
        return read_interlaced(rows, limits);
    }
    // Every row is written as the data arrive, so a file whose header promises far more rows
    // than it holds fails after touching only the memory of the rows it had.
    Bitmap bitmap = bitmap_for_decoding(file, rows.width(), rows.height());
    for (int y = 0; y < rows.height(); ++y) {
        rows.read_row(bitmap.row(y));
    }
    rows.finish();
    return bitmap;
}

std::unique_ptr<RowReader> open_png_rows(const std::filesystem::path& file,
                                         const ImageLimits& limits) {
    auto rows = std::make_unique<PngRows>(file, limits);
    if (rows->interlaced()) {
        return std::make_unique<BitmapRows>(read_interlaced(*rows, limits));
    }
    return rows;
}

// The merged map is written by ParallelPngWriter, which chooses each row's filter by its own
// estimate: rows of flat colours and thin lines stay unfiltered, where deflate finds long matches
// (libpng's choice, the least sum of magnitudes, makes such a map about a quarter larger), and
// shaded or photographic rows are filtered (5 to 30 % fewer bytes on such pictures). Level 6,
// libvips's default, with zlib's memory level 9 writes maps of bench/merge/make_map.py 46080 and
// 25600 pixels wide a little smaller than libvips; level 3 wrote them 15 to 28 % larger (4 % at
// 10240 pixels) in about half the compression time, which runs on the workers. Z_FILTERED makes
// such maps some 2 % larger.
PngOptions map_png_options() {
    return PngOptions{6, Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS};
}

PngOptions document_png_options() {
    return PngOptions{7, 0, PNG_FILTER_NONE};
}

// Run-length matching after the Sub filter: flat areas become runs of zeros, and content that
// does not compress (photos, noise) costs little time instead of a long match search. Against
// level 1 without filters, tiles of a map come out some 25 % larger and a worst-case tile is
// saved in about half the time.
PngOptions tile_png_options() {
    return PngOptions{1, Z_RLE, PNG_FILTER_SUB};
}

struct PngWriter::State {
    explicit State(const std::filesystem::path& file) : output(file) {}
    ~State() { png_destroy_write_struct(&png, &info); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    template <typename Calls>
    void run(Calls&& calls) {
        if (!guarded(png, calls)) {
            if (write_failure) {
                std::rethrow_exception(write_failure);
            }
            throw ImageError(output.target(),
                             std::string("cannot write the PNG file (") + error.text.data() + ")");
        }
    }

    // Write to the disk only after the last row; the file's own errors are kept as they are.
    void end() {
        if (rows_written != height) {
            throw std::logic_error("PngWriter::finish: rows are missing");
        }
        if (!ended) {
            run([this] { png_write_end(png, nullptr); });
            ended = true;
        }
    }

    SafeFile output;
    std::exception_ptr write_failure;
    ErrorText error;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int height = 0;
    int rows_written = 0;
    bool ended = false;
};

namespace {

// No exception may cross libpng's C frames: a write failure is kept and rethrown after the jump.
void write_bytes(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<PngWriter::State*>(png_get_io_ptr(png));
    bool written = true;
    try {
        state->output.write(data, size);
    } catch (...) {
        state->write_failure = std::current_exception();
        written = false;
    }
    if (!written) {
        png_error(png, "the file cannot be written");
    }
}

void flush_nothing(png_structp) {}

}  // namespace

PngWriter::PngWriter(const std::filesystem::path& file, int width, int height,
                     const PngOptions& options) {
    if (width < 1 || height < 1) {
        throw ImageError(file, "cannot write an image of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels");
    }
    state_ = std::make_unique<State>(file);
    State& s = *state_;
    s.height = height;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s.error, on_error, on_warning);
    if (s.png != nullptr) {
        s.info = png_create_info_struct(s.png);
    }
    if (s.png == nullptr || s.info == nullptr) {
        throw ImageError(file, "not enough memory to write the file");
    }
    png_structp png = s.png;
    png_infop info = s.info;
    s.run([&] {
        png_set_write_fn(png, &s, write_bytes, flush_nothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (options.x_pixels_per_metre > 0 && options.y_pixels_per_metre > 0) {
            png_set_pHYs(png, info, static_cast<png_uint_32>(options.x_pixels_per_metre),
                         static_cast<png_uint_32>(options.y_pixels_per_metre),
                         PNG_RESOLUTION_METER);
        }
        png_set_compression_level(png, options.compression_level);
        png_set_compression_strategy(png, options.strategy);
        if (options.filters != 0) {
            png_set_filter(png, PNG_FILTER_TYPE_BASE, options.filters);
        }
        png_write_info(png, info);
    });
}

PngWriter::~PngWriter() = default;

void PngWriter::write_row(const std::uint8_t* rgb) {
    State& s = *state_;
    if (s.rows_written == s.height) {
        throw std::logic_error("PngWriter::write_row: every row has been written");
    }
    png_structp png = s.png;
    // libpng takes a non-const row but only reads it.
    auto row = const_cast<png_bytep>(rgb);
    s.run([&] { png_write_row(png, row); });
    ++s.rows_written;
}

void PngWriter::finish() {
    state_->end();
    state_->output.commit();
}

bool PngWriter::finish_new(const std::filesystem::path& file) {
    state_->end();
    return state_->output.commit_new(file);
}

void write_png(const std::filesystem::path& file, const Bitmap& bitmap, const PngOptions& options) {
    PngWriter writer(file, bitmap.width(), bitmap.height(), options);
    if (bitmap.format() == Bitmap::Format::Rgb24) {
        for (int y = 0; y < bitmap.height(); ++y) {
            writer.write_row(bitmap.row(y));
        }
    } else {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(bitmap.width()) * 3);
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                const Rgb colour = bitmap.pixel(x, y);
                rgb[3 * x] = colour.r;
                rgb[3 * x + 1] = colour.g;
                rgb[3 * x + 2] = colour.b;
            }
            writer.write_row(rgb.data());
        }
    }
    writer.finish();
}

}  // namespace loxera
