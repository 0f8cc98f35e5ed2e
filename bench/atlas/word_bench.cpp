// The Word atlas of the merge benchmark's map (8 x 8 tiles of 1280 x 720, 10240 x 5760 pixels)
// at ratio 2 with the defaults (margin 1.5 cm, overlap 1 cm, blank first page, scale bar on),
// through the DOCX back end, beside the PDF atlas of the same map in the same run. Each export
// runs in a process of its own so that its peak memory is its own. Prints wall time, peak memory
// and file size of both, and the ratios against the goals. Usage: loxera_word_bench [FOLDER]
// (default: a new temporary folder; the map is kept there and reused).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "base/ini_file.h"
#include "image/png.h"
#include "layout/page_settings.h"
#include "layout/pdf_export.h"
#include "map_like.h"
#include "word/docx_automation.h"
#include "word/word_export.h"

namespace {

using namespace loxera;
namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    double peak_mib = 0;
    bool ok = false;
};

// Runs `job` in a child process; its exit status 0 means success.
Run in_child(const std::function<bool()>& job) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        _exit(job() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peak_mib = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "loxera_word_bench";
    fs::create_directories(folder / "out");
    const fs::path map_file = folder / "Velunor.png";
    if (!fs::exists(map_file) &&
        !in_child([&] {
             write_png(map_file, bench::map_like(bench::kMapWidth, bench::kMapHeight));
             return true;
         }).ok) {
        std::fprintf(stderr, "the map could not be made\n");
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(folder / "out")) {
        fs::remove(entry.path());
    }
    IniFile settings(folder / "pdf.ini");
    write_reset_values(settings);
    const MessageCatalogue catalogue(folder / "jazyk.ini", [] { return std::string("EN"); });
    const ScaleBarInput bar{true, 185, 30.0, "km"};

    const Run pdf = in_child([&] {
        PdfExportRequest request;
        request.map_path = map_file.string();
        request.pdf_ini = (folder / "pdf.ini").string();
        request.output_folder = (folder / "out").string() + "/";
        request.scale_bar = bar;
        bench::SilentUser ui;
        Rounding rounding;
        return export_pdf_atlas(request, rounding, ui, catalogue, nullptr).result ==
               PdfExportResult::Written;
    });
    const Run word = in_child([&] {
        WordExportRequest request;
        request.map_path = map_file.string();
        request.data_folder = folder.string() + "/";
        request.output_folder = (folder / "out").string() + "/";
        request.scale_bar = bar;
        bench::SilentUser ui;
        word::DocxAutomation automation({folder / "out", folder, {}});
        Rounding rounding;
        return export_word_atlas(request, rounding, ui, catalogue, automation).result ==
                   WordExportResult::Made &&
               automation.saved().size() == 1;
    });
    if (!pdf.ok || !word.ok) {
        std::fprintf(stderr, "an export failed (PDF %s, Word %s)\n", pdf.ok ? "ok" : "failed",
                     word.ok ? "ok" : "failed");
        return 1;
    }
    const double map_mib = 3.0 * bench::kMapWidth * bench::kMapHeight / (1 << 20);
    const double pdf_mib =
        static_cast<double>(fs::file_size(folder / "out" / kAtlasFileName)) / (1 << 20);
    const double word_mib =
        static_cast<double>(fs::file_size(folder / "out" / "vysledne_word.docx")) / (1 << 20);
    std::printf("map %d x %d (%.1f MiB in memory)\n", bench::kMapWidth, bench::kMapHeight, map_mib);
    std::printf("PDF export:  %6.2f s, peak %7.1f MiB, file %6.1f MiB\n", pdf.seconds, pdf.peak_mib,
                pdf_mib);
    std::printf("Word export: %6.2f s, peak %7.1f MiB, file %6.1f MiB\n", word.seconds,
                word.peak_mib, word_mib);
    std::printf("Word time %.2f x the PDF's (goal at most 1.5)\n", word.seconds / pdf.seconds);
    std::printf("Word peak memory %.2f x the map (goal at most 2.5)\n", word.peak_mib / map_mib);
    std::printf("Word document %.2f x the PDF (goal at most 1.25)\n", word_mib / pdf_mib);
    return 0;
}
