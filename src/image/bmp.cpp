#include "image/bmp.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "base/safe_file.h"
#include "image/row_reader.h"

namespace loxera {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kBiRgb = 0;

std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::int32_t i32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(u32(p));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Bytes of one stored row: whole 32-bit words.
std::uint64_t stride_of(std::int64_t width, int bits) {
    return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
}

struct BmpHeader {
    std::uint32_t pixel_offset = 0;
    std::uint32_t info_size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows stored top-down
    std::uint16_t bits = 0;
    std::uint32_t compression = 0;
    std::int32_t x_ppm = 0;
    std::int32_t y_ppm = 0;
    std::uint32_t colours_used = 0;
};

// The file, once it is known to be an ordinary one: anything else is refused before it is opened.
const std::filesystem::path& checked_ordinary_file(const std::filesystem::path& file) {
    check_ordinary_file(file);
    return file;
}

// Where a BMP is read from: a file or bytes in memory. `name` names it in errors.
class BmpFile {
public:
    explicit BmpFile(const std::filesystem::path& file)
        : name_(checked_ordinary_file(file)), in_(file, std::ios::binary) {
        if (!in_) {
            throw ImageError(file, "cannot open the file");
        }
        in_.seekg(0, std::ios::end);
        size_ = static_cast<std::uint64_t>(in_.tellg());
        in_.seekg(0);
    }
    BmpFile(std::span<const std::uint8_t> bytes, const std::filesystem::path& name)
        : name_(name), memory_(bytes), size_(bytes.size()) {}

    // Reads `count` bytes at `offset`; the source must hold them.
    void read_at(std::uint64_t offset, void* bytes, std::uint64_t count) {
        if (offset + count > size_) {
            fail("the file ends too early");
        }
        if (memory_.data() != nullptr) {
            std::copy_n(memory_.data() + offset, count, static_cast<std::uint8_t*>(bytes));
            return;
        }
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(bytes), static_cast<std::streamsize>(count));
        if (!in_) {
            fail("the file cannot be read");
        }
    }

    [[noreturn]] void fail(const std::string& problem) const { throw ImageError(name_, problem); }
    std::uint64_t size() const { return size_; }
    const std::filesystem::path& name() const { return name_; }

private:
    std::filesystem::path name_;
    std::ifstream in_;
    std::span<const std::uint8_t> memory_;
    std::uint64_t size_ = 0;
};

BmpHeader read_header(BmpFile& in) {
    if (in.size() < 2) {
        in.fail("not a BMP file");
    }
    std::uint8_t bytes[kFileHeaderSize + kInfoHeaderSize] = {};
    in.read_at(0, bytes, 2);
    if (bytes[0] != 'B' || bytes[1] != 'M') {
        in.fail("not a BMP file");
    }
    in.read_at(0, bytes, sizeof bytes);
    const std::uint8_t* info = bytes + kFileHeaderSize;
    BmpHeader h;
    h.pixel_offset = u32(bytes + 10);
    h.info_size = u32(info);
    h.width = i32(info + 4);
    h.height = i32(info + 8);
    h.bits = u16(info + 14);
    h.compression = u32(info + 16);
    h.x_ppm = i32(info + 24);
    h.y_ppm = i32(info + 28);
    h.colours_used = u32(info + 32);
    if (h.info_size < kInfoHeaderSize || h.info_size > 1024) {
        in.fail("unsupported BMP header of " + std::to_string(h.info_size) + " bytes");
    }
    if (h.bits != 24 && h.bits != 8) {
        in.fail("unsupported BMP format: " + std::to_string(h.bits) +
                " bits per pixel (24 and 8 can be read)");
    }
    if (h.compression != kBiRgb) {
        in.fail("unsupported BMP format: compression type " + std::to_string(h.compression) +
                " (only uncompressed files can be read)");
    }
    if (h.bits == 8 && h.colours_used > 256) {
        in.fail("damaged BMP file (" + std::to_string(h.colours_used) + " palette entries)");
    }
    return h;
}

