#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pdf/fonts/folder_catalogue.h"
#include "pdf/fonts/font_catalogue.h"

namespace loxera::fonts {
namespace {

// A Windows font folder that holds the files fontconfig serves here must serve the same faces
// for the families the program asks for: the page pictures' and the Word pages' Liberation Sans,
// Arial (the PDF writer's last resort), the TrueType families the PDF writer puts for Helvetica,
// Times and Courier, and DejaVu Sans. Then an export under Windows with these files installed
// matches the one made on Linux byte for byte.
TEST(FolderCatalogueAgreement, ServesTheFacesFontconfigServes) {
    const std::shared_ptr<const FontCatalogue> fontconfig = installed_fonts();
    const char* const families[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono",
                                    "Arial",           "Times New Roman",  "Courier New",
                                    "DejaVu Sans",     "DejaVu Serif",     "DejaVu Sans Mono"};
    struct Request {
        std::string family;
        int weight;
        bool italic;
        FaceLocation face;  // as fontconfig serves it
    };
    std::vector<Request> requests;
    std::vector<std::filesystem::path> folders;
    for (const char* family : families) {
        for (const int weight : {400, 700}) {
            for (const bool italic : {false, true}) {
                const std::optional<FaceLocation> face =
                    fontconfig->best_face(family, weight, italic);
                ASSERT_TRUE(face.has_value()) << family;
                requests.push_back({family, weight, italic, *face});
                const std::filesystem::path folder =
                    std::filesystem::path(face->file).parent_path();
                if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                    folders.push_back(folder);
                }
            }
        }
    }
    const FolderCatalogue folder(folders);

    for (const Request& r : requests) {
        const std::optional<FaceLocation> face = folder.best_face(r.family, r.weight, r.italic);
        ASSERT_TRUE(face.has_value()) << r.family;
        EXPECT_EQ(face->file, r.face.file)
            << r.family << " " << r.weight << (r.italic ? " italic" : "");
        EXPECT_EQ(face->index, r.face.index) << r.family;
        EXPECT_EQ(face->family, r.face.family) << r.family;
    }
    EXPECT_EQ(folder.substitute("Arial"), fontconfig->substitute("Arial"));

    // The PDF writer's family list names no family that fontconfig does not know.
    const std::vector<std::string> known = fontconfig->truetype_families();
    const std::vector<std::string> listed = folder.truetype_families();
    EXPECT_FALSE(listed.empty());
    for (const std::string& name : listed) {
        EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << name;
    }
}

}  // namespace
}  // namespace loxera::fonts
