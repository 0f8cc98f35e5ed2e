#include "pdf/fonts/folder_catalogue.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "base/os.h"
#include "pdf/fonts/font_file.h"
#include "pdf/fonts/utf16.h"

namespace loxera::fonts {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

bool is_font_file(const std::filesystem::path& path) {
    std::string suffix = os::utf8_of(path.extension());
    for (char& c : suffix) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return suffix == ".ttf" || suffix == ".ttc" || suffix == ".otf";
}

// The files to read, in the order of their paths so that the catalogue does not depend on the
// order in which the file system lists a folder.
std::vector<std::filesystem::path> font_files(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        std::filesystem::directory_iterator entry(folder, error);
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            std::error_code kind_error;
            if (entry->is_regular_file(kind_error) && is_font_file(entry->path())) {
                files.push_back(entry->path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The family name (name id 1) of the Windows platform's names, UTF-16 big-endian: American
// English first, then another English, else none.
std::string english_family_name(FT_Face face) {
    std::string other_english;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.platform_id != TT_PLATFORM_MICROSOFT ||
            name.name_id != TT_NAME_ID_FONT_FAMILY || (name.language_id & 0x3FF) != 0x09) {
            continue;
        }
        if (name.encoding_id != TT_MS_ID_SYMBOL_CS && name.encoding_id != TT_MS_ID_UNICODE_CS &&
            name.encoding_id != TT_MS_ID_UCS_4) {
            continue;
        }
        std::u16string units;
        for (FT_UInt k = 0; k + 1 < name.string_len; k += 2) {
            units.push_back(static_cast<char16_t>((name.string[k] << 8) | name.string[k + 1]));
        }
        std::string text = utf16_to_utf8(units);
        if (text.empty()) {
            continue;
        }
        if (name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) {
            return text;
        }
        if (other_english.empty()) {
            other_english = std::move(text);
        }
    }
    return other_english;
}

// The OS/2 weight class; from the style flags when the face has no OS/2 table or leaves it 0.
// Some old fonts give the class in hundreds (1 to 9).
int weight_class(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const int weight = os2 != nullptr && os2->version != 0xFFFF ? os2->usWeightClass : 0;
    if (weight == 0) {
        return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 700 : 400;
    }
    return weight < 10 ? weight * 100 : std::min(weight, 1000);
}

bool has_table(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

std::optional<FolderCatalogue::Face> read_face(FT_Face face, const std::string& file, long index) {
    if (!FT_IS_SCALABLE(face) || !FT_IS_SFNT(face)) {
        return std::nullopt;
    }
    FolderCatalogue::Face read;
    read.file = file;
    read.index = index;
    read.family = english_family_name(face);
    if (read.family.empty() && face->family_name != nullptr) {
        read.family = face->family_name;
    }
    if (read.family.empty()) {
        return std::nullopt;
    }
    read.weight = weight_class(face);
    read.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    read.truetype = has_table(face, TTAG_glyf);
    return read;
}

// Whether face `a` serves a weight and slant better than face `b`.
bool serves_better(const FolderCatalogue::Face& a, const FolderCatalogue::Face& b, int weight,
                   bool italic) {
    if ((a.italic == italic) != (b.italic == italic)) {
        return a.italic == italic;
    }
    const int distance_a = std::abs(a.weight - weight);
    const int distance_b = std::abs(b.weight - weight);
    if (distance_a != distance_b) {
        return distance_a < distance_b;
    }
    // As far on either side: the heavier face for a bold request, else the lighter one.
    if (a.weight != b.weight) {
        return weight > 500 ? a.weight > b.weight : a.weight < b.weight;
    }
    return false;  // the first read stays
}

// Families of the same metrics: a request for the first served by the others, in this order,
// when it is not installed.
struct Substitutes {
    std::string_view family;
    std::vector<std::string_view> others;
};

const std::vector<Substitutes>& metric_substitutes() {
    static const std::vector<Substitutes> table = {
        {"Arial", {"Liberation Sans"}},
        {"Helvetica", {"Liberation Sans", "Arial"}},
        {"Liberation Sans", {"Arial"}},
        {"Arial Narrow", {"Liberation Sans Narrow"}},
        {"Liberation Sans Narrow", {"Arial Narrow"}},
        {"Times New Roman", {"Liberation Serif"}},
        {"Times", {"Liberation Serif", "Times New Roman"}},
        {"Liberation Serif", {"Times New Roman"}},
        {"Courier New", {"Liberation Mono"}},
        {"Courier", {"Liberation Mono", "Courier New"}},
        {"Liberation Mono", {"Courier New"}},
        {"Calibri", {"Carlito"}},
        {"Carlito", {"Calibri"}},
        {"Cambria", {"Caladea"}},
        {"Caladea", {"Cambria"}},
    };
    return table;
}

constexpr std::string_view kDefaultFamilies[] = {"Arial", "Liberation Sans"};

}  // namespace

FolderCatalogue::FolderCatalogue(const std::vector<std::filesystem::path>& folders) {
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) {
        return;  // no faces: realize reports that nothing can be loaded
    }
    const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(raw_library);
    for (const std::filesystem::path& path : font_files(folders)) {
        const std::string file = os::utf8_of(path);
        long count = 1;
        for (long index = 0; index < count; ++index) {
            FT_Face raw_face = nullptr;
            if (open_font_file(library.get(), file, index, &raw_face) != 0) {
                if (index == 0) {
                    break;  // not a font, or one FreeType cannot read
                }
                continue;
            }
            const FacePtr face(raw_face);
            if (index == 0) {
                count = std::max<long>(1, face->num_faces);
            }
            if (std::optional<Face> read = read_face(face.get(), file, index)) {
                faces_.push_back(std::move(*read));
            }
        }
    }
    for (const Face& face : faces_) {
        if (face.truetype) {
            families_.push_back(face.family);
        }
    }
    sort_family_list(families_);
}

std::optional<FaceLocation> FolderCatalogue::face_of_family(std::string_view family, int weight,
                                                            bool italic) const {
    const Face* best = nullptr;
    for (const Face& face : faces_) {
        if (same_family_name(face.family, family) &&
            (best == nullptr || serves_better(face, *best, weight, italic))) {
            best = &face;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return FaceLocation{best->file, best->index, best->family};
}

std::optional<FaceLocation> FolderCatalogue::best_face(std::string_view family, int weight,
                                                       bool italic) const {
    if (auto face = face_of_family(family, weight, italic)) {
        return face;
    }
    for (const Substitutes& entry : metric_substitutes()) {
        if (!same_family_name(entry.family, family)) {
            continue;
        }
        for (const std::string_view other : entry.others) {
            if (auto face = face_of_family(other, weight, italic)) {
                return face;
            }
        }
    }
    for (const std::string_view fallback : kDefaultFamilies) {
        if (auto face = face_of_family(fallback, weight, italic)) {
            return face;
        }
    }
    if (!families_.empty()) {
        return face_of_family(families_.front(), weight, italic);
    }
    if (!faces_.empty()) {
        return face_of_family(faces_.front().family, weight, italic);
    }
    return std::nullopt;
}

}  // namespace loxera::fonts
