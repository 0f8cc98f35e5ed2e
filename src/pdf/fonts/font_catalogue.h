#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace loxera::fonts {

// Where FontSystem learns which fonts are installed: the TrueType families and, for a request,
// the file of the face that serves it. Realising the face (FreeType) is FontSystem's own work.
// Linux asks fontconfig (fontconfig_catalogue.cpp); Windows scans the font folders itself
// (FolderCatalogue, chosen in font_folders_windows.cpp).

// A face in a font file: the file (a UTF-8 path), the face's index in it (0 unless the file is a
// collection) and the family it belongs to.
struct FaceLocation {
    std::string file;
    long index = 0;
    std::string family;

    friend bool operator==(const FaceLocation&, const FaceLocation&) = default;
};

class FontCatalogue {
public:
    virtual ~FontCatalogue() = default;

    // As FontSystem::truetype_families.
    virtual std::vector<std::string> truetype_families() const = 0;

    // The installed face that best serves a family at an OpenType weight (400 normal, 700 bold)
    // and slant, the catalogue's substitutions applied to a family that is not installed; none
    // only when nothing at all can be offered.
    virtual std::optional<FaceLocation> best_face(std::string_view family, int weight,
                                                  bool italic) const = 0;

    // The family that serves a name at normal weight, upright; empty when none can.
    std::string substitute(std::string_view family) const {
        const std::optional<FaceLocation> face = best_face(family, 400, false);
        return face ? face->family : std::string();
    }
};

// The catalogue of this machine's installed fonts. Throws std::runtime_error when the system's
// font configuration cannot be loaded.
std::shared_ptr<const FontCatalogue> installed_fonts();

// Family lists as FontSystem hands them out: sorted without regard to ASCII case (names that
// differ only in case in the order of their bytes), each name once, none beginning with "@"
// (the vertical-writing twins of East Asian families).
void sort_family_list(std::vector<std::string>& families);

// Whether two names are the same but for ASCII case.
bool same_family_name(std::string_view a, std::string_view b);

}  // namespace loxera::fonts
