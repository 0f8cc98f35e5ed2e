#include "pdf/fonts/folder_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/os.h"
#include "pdf/fonts/font_system.h"
#include "support/temp_dir.h"

namespace loxera::fonts {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// The font files the folders are filled from: Debian's Liberation and DejaVu packages.
const fs::path kLiberation = "/usr/share/fonts/truetype/liberation";
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

std::uint32_t get32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at))) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 2))) << 8 |
           static_cast<unsigned char>(bytes.at(at + 3));
}
std::uint16_t get16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) << 8 |
                                      static_cast<unsigned char>(bytes.at(at + 1)));
}
void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value >> (24 - 8 * i));
    }
}
void put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<char>(value >> 8);
    bytes.at(at + 1) = static_cast<char>(value);
}

// The offset of a table in an sfnt file; throws when it has none.
std::size_t table_offset(const std::string& font, const std::string& tag) {
    const std::uint16_t tables = get16(font, 4);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0) {
            return get32(font, record + 8);
        }
    }
    throw std::runtime_error("no table " + tag);
}

// A TrueType collection of whole sfnt files: each font's tables stay where they are in its copy,
// their offsets moved by where the copy starts.
std::string collection_of(const std::vector<std::string>& faces) {
    std::string file = "ttcf";
    file.append(8 + 4 * faces.size(), '\0');
    put32(file, 4, 0x00010000);
    put32(file, 8, static_cast<std::uint32_t>(faces.size()));
    for (std::size_t n = 0; n < faces.size(); ++n) {
        file.append((4 - file.size() % 4) % 4, '\0');
        const std::size_t start = file.size();
        put32(file, 12 + 4 * n, static_cast<std::uint32_t>(start));
        file += faces[n];
        const std::uint16_t tables = get16(file, start + 4);
        for (std::size_t i = 0; i < tables; ++i) {
            const std::size_t offset_field = start + 12 + 16 * i + 8;
            put32(file, offset_field,
                  get32(file, offset_field) + static_cast<std::uint32_t>(start));
        }
    }
    return file;
}

// A copy of a font whose Windows family names (name id 1) read `family`, an ASCII name no longer
// than the one it replaces: the machine's Liberation Sans becomes the "Arial" of a Windows folder.
std::string renamed(std::string font, const std::string& family) {
    const std::size_t name = table_offset(font, "name");
    const std::uint16_t count = get16(font, name + 2);
    const std::size_t storage = name + get16(font, name + 4);
    int changed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = name + 6 + 12 * i;
        if (get16(font, record) != 3 || get16(font, record + 6) != 1) {
            continue;  // not a Windows family name
        }
        const std::size_t text = storage + get16(font, record + 10);
        if (get16(font, record + 8) < 2 * family.size()) {
            throw std::runtime_error("the new family name is too long");
        }
        for (std::size_t k = 0; k < family.size(); ++k) {
            put16(font, text + 2 * k, static_cast<std::uint16_t>(family[k]));
        }
        put16(font, record + 8, static_cast<std::uint16_t>(2 * family.size()));
        ++changed;
    }
    if (changed == 0) {
        throw std::runtime_error("no Windows family name");
    }
    return font;
}

// A copy of a TrueType font made over into one with PostScript (CFF) outlines, as the .otf files
// in a Windows font folder often are: the 'glyf' table gives way to a 'CFF ' table with one empty
// glyph, the file's tag becomes 'OTTO'. Its other tables stay, so it keeps its names and metrics.
std::string with_cff_outlines(std::string font) {
    // clang-format off
    const std::string cff = {
        1, 0, 4, 1,                            // header: version 1.0, offsets of 1 byte
        0, 1, 1, 1, 2, 'X',                    // name INDEX: "X"
        0, 1, 1, 1, 18,                        // top DICT INDEX: one DICT of 17 bytes
        29, 0, 0, 0, 36, 17,                   //   CharStrings at 36
        29, 0, 0, 0, 2, 29, 0, 0, 0, 42, 18,   //   Private DICT: 2 bytes at 42
        0, 0,                                  // string INDEX: empty
        0, 0,                                  // global subroutine INDEX: empty
        0, 1, 1, 1, 2, 14,                     // CharStrings INDEX: .notdef, endchar
        static_cast<char>(139), 20};           // Private DICT: defaultWidthX 0
    // clang-format on
    font.replace(0, 4, "OTTO");
    const std::uint16_t tables = get16(font, 4);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, "glyf") == 0) {
            font.replace(record, 4, "CFF ");
            font.replace(get32(font, record + 8), cff.size(), cff);
            put32(font, record + 12, static_cast<std::uint32_t>(cff.size()));
            return font;
        }
    }
    throw std::runtime_error("no table glyf");
}

