#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "tiles/tile_files.h"

namespace loxera::capture {

// Catalogue message by id, in the user's language.
using MessageText = std::function<std::string(int)>;

// What the capture log protokol.txt records about a run.
struct CaptureLogFacts {
    std::string os_line;  // line 1, already formed (this_os_line)
    int rows = 0;         // N as converted
    int cols = 0;         // M as converted
    // The area fields exactly as typed, so "0100" stays "0100".
    std::string x_text, y_text, height_text, width_text;
    int screen_width = 0;
    int screen_height = 0;
    int pixels_per_inch = 0;
    int monitor_count = 0;
    // The capture back end's name (backend_name); a fifth line names it when it is not empty.
    std::string backend;
};

// The log is written in the user's language, in the Windows code page of that language: 1250 for
// Czech (and for a language code the program does not know), 1252 for English and French, whose
// accents 1250 lacks.
CodePage capture_log_code_page(std::string_view language_code);

// The four lines, each ended by CR LF, in UTF-8, and the back end's line when there is a back end.
// Lines 2 to 5 are the catalogue messages msg::kLogTileCounts, kLogArea, kLogScreen and kLogBackend
// with the facts in their placeholders; a message the catalogue lacks leaves the bare values.
std::string capture_log_text(const CaptureLogFacts& facts, const MessageText& message);

// Writes the log in `page` as protokol.txt in the images folder (a path ending with the
// separator), replacing any file of that name. Throws std::runtime_error naming the file when it
// cannot be written.
void write_capture_log(const std::string& images_folder, const CaptureLogFacts& facts,
                       const MessageText& message, CodePage page);

// The line noting that a tile repeated the one captured before it, without its line end.
std::string repeated_tile_log_line(const MessageText& message, const std::string& tile_name,
                                   const std::string& previous_name);

// Why a tile could not be aligned on the band it shares with the one before.
enum class UnalignedBecause { Featureless, Ambiguous };

// The line noting a tile placed where its drag should have put it, without its line end.
std::string unaligned_tile_log_line(const MessageText& message, const std::string& tile_name,
                                    const std::string& previous_name, UnalignedBecause why);

// Appends one line (UTF-8, without its line end) to the capture log of the images folder, in
// `page` (the one the log was written in) and ended by CR LF like the others. Throws
// std::runtime_error naming the file when it cannot be written.
void append_capture_log_line(const std::string& images_folder, const std::string& line,
                             CodePage page);

}  // namespace loxera::capture
