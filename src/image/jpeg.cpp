#include "image/jpeg.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <cstring>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <cerrno>
#include <csetjmp>
#include <memory>
#include <string>
#include <vector>

namespace loxera {

namespace {

// More scans than any sensible progressive file has; a hostile file with thousands of tiny scans
// would otherwise keep the decoder busy for minutes.
constexpr int kMaxScans = 1000;

// libjpeg reports errors through error_exit, which must not return: on_error_exit keeps the text
// and jumps back to the setjmp of guarded(), the only place that calls setjmp.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
    int code;  // libjpeg's message code of the error
};

void on_error_exit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->text);
    errors->code = cinfo->err->msg_code;
    std::longjmp(errors->jump, 1);
}

// The errors that say the image is larger than libjpeg can hold, in its own limits or in memory.
bool size_beyond_reach(int code) {
    return code == JERR_OUT_OF_MEMORY || code == JERR_IMAGE_TOO_BIG || code == JERR_WIDTH_OVERFLOW;
}

// A file cut short is an error rather than an image padded with grey; other warnings (extraneous
// bytes and the like, common in real files) are ignored.
void on_message(j_common_ptr cinfo, int level) {
    const int code = cinfo->err->msg_code;
    if (level == -1 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        on_error_exit(cinfo);
    }
}

void on_progress(j_common_ptr cinfo) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kMaxScans) {
        auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(errors->text, sizeof errors->text, "more than %d scans", kMaxScans);
        errors->code = 0;
        std::longjmp(errors->jump, 1);
    }
}

template <typename Calls>
bool guarded(ErrorManager& errors, Calls&& calls) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    calls();
    return true;
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libjpeg's decompressor with its error manager; destroyed on every path.
class Decoder {
public:
    explicit Decoder(const std::filesystem::path& file) : file_(file) {
        check_ordinary_file(file);
        stream_.reset(std::fopen(file.string().c_str(), "rb"));
        if (!stream_) {
            throw ImageError(file, std::string("cannot open the file: ") + std::strerror(errno));
        }
        unsigned char marker[2] = {};
        if (std::fread(marker, 1, 2, stream_.get()) != 2 || marker[0] != 0xFF ||
            marker[1] != 0xD8) {
            throw ImageError(file, "not a JPEG file");
        }
        std::rewind(stream_.get());
        cinfo_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = on_error_exit;
        errors_.base.emit_message = on_message;
        progress_.progress_monitor = on_progress;
        run([&] {
            jpeg_create_decompress(&cinfo_);
            created_ = true;
            cinfo_.progress = &progress_;
            jpeg_stdio_src(&cinfo_, stream_.get());
        });
    }
    ~Decoder() {
        if (created_) {
            jpeg_destroy_decompress(&cinfo_);
        }
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    template <typename Calls>
    void run(Calls&& calls) {
        if (!guarded(errors_, calls)) {
            if (size_beyond_reach(errors_.code)) {
                throw image_too_large(file_, cinfo_.image_width, cinfo_.image_height);
            }
            throw ImageError(file_, std::string("damaged JPEG file (") + errors_.text + ")");
        }
    }

    jpeg_decompress_struct& cinfo() { return cinfo_; }

private:
    std::filesystem::path file_;
    std::unique_ptr<std::FILE, CloseFile> stream_;
    ErrorManager errors_{};
    jpeg_progress_mgr progress_{};
    jpeg_decompress_struct cinfo_{};
    bool created_ = false;
};

// CMYK as Adobe writes it (inverted samples) or plain, to RGB.
void cmyk_to_rgb(const std::uint8_t* cmyk, std::uint8_t* rgb, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? cmyk[c] : 255u - cmyk[c];
            rgb[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
        }
    }
}

// The rows of a JPEG file as 24-bit RGB.
class JpegRows : public RowReader {
public:
    JpegRows(const std::filesystem::path& file, const ImageLimits& limits)
        : decoder_(file), file_(file) {
        jpeg_decompress_struct& cinfo = decoder_.cinfo();
        decoder_.run([&] { jpeg_read_header(&cinfo, TRUE); });
        check_image_size(file, cinfo.image_width, cinfo.image_height, 3, limits);
        cmyk_ = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        cinfo.out_color_space = cmyk_ ? JCS_CMYK : JCS_RGB;
        decoder_.run([&] { jpeg_start_decompress(&cinfo); });
        set_size(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
        cmyk_row_.resize(cmyk_ ? static_cast<std::size_t>(width()) * 4 : 0);
        inverted_ = cinfo.saw_Adobe_marker != 0;
    }

    // Reads what follows the last row; call after it.
    void finish() {
        jpeg_decompress_struct& cinfo = decoder_.cinfo();
        decoder_.run([&] { jpeg_finish_decompress(&cinfo); });
    }

private:
    void decode_row(std::uint8_t* rgb) override {
        jpeg_decompress_struct& cinfo = decoder_.cinfo();
        JSAMPROW row = cmyk_ ? cmyk_row_.data() : rgb;
        JDIMENSION read = 0;
        decoder_.run([&] { read = jpeg_read_scanlines(&cinfo, &row, 1); });
        if (read != 1) {
            throw ImageError(file_, "damaged JPEG file (no more rows)");
        }
        if (cmyk_) {
            cmyk_to_rgb(cmyk_row_.data(), rgb, width(), inverted_);
        }
    }

    Decoder decoder_;
    std::filesystem::path file_;
    bool cmyk_ = false;
    bool inverted_ = false;
    std::vector<std::uint8_t> cmyk_row_;
};

}  // namespace

Bitmap read_jpeg(const std::filesystem::path& file, const ImageLimits& limits) {
    JpegRows rows(file, limits);
    Bitmap bitmap = bitmap_for_decoding(file, rows.width(), rows.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        rows.read_row(bitmap.row(y));
    }
    rows.finish();
    return bitmap;
}

std::unique_ptr<RowReader> open_jpeg_rows(const std::filesystem::path& file,
                                          const ImageLimits& limits) {
    return std::make_unique<JpegRows>(file, limits);
}

}  // namespace loxera
