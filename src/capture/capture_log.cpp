#include "capture/capture_log.h"

#include <fstream>
#include <stdexcept>

#include "base/codepage.h"

namespace loxera::capture {

namespace {

// Writes UTF-8 text in code page 1250, replacing (trunc) or extending (app) the file.
void write_log_text(const std::string& path, const std::string& text, std::ios::openmode mode) {
    const std::string bytes = utf8_to_codepage(text, CodePage::Windows1250);
    std::ofstream out(path, std::ios::binary | mode);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("Nelze zapsat protokol snímání " + path);
    }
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
