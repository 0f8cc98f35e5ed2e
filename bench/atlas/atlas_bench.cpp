// The PDF atlas of the merge benchmark's map (8 x 8 tiles of 1280 x 720, 10240 x 5760 pixels) at
// ratio 2 with the default pdf.ini. Prints the export's wall time beside the time zlib at level 7
// needs for the same page images' bytes (the floor), and the peak memory of the process beside
// the map's own size. Usage: loxera_atlas_bench [FOLDER] (default: a new temporary folder).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/ini_file.h"
#include "base/rounding.h"
#include "image/png.h"
#include "layout/page_settings.h"
#include "layout/pdf_export.h"
#include "map_like.h"

namespace {

using namespace loxera;
namespace fs = std::filesystem;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The floor: level-7 zlib of every page image's bytes, cut as the export cuts them.
double compression_floor(const Bitmap& map, const PageGrid& grid) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t compressed_total = 0;
    for (int r = 0; r < grid.row_count(); ++r) {
        for (int c = 0; c < grid.column_count(); ++c) {
            const PageWindow w = grid.window(r, c);
            Bitmap page(w.width, w.height);
            const int columns = std::min(w.width, map.width() - w.x);
            for (int y = 0; y < w.height && w.y + y < map.height(); ++y) {
                std::memcpy(page.row(y), map.row(w.y + y) + 3 * static_cast<std::size_t>(w.x),
                            3 * static_cast<std::size_t>(columns));
            }
            const uLong size = static_cast<uLong>(page.row_bytes() * page.height());
            uLongf out_size = compressBound(size);
            std::string out(out_size, '\0');
            compress2(reinterpret_cast<Bytef*>(out.data()), &out_size, page.data(), size, 7);
            compressed_total += out_size;
        }
    }
    std::printf("page images compressed: %zu bytes\n", compressed_total);
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "loxera_atlas_bench";
    fs::create_directories(folder);
    const fs::path map_file = folder / "Velunor.png";
    if (!fs::exists(map_file)) {
        // Made in a child so that the measured process never held this copy.
        const pid_t child = fork();
        if (child == 0) {
            write_png(map_file, bench::map_like(bench::kMapWidth, bench::kMapHeight));
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    IniFile settings(folder / "pdf.ini");
    write_reset_values(settings);
    settings.write_real("label", "width", 0.9);
    settings.write_real("label", "height", 0.6);

    PdfExportRequest request;
    request.map_path = map_file.string();
    request.pdf_ini = (folder / "pdf.ini").string();
    request.output_folder = folder.string() + "/";
    bench::SilentUser ui;
    const MessageCatalogue catalogue(folder / "jazyk.ini", [] { return std::string("EN"); });

    Rounding rounding;
    const auto start = std::chrono::steady_clock::now();
    const PdfExportOutcome outcome = export_pdf_atlas(request, rounding, ui, catalogue, nullptr);
    const double export_seconds = seconds_since(start);
    const long export_peak = peak_kib();
    if (outcome.result != PdfExportResult::Written) {
        std::fprintf(stderr, "the atlas was not written\n");
        return 1;
    }

    const Bitmap map = read_png(map_file);
    // Under the rule the export left: upward.
    const PageGrid grid(map.width(), map.height(),
                        {page_size_for_orientation(Orientation::Portrait),
                         read_margins(IniFile(request.pdf_ini)), 2, 1},
                        rounding.rule());
    const double floor_seconds = compression_floor(map, grid);
    const double map_mib = static_cast<double>(map.row_bytes() * map.height()) / (1 << 20);

    std::printf("map %d x %d, %d map pages, atlas %.1f MiB\n", map.width(), map.height(),
                outcome.map_pages, static_cast<double>(fs::file_size(outcome.path)) / (1 << 20));
    std::printf("export wall time %.2f s, zlib level 7 floor %.2f s: %.2f x the floor (goal 1.2)\n",
                export_seconds, floor_seconds, export_seconds / floor_seconds);
    std::printf("peak memory %.1f MiB, map %.1f MiB: %.2f x the map (goal 2.5)\n",
                export_peak / 1024.0, map_mib, export_peak / 1024.0 / map_mib);
    return 0;
}
