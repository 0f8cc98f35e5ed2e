#include "capture/capture_log.h"

#include <fstream>
#include <iterator>

#include "base/codepage.h"
#include "base/safe_file.h"

namespace loxera::capture {

namespace {

// Writes UTF-8 text in code page 1250 after the file's present bytes (app) or in place of them
// (trunc). The log is small: every write replaces the whole file, so a failed write keeps it.
void write_log_text(const std::string& path, const std::string& text, std::ios::openmode mode) {
    std::string bytes;
    if (mode & std::ios::app) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes += utf8_to_codepage(text, CodePage::Windows1250);
    write_file_safely(path, bytes);
}

}  // namespace

std::string capture_log_text(const CaptureLogFacts& facts) {
    const std::string eol = "\r\n";
    std::string text = facts.os_line + eol;
    text += "Počet zachycovaných obrázků: počet nahoru " + std::to_string(facts.rows) +
            ", počet doleva " + std::to_string(facts.cols) + eol;
    text += "x = " + facts.x_text + ", y = " + facts.y_text + ", vyska = " + facts.height_text +
            ", sirka = " + facts.width_text + eol;
    text += "rozlišení obrazovky: " + std::to_string(facts.screen_width) + "/" +
            std::to_string(facts.screen_height) +
            ", pixelperinch = " + std::to_string(facts.pixels_per_inch) +
            ", počet monitorů = " + std::to_string(facts.monitor_count) + eol;
    return text;
}

void write_capture_log(const std::string& images_folder, const CaptureLogFacts& facts) {
    write_log_text(images_folder + kCaptureLogName, capture_log_text(facts), std::ios::trunc);
}

std::string repeated_tile_log_line(const std::string& tile_name, const std::string& previous_name) {
    return "Opakovaný obrázek: " + tile_name + " je stejný jako " + previous_name +
           " (mapa se neposunula)";
}

void append_capture_log_line(const std::string& images_folder, const std::string& line) {
    write_log_text(images_folder + kCaptureLogName, line + "\r\n", std::ios::app);
}

}  // namespace loxera::capture
