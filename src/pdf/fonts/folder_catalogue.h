#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/fonts/font_catalogue.h"

namespace loxera::fonts {

// The fonts in a few folders, read with FreeType alone: the catalogue where there is no fontconfig
// (Windows' font folders), and one that tests can fill with the fonts they choose.
//
// Families are named as Windows names them: by the English (else FreeType's) family name of the
// 'name' table (name id 1, Windows platform), so that "DejaVu Sans Condensed" is a family of its
// own and not a face of "DejaVu Sans". Only faces with TrueType outlines (a 'glyf' table) make
// TrueType families; faces with PostScript outlines (CFF) can still serve a request by name.
//
// A request is served by its family when that is installed (the name compared without regard to
// ASCII case), else by a metric-compatible family (Arial <-> Liberation Sans, Times New Roman <->
// Liberation Serif, Courier New <-> Liberation Mono, ...), else by the default family: Arial, else
// Liberation Sans, else the first TrueType family. Among a family's faces the slant decides
// first, then the nearest weight, as fontconfig ranks them, so that a folder holding the same
// files as a Linux system serves the same faces.
class FolderCatalogue final : public FontCatalogue {
public:
    struct Face {
        std::string file;  // UTF-8
        long index = 0;
        std::string family;
        int weight = 400;  // OpenType weight class, 1 to 1000
        bool italic = false;
        bool truetype = false;  // TrueType outlines
    };

    // Reads every face of the .ttf, .ttc and .otf files (the suffix in any case) directly in the
    // folders. Missing folders, unreadable files and files that are not fonts are passed over.
    explicit FolderCatalogue(const std::vector<std::filesystem::path>& folders);

    // The faces read, ordered by file and index.
    const std::vector<Face>& faces() const { return faces_; }

    std::vector<std::string> truetype_families() const override { return families_; }
    std::optional<FaceLocation> best_face(std::string_view family, int weight,
                                          bool italic) const override;

private:
    // The best face of an installed family; none when no face has that family name.
    std::optional<FaceLocation> face_of_family(std::string_view family, int weight,
                                               bool italic) const;

    std::vector<Face> faces_;
    std::vector<std::string> families_;  // the TrueType families, as truetype_families() lists them
};

}  // namespace loxera::fonts
