#include "capture/capture_log.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/safe_file.h"
#include "base/user_error.h"

namespace loxera::capture {

namespace {

// Writes UTF-8 text in the code page after the file's present bytes (app) or in place of them
// (trunc). The log is small: every write replaces the whole file, so a failed write keeps it.
void write_log_text(const std::string& path, const std::string& text, CodePage page,
                    std::ios::openmode mode) {
    std::string bytes;
    if (mode & std::ios::app) {
        std::ifstream in(os::path_of(path), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes += utf8_to_codepage(text, page);
    write_file_safely(os::path_of(path), bytes);
}

// A line from its catalogue message; without the message, the values alone keep the facts.
std::string log_line(const std::string& pattern, const std::vector<std::string>& values) {
    if (!pattern.empty()) {
        return fill_placeholders(pattern, values);
    }
    std::string line;
    for (const std::string& value : values) {
        line += (line.empty() ? "" : " ") + value;
    }
    return line;
}

}  // namespace

CodePage capture_log_code_page(std::string_view language_code) {
    return language_code == "EN" || language_code == "FR" ? CodePage::Windows1252
                                                          : CodePage::Windows1250;
}

std::string capture_log_text(const CaptureLogFacts& facts, const MessageText& message) {
    const std::string eol = "\r\n";
    std::string text = facts.os_line + eol;
    text += log_line(message(msg::kLogTileCounts),
                     {std::to_string(facts.rows), std::to_string(facts.cols)}) +
            eol;
    text += log_line(message(msg::kLogArea),
                     {facts.x_text, facts.y_text, facts.height_text, facts.width_text}) +
            eol;
    text += log_line(message(msg::kLogScreen),
                     {std::to_string(facts.screen_width), std::to_string(facts.screen_height),
                      std::to_string(facts.pixels_per_inch), std::to_string(facts.monitor_count)}) +
            eol;
    if (!facts.backend.empty()) {
        text += log_line(message(msg::kLogBackend), {facts.backend}) + eol;
    }
    return text;
}

void write_capture_log(const std::string& images_folder, const CaptureLogFacts& facts,
                       const MessageText& message, CodePage page) {
    write_log_text(images_folder + kCaptureLogName, capture_log_text(facts, message), page,
                   std::ios::trunc);
}

std::string repeated_tile_log_line(const MessageText& message, const std::string& tile_name,
                                   const std::string& previous_name) {
    return log_line(message(msg::kLogRepeatedTile), {tile_name, previous_name});
}

std::string unaligned_tile_log_line(const MessageText& message, const std::string& tile_name,
                                    const std::string& previous_name, UnalignedBecause why) {
    const int id =
        why == UnalignedBecause::Featureless ? msg::kLogFeaturelessBand : msg::kLogAmbiguousBand;
    return log_line(message(id), {tile_name, previous_name});
}

void append_capture_log_line(const std::string& images_folder, const std::string& line,
                             CodePage page) {
    write_log_text(images_folder + kCaptureLogName, line + "\r\n", page, std::ios::app);
}

}  // namespace loxera::capture