void copy_font(const fs::path& from, const fs::path& folder, const std::string& name = {}) {
    fs::copy_file(from, folder / (name.empty() ? from.filename() : os::path_of(name)));
}

std::vector<std::string> files_of(const FolderCatalogue& catalogue) {
    std::vector<std::string> files;
    for (const FolderCatalogue::Face& face : catalogue.faces()) {
        files.push_back(os::utf8_of(os::path_of(face.file).filename()) + "#" +
                        std::to_string(face.index));
    }
    return files;
}

// The file name (and index, when not 0) of the face that serves a request, or "none".
std::string served(const FontCatalogue& catalogue, const std::string& family, int weight = 400,
                   bool italic = false) {
    const std::optional<FaceLocation> face = catalogue.best_face(family, weight, italic);
    if (!face) {
        return "none";
    }
    std::string text = os::utf8_of(os::path_of(face->file).filename());
    if (face->index != 0) {
        text += "#" + std::to_string(face->index);
    }
    return text;
}

// A Windows font folder as Liberation and DejaVu would fill it, with what else lies in such
// folders: a collection (under a name that is not ASCII), a face with PostScript outlines, files
// that are not fonts or are cut short, a font under a suffix that is not read, a folder with a
// font's suffix.
class MixedFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempDir>();
        const fs::path& to = folder_->path();
        for (const char* name :
             {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
              "LiberationSans-BoldItalic.ttf", "LiberationSerif-Bold.ttf",
              "LiberationSerif-Italic.ttf", "LiberationMono-Regular.ttf"}) {
            copy_font(kLiberation / name, to);
        }
        copy_font(kDejaVu / "DejaVuSans.ttf", to);
        copy_font(kDejaVu / "DejaVuSansCondensed.ttf", to);
        write_file(to / os::path_of("Sbírka písem.TTC"),
                   collection_of({read_file(kLiberation / "LiberationSansNarrow-Regular.ttf"),
                                  read_file(kLiberation / "LiberationMono-Bold.ttf")}));

        write_file(to / "cff-sans.otf",
                   with_cff_outlines(
                       renamed(read_file(kLiberation / "LiberationSans-Regular.ttf"), "CFF Sans")));

        write_file(to / "garbage.ttf", "This is not a font, only a text in a file named like one.");
        write_file(to / "empty.otf", "");
        const std::string sans = read_file(kLiberation / "LiberationSans-Regular.ttf");
        write_file(to / "truncated.ttf", sans.substr(0, sans.size() / 2));
        write_file(to / "header-only.ttf", sans.substr(0, 12 + 16 * get16(sans, 4)));
        copy_font(kLiberation / "LiberationMono-Italic.ttf", to, "mono-italic.fon");
        fs::create_directory(to / "folder.ttf");
        copy_font(kLiberation / "LiberationMono-BoldItalic.ttf", to / "folder.ttf");

        catalogue_ = std::make_shared<FolderCatalogue>(std::vector<fs::path>{to});
    }
    static void TearDownTestSuite() {
        catalogue_.reset();
        folder_.reset();
    }

    static std::unique_ptr<TempDir> folder_;
    static std::shared_ptr<const FolderCatalogue> catalogue_;
};

std::unique_ptr<TempDir> MixedFolder::folder_;
std::shared_ptr<const FolderCatalogue> MixedFolder::catalogue_;

