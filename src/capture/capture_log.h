#pragma once

#include <string>

namespace loxera::capture {

// What the capture log protokol.txt records about a run.
struct CaptureLogFacts {
    std::string os_line;  // line 1, already formed (os_description_line)
    int rows = 0;         // N as converted
    int cols = 0;         // M as converted
    // The area fields exactly as typed, so "0100" stays "0100".
    std::string x_text, y_text, height_text, width_text;
    int screen_width = 0;
    int screen_height = 0;
    int pixels_per_inch = 0;
    int monitor_count = 0;
};

inline constexpr const char* kCaptureLogName = "protokol.txt";

// The four lines, each ended by CR LF, in UTF-8.
std::string capture_log_text(const CaptureLogFacts& facts);

// Writes the log in code page 1250 as protokol.txt in the images folder (a path ending with the
// separator), replacing any file of that name. Throws std::runtime_error naming the file when it
// cannot be written.
void write_capture_log(const std::string& images_folder, const CaptureLogFacts& facts);

// The line noting that a tile repeated the one captured before it, without its line end.
std::string repeated_tile_log_line(const std::string& tile_name, const std::string& previous_name);

// Appends one line (UTF-8, without its line end) to the capture log of the images folder, in code
// page 1250 and ended by CR LF like the others. Throws std::runtime_error naming the file when it
// cannot be written.
void append_capture_log_line(const std::string& images_folder, const std::string& line);

}  // namespace loxera::capture
