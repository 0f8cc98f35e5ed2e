#pragma once

// The tests' JPEG writer, through libjpeg-turbo: the program only reads JPEG files, so the tests
// make their own. Header only: a test that includes it links JPEG::JPEG.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace loxera::test {

// The samples of a pixel: 1 (grey), 3 (R, G, B) or 4 (C, M, Y, K). libjpeg marks a CMYK file as
// Adobe's, whose samples are inverted: 0 is full ink.
enum class JpegColours { Grey, Rgb, Cmyk };

struct JpegSettings {
    int quality = 75;  // libjpeg's default
    bool progressive = false;
};

namespace jpeg_writer_detail {

struct Compress {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg's error exit must not return: keep its text and jump back into compress().
[[noreturn]] inline void jump_back(j_common_ptr cinfo) {
    auto* self = static_cast<Compress*>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, self->message);
    std::longjmp(self->jump, 1);
}

// The only function that calls setjmp: it holds no C++ object a jump could skip. False, with
// libjpeg's text in c.message, when libjpeg failed.
inline bool compress(Compress& c, std::FILE* out, int width, int height, int components,
                     J_COLOR_SPACE space, const std::uint8_t* samples, JpegSettings settings) {
    c.cinfo.err = jpeg_std_error(&c.errors);
    c.errors.error_exit = jump_back;
    c.cinfo.client_data = &c;
    if (setjmp(c.jump) != 0) {
        jpeg_destroy_compress(&c.cinfo);
        return false;
    }
    jpeg_create_compress(&c.cinfo);
    jpeg_stdio_dest(&c.cinfo, out);
    c.cinfo.image_width = static_cast<JDIMENSION>(width);
    c.cinfo.image_height = static_cast<JDIMENSION>(height);
    c.cinfo.input_components = components;
    c.cinfo.in_color_space = space;
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, settings.quality, TRUE);
    if (settings.progressive) {
        jpeg_simple_progression(&c.cinfo);
    }
    jpeg_start_compress(&c.cinfo, TRUE);
    const std::size_t row_bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    for (int y = 0; y < height; ++y) {
        // libjpeg takes the rows as non-const but only reads them.
        auto row = const_cast<JSAMPROW>(samples + static_cast<std::size_t>(y) * row_bytes);
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    jpeg_destroy_compress(&c.cinfo);
    return true;
}

}  // namespace jpeg_writer_detail

// Writes a width x height JPEG file of `samples`: rows from the top, each width x the samples of
// `colours` bytes, packed (a Bitmap::Format::Rgb24 bitmap's data() with JpegColours::Rgb).
// Throws std::invalid_argument when `samples` is not that size, std::runtime_error naming the
// file when it cannot be written.
inline void write_jpeg(const std::filesystem::path& file, int width, int height,
                       JpegColours colours, std::span<const std::uint8_t> samples,
                       JpegSettings settings = {}) {
    const int components = colours == JpegColours::Grey ? 1 : colours == JpegColours::Rgb ? 3 : 4;
    const J_COLOR_SPACE space = colours == JpegColours::Grey  ? JCS_GRAYSCALE
                                : colours == JpegColours::Rgb ? JCS_RGB
                                                              : JCS_CMYK;
    if (width <= 0 || height <= 0 ||
        samples.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              static_cast<std::size_t>(components)) {
        throw std::invalid_argument("write_jpeg: " + std::to_string(samples.size()) +
                                    " samples for " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels of " +
                                    std::to_string(components) + " samples");
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("write_jpeg: cannot open " + file.string());
    }
    jpeg_writer_detail::Compress c;
    const bool written = jpeg_writer_detail::compress(c, out, width, height, components, space,
                                                      samples.data(), settings);
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        throw std::runtime_error("write_jpeg: cannot write " + file.string() + ": " +
                                 (written ? "the file cannot be closed" : c.message));
    }
}

}  // namespace loxera::test
