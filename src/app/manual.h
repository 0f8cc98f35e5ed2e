#pragma once

#include <string>

namespace loxera {

// The user manual: PDF files in the program folder, navod.pdf in Czech (the one the program has
// always opened) and one file per other language, navod_EN.pdf and navod_FR.pdf.

// The manual's file name for a language code of the language box ("CZ", "EN", "FR"); for a code
// that has no manual of its own, navod.pdf.
std::string manual_file_name(const std::string& language_code);

// The manual to open for the language: its own when that file exists, else navod.pdf when that
// exists, else an empty string.
std::string find_manual(const std::string& program_folder, const std::string& language_code);

}  // namespace loxera