TEST_F(MixedFolder, ReadsEachFaceOfTheFontFilesAndPassesOverTheRest) {
    const std::vector<std::string> expected = {"DejaVuSans.ttf#0",
                                               "DejaVuSansCondensed.ttf#0",
                                               "LiberationMono-Regular.ttf#0",
                                               "LiberationSans-Bold.ttf#0",
                                               "LiberationSans-BoldItalic.ttf#0",
                                               "LiberationSans-Italic.ttf#0",
                                               "LiberationSans-Regular.ttf#0",
                                               "LiberationSerif-Bold.ttf#0",
                                               "LiberationSerif-Italic.ttf#0",
                                               "Sbírka písem.TTC#0",
                                               "Sbírka písem.TTC#1",
                                               "cff-sans.otf#0"};
    ASSERT_EQ(files_of(*catalogue_), expected);
    // The collection's path is given whole, in UTF-8.
    EXPECT_EQ(catalogue_->faces()[10].file,
              os::utf8_of(folder_->path() / os::path_of("Sbírka písem.TTC")));
}

TEST_F(MixedFolder, ReadsNamesWeightsAndSlants) {
    struct Expected {
        const char* file;
        const char* family;
        int weight;
        bool italic;
        bool truetype;
    };
    const Expected cases[] = {
        {"DejaVuSans.ttf#0", "DejaVu Sans", 400, false, true},
        // The Windows family name, not the typographic family "DejaVu Sans" that FreeType gives.
        {"DejaVuSansCondensed.ttf#0", "DejaVu Sans Condensed", 400, false, true},
        {"LiberationSans-Bold.ttf#0", "Liberation Sans", 700, false, true},
        {"LiberationSans-BoldItalic.ttf#0", "Liberation Sans", 700, true, true},
        {"LiberationSans-Italic.ttf#0", "Liberation Sans", 400, true, true},
        {"Sbírka písem.TTC#0", "Liberation Sans Narrow", 400, false, true},
        {"Sbírka písem.TTC#1", "Liberation Mono", 700, false, true},
        {"cff-sans.otf#0", "CFF Sans", 400, false, false},
    };
    const std::vector<std::string> files = files_of(*catalogue_);
    for (const Expected& c : cases) {
        const auto at = std::find(files.begin(), files.end(), c.file);
        ASSERT_NE(at, files.end()) << c.file;
        const FolderCatalogue::Face& face = catalogue_->faces()[at - files.begin()];
        EXPECT_EQ(face.family, c.family) << c.file;
        EXPECT_EQ(face.weight, c.weight) << c.file;
        EXPECT_EQ(face.italic, c.italic) << c.file;
        EXPECT_EQ(face.truetype, c.truetype) << c.file;
    }
}

TEST_F(MixedFolder, ListsTrueTypeFamiliesOnceEachSorted) {
    const std::vector<std::string> expected = {
        "DejaVu Sans",     "DejaVu Sans Condensed",  "Liberation Mono",
        "Liberation Sans", "Liberation Sans Narrow", "Liberation Serif"};
    EXPECT_EQ(catalogue_->truetype_families(), expected);
}