std::vector<Rgb> read_palette(BmpFile& in, const BmpHeader& h) {
    const std::uint32_t count = h.colours_used == 0 ? 256 : h.colours_used;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 4);
    in.read_at(kFileHeaderSize + h.info_size, bytes.data(), bytes.size());
    std::vector<Rgb> palette(256);
    for (std::uint32_t i = 0; i < count; ++i) {
        palette[i] = Rgb{bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]};
    }
    return palette;
}

Bitmap read_from(BmpFile& in, const ImageLimits& limits) {
    const BmpHeader h = read_header(in);
    const std::int64_t height = h.height < 0 ? -std::int64_t{h.height} : h.height;
    check_image_size(in.name(), h.width, height, h.bits / 8, limits);
    const std::uint64_t stride = stride_of(h.width, h.bits);
    check_file_can_hold(in.name(), in.size(),
                        h.pixel_offset + stride * static_cast<std::uint64_t>(height), h.width,
                        height);

    const auto format = h.bits == 24 ? Bitmap::Format::Rgb24 : Bitmap::Format::Palette8;
    Bitmap bitmap = bitmap_for_decoding(in.name(), h.width, static_cast<int>(height), format);
    if (format == Bitmap::Format::Palette8) {
        bitmap.palette() = read_palette(in, h);
    }
    bitmap.x_pixels_per_metre = h.x_ppm;
    bitmap.y_pixels_per_metre = h.y_ppm;

    std::vector<std::uint8_t> stored(stride);
    for (std::int64_t i = 0; i < height; ++i) {
        in.read_at(h.pixel_offset + static_cast<std::uint64_t>(i) * stride, stored.data(), stride);
        const int y = static_cast<int>(h.height < 0 ? i : height - 1 - i);
        std::uint8_t* row = bitmap.row(y);
        if (format == Bitmap::Format::Palette8) {
            std::copy_n(stored.data(), bitmap.row_bytes(), row);
            continue;
        }
        for (int x = 0; x < bitmap.width(); ++x) {
            row[3 * x] = stored[3 * x + 2];
            row[3 * x + 1] = stored[3 * x + 1];
            row[3 * x + 2] = stored[3 * x];
        }
    }
    return bitmap;
}

// The rows of a BMP file from the top as 24-bit RGB, an 8-bit file through its palette.
class BmpRows : public RowReader {
public:
    BmpRows(const std::filesystem::path& file, const ImageLimits& limits)
        : in_(file), header_(read_header(in_)) {
        const std::int64_t height =
            header_.height < 0 ? -std::int64_t{header_.height} : header_.height;
        check_image_size(file, header_.width, height, header_.bits / 8, limits);
        stride_ = stride_of(header_.width, header_.bits);
        check_file_can_hold(file, in_.size(),
                            header_.pixel_offset + stride_ * static_cast<std::uint64_t>(height),
                            header_.width, height);
        stored_.resize(stride_);
        if (header_.bits == 8) {
            palette_ = read_palette(in_, header_);
        }
        set_size(header_.width, static_cast<int>(height));
    }

private:
    void decode_row(std::uint8_t* rgb) override {
        const std::int64_t y = next_row();
        const std::int64_t i = header_.height < 0 ? y : height() - 1 - y;
        in_.read_at(header_.pixel_offset + static_cast<std::uint64_t>(i) * stride_, stored_.data(),
                    stride_);
        for (int x = 0; x < width(); ++x, rgb += 3) {
            const Rgb colour = header_.bits == 8
                                   ? palette_[stored_[static_cast<std::size_t>(x)]]
                                   : Rgb{stored_[3 * x + 2], stored_[3 * x + 1], stored_[3 * x]};
            rgb[0] = colour.r;
            rgb[1] = colour.g;
            rgb[2] = colour.b;
        }
    }

    BmpFile in_;
    BmpHeader header_;
    std::uint64_t stride_ = 0;
    std::vector<std::uint8_t> stored_;
    std::vector<Rgb> palette_;
};

}  // namespace

