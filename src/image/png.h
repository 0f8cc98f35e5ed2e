#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "image/bitmap.h"
#include "image/image_error.h"
#include "image/row_reader.h"

// PNG files through libpng. Every failure, a damaged or hostile file included, is an ImageError
// that names the file; libpng's error jumps never leave the functions of png.cpp. A name that is
// not an ordinary file (check_ordinary_file) is refused without being opened, and a header that
// declares more pixels than its file could hold (check_file_can_hold) before any row is set aside;
// an allocation that fails is the image's ImageError (image_too_large).

namespace loxera {

struct PngHeader {
    int width = 0;
    int height = 0;
};

// The size of a PNG image, read from its header only (no pixel data is decoded). Throws
// ImageError when the file is missing, is no PNG file or its header is damaged.
PngHeader read_png_header(const std::filesystem::path& file);

// The whole image as 24-bit RGB, whatever the colour type and bit depth of the file: palettes and
// grey levels are expanded, 16-bit samples scaled to 8 bits, transparency composited on white.
// Throws ImageError for a missing, damaged or truncated file and for an image beyond `limits`.
Bitmap read_png(const std::filesystem::path& file, const ImageLimits& limits = {});

// The rows of a PNG file one by one, converted as read_png converts them, with the same checks.
// An interlaced file cannot be read by rows and is decoded whole.
std::unique_ptr<RowReader> open_png_rows(const std::filesystem::path& file,
                                         const ImageLimits& limits = {});

// Encoder settings: zlib's level (0..9) and strategy, and the set of row filters the writer may
// choose from (PNG_FILTER_* flags of png.h; 0 lets libpng decide, all five for ParallelPngWriter).
// PngWriter leaves the choice among them to libpng; ParallelPngWriter makes its own.
struct PngOptions {
    int compression_level = 6;
    int strategy = 0;  // Z_DEFAULT_STRATEGY
    int filters = 0;
    // Resolution stored in the pHYs chunk, pixels per metre across and down; none when 0.
    int x_pixels_per_metre = 0;
    int y_pixels_per_metre = 0;
};

// The settings the merged map is written with, chosen by bench/merge/run.sh.
PngOptions map_png_options();

// The settings pictures embedded in documents are written with: zlib's level 7 without row
// filters, the compression the PDF writer gives page images, so that both atlases are of a size.
PngOptions document_png_options();

// The settings the capture's tiles are written with, chosen by bench/capture/run.sh: a tile is
// saved between two drags and read back once by the merge, so speed counts more than size.
PngOptions tile_png_options();

// Writes a lossless 24-bit RGB PNG row by row, so an image larger than memory can be written from
// bands. The file is written under a temporary name and takes its final name in finish(); a writer
// destroyed before finish() (after an error, for instance) leaves no file behind.
class PngWriter {
public:
    // Throws ImageError when the size is invalid, FileWriteError when the file cannot be created
    // or written.
    PngWriter(const std::filesystem::path& file, int width, int height,
              const PngOptions& options = map_png_options());
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // One row of width x 3 bytes (R, G, B), rows from top to bottom.
    void write_row(const std::uint8_t* rgb);
    // Call after the last row: ends the file and gives it its final name.
    void finish();
    // The same, but the file takes the name `file` in the folder given at construction, and only
    // when no file has that name: returns false when the name is taken, and finish_new may be
    // called again with another name.
    bool finish_new(const std::filesystem::path& file);

    struct State;

private:
    std::unique_ptr<State> state_;
};

// The bitmap as a 24-bit RGB PNG (a palette image is written with its colours).
void write_png(const std::filesystem::path& file, const Bitmap& bitmap,
               const PngOptions& options = map_png_options());

}  // namespace loxera
