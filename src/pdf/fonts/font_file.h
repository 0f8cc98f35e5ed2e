#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace loxera::fonts {

// Opens face `index` of a font file for FreeType, reading the file through a stream of the
// program's own: the path is UTF-8 on every system, where FreeType's own opening of a path would
// take it in the ANSI code page on Windows. The face owns the stream and closes the file when it
// is done. Returns FreeType's error, or FT_Err_Cannot_Open_Resource when the file cannot be
// opened.
FT_Error open_font_file(FT_Library library, const std::string& utf8_path, FT_Long index,
                        FT_Face* face);

}  // namespace loxera::fonts
