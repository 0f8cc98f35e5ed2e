// Writing an atlas of page images must cost little more than compressing its pixels: zlib at
// level 7 is the floor, everything else (copying the pixels into the document, the objects, the
// file) should be close to free. Prints both times, measured side by side in one run on one
// core, and their ratio; the goal is a ratio of at most 1.1.
//
// Usage: loxera_pdf_bench [pages] [rounds] [output folder]
#include <zlib.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "image/bitmap.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_image.h"

namespace {

// CPU time of this thread: on a machine shared with other work it measures our own cost, which
// wall time does not.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
};
using loxera::Bitmap;
using loxera::Rgb;

constexpr int kWidth = 1078;
constexpr int kHeight = 1572;

std::uint32_t Hash(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    return value ^ (value >> 16);
}

// A page of a web map: flat land-use areas, roads of a few widths, building blocks, labels with
// anti-aliased strokes and point symbols, different for every page.
Bitmap MapPage(int page) {
    static const Rgb kAreas[] = {{242, 239, 233}, {205, 235, 176}, {170, 211, 223},
                                 {224, 223, 223}, {236, 236, 236}, {200, 250, 204}};
    Bitmap bitmap(kWidth, kHeight);
    const auto seed = static_cast<std::uint32_t>(page) * 7919u;
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = bitmap.row(y);
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t cell =
                Hash(seed + static_cast<std::uint32_t>(x / 90 * 131 + y / 70));
            Rgb colour = kAreas[cell % 6];
            const int road_x = (x + static_cast<int>(seed % 97)) % 97;
            const int road_y = (y + static_cast<int>(seed % 83)) % 83;
            if (road_x < 3 || road_y < 5) {
                colour = road_y < 5 && (y / 83) % 3 == 0 ? Rgb{247, 250, 191} : Rgb{255, 255, 255};
            } else if (cell % 5 == 0 && x % 13 > 2 && y % 11 > 3) {
                colour = Rgb{217, 208, 201};  // buildings
            }
            const std::uint32_t speck = Hash(seed ^ static_cast<std::uint32_t>(y * kWidth + x));
            const bool in_label =
                cell % 3 == 0 && x % 90 > 10 && x % 90 < 70 && y % 70 > 30 && y % 70 < 42;
            if (in_label && speck % 3 == 0) {
                // anti-aliased label strokes: dark pixels of many grey levels
                const auto grey = static_cast<std::uint8_t>(40 + speck % 160);
                colour = Rgb{grey, grey, grey};
            } else if (speck % 409 == 0) {
                colour = Rgb{60, 60, 60};  // point symbols
            }
            row[3 * x] = colour.r;
            row[3 * x + 1] = colour.g;
            row[3 * x + 2] = colour.b;
        }
    }
    return bitmap;
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// zlib at level 7 over the same pixel bytes, pages made beforehand and not timed.
Clock::duration CompressOnly(int pages, std::size_t& compressed_bytes) {
    Clock::duration total{};
    compressed_bytes = 0;
    for (int page = 0; page < pages; ++page) {
        const Bitmap bitmap = MapPage(page);
        const auto size = static_cast<uLong>(bitmap.row_bytes() * kHeight);
        std::string out(compressBound(size), '\0');
        uLongf out_size = out.size();
        const auto start = Clock::now();
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &out_size, bitmap.data(), size, 7) !=
            Z_OK) {
            throw std::runtime_error("zlib failed");
        }
        total += Clock::now() - start;
        compressed_bytes += out_size;
    }
    return total;
}

// The writer: an image per page filed and drawn as the export does, then WriteToFile.
Clock::duration WriteAtlas(int pages, const std::filesystem::path& file) {
    using namespace loxera::pdf;
    Clock::duration total{};
    TPdfDocument document;
    for (int page = 0; page < pages; ++page) {
        const Bitmap bitmap = MapPage(page);
        const auto start = Clock::now();
        document.AddPage();
        const std::string name = "img0_" + std::to_string(page);
        document.AddXObject(name, std::make_unique<TPdfImage>(document, bitmap));
        document.Canvas().DrawXObject(0, 21.5f, 595.5f, 820, name);
        total += Clock::now() - start;
    }
    const auto start = Clock::now();
    document.WriteToFile(file);
    return total + (Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::atoi(argv[1]) : 24;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::filesystem::path folder =
        argc > 3 ? std::filesystem::path(argv[3]) : std::filesystem::temp_directory_path();
    const auto file = folder / "loxera_pdf_bench.pdf";

    // The best of several rounds of each, alternating, so that a busy machine hurts both alike.
    double zlib_best = 1e9;
    double writer_best = 1e9;
    std::size_t compressed = 0;
    for (int round = 0; round < rounds; ++round) {
        zlib_best = std::min(zlib_best, Seconds(CompressOnly(pages, compressed)));
        writer_best = std::min(writer_best, Seconds(WriteAtlas(pages, file)));
    }
    const auto file_size = std::filesystem::file_size(file);
    std::filesystem::remove(file);

    const double raw_mb = pages * 3.0 * kWidth * kHeight / 1e6;
    std::printf("pages %d of %d x %d pixels, %.1f MB of pixels, best of %d rounds\n", pages, kWidth,
                kHeight, raw_mb, rounds);
    std::printf("zlib level 7 alone: %.3f s CPU (%.1f MB compressed)\n", zlib_best,
                compressed / 1e6);
    std::printf("writer (build + WriteToFile): %.3f s CPU (file %.1f MB)\n", writer_best,
                static_cast<double>(file_size) / 1e6);
    std::printf("ratio writer / zlib: %.3f (goal <= 1.1)\n", writer_best / zlib_best);
    return 0;
}
