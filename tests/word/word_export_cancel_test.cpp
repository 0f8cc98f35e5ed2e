// A Word export cancelled part way, with the back end a user on Linux gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cancellation.h"
#include "base/rounding.h"
#include "image/png.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "word/docx_automation.h"
#include "word/word_export.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;

TEST(WordExportCancel, SavesNoDocumentAndLeavesNoPageImage) {
    Rounding rounding(RoundingRule::Upward);
    const test::TempDir dir;
    // 2951 x 2000 pixels: three columns by two rows of map pages.
    write_png(dir / "map.png", Bitmap(2951, 2000));
    const struct {
        const char* name;
        long long cancel_at;  // of 6 map pages; 0: before the first
    } cases[] = {
        {"before the first page", 0},
        {"after the second page", 2},
        {"after the last page", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / ("out" + std::to_string(c.cancel_at));
        const fs::path data = dir / ("data" + std::to_string(c.cancel_at));
        const fs::path work = dir / ("work" + std::to_string(c.cancel_at));
        for (const fs::path& folder : {out, data, work}) {
            fs::create_directories(folder);
        }
        WordExportRequest request;
        request.map_path = (dir / "map.png").string();
        request.data_folder = data.string() + "/";
        request.output_folder = out.string() + "/";
        request.scale_bar.show = false;
        CancelToken token;
        request.cancel = &token;
        // Says yes, and presses Cancel when the export reports that many map pages done.
        test::RecordingUi ui(true);
        ui.on_progress = [&](long long done, long long) {
            if (done == c.cancel_at) {
                token.cancel();
            }
        };
        word::DocxAutomation automation(
            {out, work, [&](const std::string& path) { ui.opened.push_back(path); }});
        const MessageCatalogue catalogue(dir / "none.ini", [] { return "EN"; });

        EXPECT_THROW(export_word_atlas(request, rounding, ui, catalogue, automation), Cancelled);
        EXPECT_TRUE(automation.saved().empty());
        EXPECT_TRUE(ui.opened.empty());
        EXPECT_TRUE(ui.informed.empty());
        EXPECT_TRUE(test::names_in(out).empty());
        EXPECT_TRUE(test::names_in(data).empty());  // the page image files are gone
        EXPECT_TRUE(test::names_in(work).empty());  // and the back end's pictures
    }
}

}  // namespace
}  // namespace loxera