Bitmap read_bmp(const std::filesystem::path& file, const ImageLimits& limits) {
    BmpFile in(file);
    return read_from(in, limits);
}

std::unique_ptr<RowReader> open_bmp_rows(const std::filesystem::path& file,
                                         const ImageLimits& limits) {
    return std::make_unique<BmpRows>(file, limits);
}

Bitmap decode_bmp(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    BmpFile in(bytes, "BMP data in memory");
    return read_from(in, limits);
}

namespace {

// Writes the BMP form of `bitmap` through `write(bytes, size)`; `file` names it in errors.
template <typename Write>
void write_to(const std::filesystem::path& file, const Bitmap& bitmap, Write&& write) {
    const bool palette = bitmap.format() == Bitmap::Format::Palette8;
    const int bits = palette ? 8 : 24;
    const std::uint32_t colours = palette ? static_cast<std::uint32_t>(bitmap.palette().size()) : 0;
    const std::uint64_t stride = stride_of(bitmap.width(), bits);
    const std::uint64_t offset = kFileHeaderSize + kInfoHeaderSize + std::uint64_t{colours} * 4;
    const std::uint64_t file_size = offset + stride * static_cast<std::uint64_t>(bitmap.height());
    if (bitmap.empty() || file_size > 0xFFFFFFFFu) {
        throw ImageError(file, "cannot write an image of " + std::to_string(bitmap.width()) +
                                   " x " + std::to_string(bitmap.height()) +
                                   " pixels as a BMP file");
    }

    std::vector<std::uint8_t> head;
    head.push_back('B');
    head.push_back('M');
    put_u32(head, static_cast<std::uint32_t>(file_size));
    put_u32(head, 0);
    put_u32(head, static_cast<std::uint32_t>(offset));
    put_u32(head, kInfoHeaderSize);
    put_u32(head, static_cast<std::uint32_t>(bitmap.width()));
    put_u32(head, static_cast<std::uint32_t>(bitmap.height()));
    put_u16(head, 1);
    put_u16(head, static_cast<std::uint16_t>(bits));
    put_u32(head, kBiRgb);
    put_u32(head, static_cast<std::uint32_t>(stride * static_cast<std::uint64_t>(bitmap.height())));
    put_u32(head, static_cast<std::uint32_t>(bitmap.x_pixels_per_metre));
    put_u32(head, static_cast<std::uint32_t>(bitmap.y_pixels_per_metre));
    put_u32(head, colours);
    put_u32(head, 0);
    for (const Rgb& colour : palette ? bitmap.palette() : std::vector<Rgb>{}) {
        head.insert(head.end(), {colour.b, colour.g, colour.r, 0});
    }

    write(head.data(), head.size());
    std::vector<std::uint8_t> stored(stride, 0);
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const std::uint8_t* row = bitmap.row(y);
        if (palette) {
            std::copy_n(row, bitmap.row_bytes(), stored.data());
        } else {
            for (int x = 0; x < bitmap.width(); ++x) {
                stored[3 * x] = row[3 * x + 2];
                stored[3 * x + 1] = row[3 * x + 1];
                stored[3 * x + 2] = row[3 * x];
            }
        }
        write(stored.data(), stored.size());
    }
}

}  // namespace

void write_bmp(const std::filesystem::path& file, const Bitmap& bitmap) {
    SafeFile out(file);
    write_to(file, bitmap, [&](const void* bytes, std::size_t size) { out.write(bytes, size); });
    out.commit();
}

std::vector<std::uint8_t> encode_bmp(const Bitmap& bitmap) {
    std::vector<std::uint8_t> data;
    write_to("BMP data in memory", bitmap, [&](const void* bytes, std::size_t size) {
        const auto* begin = static_cast<const std::uint8_t*>(bytes);
        data.insert(data.end(), begin, begin + size);
    });
    return data;
}

}  // namespace loxera
