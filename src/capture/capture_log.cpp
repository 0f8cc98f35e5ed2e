#include "capture/capture_log.h"

#include "base/codepage.h"
#include "base/safe_file.h"

namespace loxera::capture {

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
    const std::string path = images_folder + kCaptureLogName;
    const std::string bytes = utf8_to_codepage(capture_log_text(facts), CodePage::Windows1250);
    write_file_safely(path, bytes);
}

}  // namespace loxera::capture