TEST_F(MixedFolder, PicksTheFaceForWeightAndSlant) {
    struct Case {
        const char* family;
        int weight;
        bool italic;
        const char* file;
    };
    const Case cases[] = {
        {"Liberation Sans", 400, false, "LiberationSans-Regular.ttf"},
        {"Liberation Sans", 700, false, "LiberationSans-Bold.ttf"},
        {"Liberation Sans", 400, true, "LiberationSans-Italic.ttf"},
        {"Liberation Sans", 700, true, "LiberationSans-BoldItalic.ttf"},
        {"LIBERATION sans", 700, false, "LiberationSans-Bold.ttf"},
        // The nearest weight; at equal distance the heavier for a bold request.
        {"Liberation Sans", 100, false, "LiberationSans-Regular.ttf"},
        {"Liberation Sans", 500, false, "LiberationSans-Regular.ttf"},
        {"Liberation Sans", 550, false, "LiberationSans-Bold.ttf"},
        {"Liberation Sans", 600, true, "LiberationSans-BoldItalic.ttf"},
        {"Liberation Sans", 900, false, "LiberationSans-Bold.ttf"},
        // Liberation Serif has only a bold upright and a normal italic face here: the slant
        // decides before the weight.
        {"Liberation Serif", 400, false, "LiberationSerif-Bold.ttf"},
        {"Liberation Serif", 700, true, "LiberationSerif-Italic.ttf"},
        // Faces of a collection.
        {"Liberation Sans Narrow", 400, false, "Sbírka písem.TTC"},
        {"Liberation Mono", 700, false, "Sbírka písem.TTC#1"},
        {"Liberation Mono", 400, false, "LiberationMono-Regular.ttf"},
        // A family that differs from another only by its suffix is a family of its own.
        {"DejaVu Sans Condensed", 400, false, "DejaVuSansCondensed.ttf"},
        {"DejaVu Sans", 400, false, "DejaVuSans.ttf"},
        // Not a TrueType family, but installed under its name.
        {"CFF Sans", 700, false, "cff-sans.otf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(served(*catalogue_, c.family, c.weight, c.italic), c.file)
            << c.family << " " << c.weight << (c.italic ? " italic" : "");
    }
    EXPECT_EQ(catalogue_->best_face("liberation sans", 400, false)->family, "Liberation Sans");
}

TEST_F(MixedFolder, ServesMissingFamiliesByMetricTwinsElseTheDefault) {
    struct Case {
        const char* family;
        int weight;
        bool italic;
        const char* file;
    };
    const Case cases[] = {
        {"Arial", 400, false, "LiberationSans-Regular.ttf"},
        {"arial", 700, true, "LiberationSans-BoldItalic.ttf"},
        {"Helvetica", 700, false, "LiberationSans-Bold.ttf"},
        {"Times New Roman", 700, false, "LiberationSerif-Bold.ttf"},
        {"Courier New", 700, false, "Sbírka písem.TTC#1"},
        {"Arial Narrow", 400, false, "Sbírka písem.TTC"},
        // No Arial here: the default is Liberation Sans.
        {"No Such Face Anywhere", 400, false, "LiberationSans-Regular.ttf"},
        {"No Such Face Anywhere", 700, true, "LiberationSans-BoldItalic.ttf"},
        {"", 400, false, "LiberationSans-Regular.ttf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(served(*catalogue_, c.family, c.weight, c.italic), c.file)
            << c.family << " " << c.weight << (c.italic ? " italic" : "");
    }
    EXPECT_EQ(catalogue_->substitute("Arial"), "Liberation Sans");
    EXPECT_EQ(catalogue_->substitute("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(catalogue_->substitute("Courier New"), "Liberation Mono");
    EXPECT_EQ(catalogue_->substitute("Liberation Mono"), "Liberation Mono");
}

TEST_F(MixedFolder, FontSystemRealisesTheFacesItServes) {
    const FontSystem system(catalogue_);
    EXPECT_EQ(system.truetype_families(), catalogue_->truetype_families());
    EXPECT_EQ(system.substitute("Arial"), "Liberation Sans");

    LogicalFont request;
    request.height = -1000;
    request.weight = 700;
    request.set_face_name(u"Liberation Mono");
    // The second face of the collection under its UTF-8 name: the bold Liberation Mono.
    const auto mono = system.realize(request);
    EXPECT_EQ(mono->family(), "Liberation Mono");
    EXPECT_FALSE(mono->text_metrics().variable_pitch);
    EXPECT_EQ(mono->advance(U'm'), 600);
    const std::string os2 = mono->table("OS/2");
    ASSERT_GE(os2.size(), 6u);
    EXPECT_EQ(get16(os2, 4), 700);  // usWeightClass

    request.weight = 0;
    request.set_face_name(u"Arial");
    const auto arial = system.realize(request);
    EXPECT_EQ(arial->family(), "Liberation Sans");
    EXPECT_EQ(arial->text_metrics().ascent, 905);
    EXPECT_EQ(arial->advance(U'm'), 833);
}

// Windows without Liberation: Arial serves Liberation Sans, the face the page pictures ask for.
TEST(FolderCatalogue, ArialServesLiberationSansAndIsTheDefault) {
    TempDir folder;
    write_file(folder / "arial.ttf",
               renamed(read_file(kLiberation / "LiberationSans-Regular.ttf"), "Arial"));
    write_file(folder / "arialbd.ttf",
               renamed(read_file(kLiberation / "LiberationSans-Bold.ttf"), "Arial"));
    copy_font(kLiberation / "LiberationSerif-Regular.ttf", folder.path());
    copy_font(kDejaVu / "DejaVuSans.ttf", folder.path());
    const FolderCatalogue catalogue({folder.path()});

    EXPECT_EQ(catalogue.truetype_families(),
              (std::vector<std::string>{"Arial", "DejaVu Sans", "Liberation Serif"}));
    EXPECT_EQ(served(catalogue, "Liberation Sans"), "arial.ttf");
    EXPECT_EQ(served(catalogue, "Liberation Sans", 700), "arialbd.ttf");
    EXPECT_EQ(served(catalogue, "Helvetica", 700), "arialbd.ttf");
    EXPECT_EQ(served(catalogue, "Times New Roman"), "LiberationSerif-Regular.ttf");
    EXPECT_EQ(served(catalogue, "Courier New"), "arial.ttf");
    EXPECT_EQ(served(catalogue, "No Such Face Anywhere"), "arial.ttf");
    EXPECT_EQ(catalogue.substitute("Liberation Sans"), "Arial");
}

TEST(FolderCatalogue, WithoutArialOrLiberationTheFirstTrueTypeFamilyIsTheDefault) {
    TempDir folder;
    copy_font(kDejaVu / "DejaVuSerif.ttf", folder.path());
    copy_font(kDejaVu / "DejaVuSansMono.ttf", folder.path());
    copy_font(kDejaVu / "DejaVuSansMono-Bold.ttf", folder.path());
    const FolderCatalogue catalogue({folder.path()});

    EXPECT_EQ(served(catalogue, "Arial"), "DejaVuSansMono.ttf");
    EXPECT_EQ(served(catalogue, "Liberation Sans", 700), "DejaVuSansMono-Bold.ttf");
    EXPECT_EQ(served(catalogue, "No Such Face Anywhere"), "DejaVuSansMono.ttf");
    EXPECT_EQ(catalogue.substitute("Times New Roman"), "DejaVu Sans Mono");
}

TEST(FolderCatalogue, FacesWithPostScriptOutlinesServeWhenNothingElseCan) {
    TempDir folder;
    write_file(folder / "cff-sans.otf",
               with_cff_outlines(
                   renamed(read_file(kLiberation / "LiberationSans-Regular.ttf"), "CFF Sans")));
    const FolderCatalogue catalogue({folder.path()});

    ASSERT_EQ(catalogue.faces().size(), 1u);
    EXPECT_FALSE(catalogue.faces()[0].truetype);
    EXPECT_TRUE(catalogue.truetype_families().empty());
    EXPECT_EQ(served(catalogue, "No Such Face Anywhere", 700, true), "cff-sans.otf");
    EXPECT_EQ(catalogue.substitute("Arial"), "CFF Sans");
}

TEST(FolderCatalogue, SeveralFoldersMakeOneCatalogue) {
    TempDir system;
    TempDir user;
    copy_font(kLiberation / "LiberationSans-Regular.ttf", system.path());
    copy_font(kLiberation / "LiberationSans-Bold.ttf", user.path());
    const FolderCatalogue catalogue({system.path(), user.path() / "missing", user.path()});

    EXPECT_EQ(catalogue.truetype_families(), std::vector<std::string>{"Liberation Sans"});
    EXPECT_EQ(catalogue.best_face("Liberation Sans", 700, false)->file,
              os::utf8_of(user.path() / "LiberationSans-Bold.ttf"));
}

TEST(FolderCatalogue, NoFontsServeNothingAndFontSystemSaysSo) {
    TempDir folder;
    write_file(folder / "garbage.ttf", "not a font");
    for (const std::vector<fs::path>& folders :
         {std::vector<fs::path>{}, std::vector<fs::path>{folder.path() / "missing"},
          std::vector<fs::path>{folder.path()}}) {
        const auto catalogue = std::make_shared<FolderCatalogue>(folders);
        EXPECT_TRUE(catalogue->faces().empty());
        EXPECT_TRUE(catalogue->truetype_families().empty());
        EXPECT_FALSE(catalogue->best_face("Arial", 400, false).has_value());
        EXPECT_EQ(catalogue->substitute("Arial"), "");

        const FontSystem system(catalogue);
        LogicalFont request;
        request.set_face_name(u"Arial");
        EXPECT_THROW(system.realize(request), std::runtime_error);
    }
}

}  // namespace
}  // namespace loxera::fonts
