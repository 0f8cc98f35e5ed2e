// The floor of the PDF export of a map: the time zlib at level 7 needs, on one thread, for the
// bytes of every page image the export would make from it with the default settings (ratio 2,
// overlap 1 cm, portrait, the margins of the given pdf.ini). The pages are cut from the map band by
// band as the export cuts them; only the compression is timed.
// Usage: loxera_zlib_floor MAP PDF_INI. Prints "floor SECONDS s, N pages, BYTES bytes".
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/ini_file.h"
#include "base/rounding.h"
#include "image/image_file.h"
#include "layout/map_band.h"
#include "layout/page_grid.h"
#include "layout/page_settings.h"

int main(int argc, char** argv) {
    using namespace loxera;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MAP PDF_INI\n", argv[0]);
        return 2;
    }
    const auto map = open_image_rows(argv[1]);
    if (!map) {
        std::fprintf(stderr, "%s: not a .png, .bmp, .jpg or .jpeg file\n", argv[1]);
        return 1;
    }
    GridSettings settings;
    settings.page = page_size_for_orientation(Orientation::Portrait);
    settings.margins = read_margins(IniFile(argv[2]));
    // Upward, as the export has switched the rule before it builds the grid.
    const PageGrid grid(map->width(), map->height(), settings, RoundingRule::Upward);

    MapBand band(*map);
    std::chrono::steady_clock::duration compressing{};
    unsigned long long bytes = 0;
    for (int r = 0; r < grid.row_count(); ++r) {
        band.hold(grid.window(r, 0).y, grid.window(r, 0).height);
        for (int c = 0; c < grid.column_count(); ++c) {
            const Bitmap page = band.page_image(grid.window(r, c));
            const auto size = static_cast<uLong>(page.row_bytes() * page.height());
            uLongf out_size = compressBound(size);
            std::string out(out_size, '\0');
            const auto start = std::chrono::steady_clock::now();
            compress2(reinterpret_cast<Bytef*>(out.data()), &out_size, page.data(), size, 7);
            compressing += std::chrono::steady_clock::now() - start;
            bytes += out_size;
        }
    }
    std::printf("floor %.2f s, %d pages, %llu bytes\n",
                std::chrono::duration<double>(compressing).count(), grid.page_count(), bytes);
    return 0;
}
