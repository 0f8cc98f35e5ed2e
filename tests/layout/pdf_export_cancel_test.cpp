// A PDF export cancelled part way: at the preview, between pages and while the file is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cancellation.h"
#include "base/ini_file.h"
#include "base/rounding.h"
#include "image/png.h"
#include "layout/page_settings.h"
#include "layout/pdf_export.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;

// Where the Cancel button is pressed.
constexpr long long kAtPreview = -1;

// Records whether the preview is showing, and presses Cancel when it is shown if told to.
class CancellingPreview : public GridPreview {
public:
    CancellingPreview(CancelToken& token, bool cancel_when_shown)
        : token_(token), cancel_when_shown_(cancel_when_shown) {}
    void show_grid(const PreviewPicture&, const PageGrid&) override {
        shown = true;
        if (cancel_when_shown_) {
            token_.cancel();
        }
    }
    void hide_preview() override { shown = false; }

    bool shown = false;

private:
    CancelToken& token_;
    bool cancel_when_shown_;
};

TEST(PdfExportCancel, KeepsThePreviousAtlasAndLeavesNoOtherFile) {
    const test::TempDir dir;
    IniFile settings(dir / "pdf.ini");
    write_reset_values(settings);
    // 3000 x 2000 pixels at ratio 2: three columns by two rows of map pages.
    write_png(dir / "map.png", Bitmap(3000, 2000));
    const MessageCatalogue catalogue(dir / "none.ini", [] { return std::string("EN"); });
    const struct {
        const char* name;
        long long cancel_at;
        bool previous_atlas;
        std::size_t questions;
    } cases[] = {
        {"at the preview, before the question", kAtPreview, true, 0},
        {"after the first page", 1, true, 1},
        {"after the last page, while the file is written", 6, true, 1},
        {"after the last page, no atlas before", 6, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / ("out" + std::to_string(&c - cases));
        fs::create_directories(out);
        const fs::path atlas = out / kAtlasFileName;
        if (c.previous_atlas) {
            test::write_file(atlas, "previous atlas");
        }
        const std::vector<std::string> before = test::names_in(out);
        PdfExportRequest request;
        request.map_path = (dir / "map.png").string();
        request.pdf_ini = (dir / "pdf.ini").string();
        request.output_folder = out.string() + "/";
        request.date = pdf::PdfDate{2024, 5, 6, 7, 8, 9};
        request.threads = 2;
        CancelToken token;
        request.cancel = &token;
        // Says yes, and presses Cancel at the preview or when that many map pages are done.
        test::RecordingUi ui(true);
        ui.on_progress = [&](long long done, long long) {
            if (done == c.cancel_at) {
                token.cancel();
            }
        };
        CancellingPreview preview(token, c.cancel_at == kAtPreview);
        Rounding rounding;

        EXPECT_THROW(export_pdf_atlas(request, rounding, ui, catalogue, &preview), Cancelled);
        EXPECT_EQ(ui.asked.size(), c.questions);
        EXPECT_TRUE(ui.informed.empty());
        EXPECT_TRUE(ui.opened.empty());
        EXPECT_FALSE(preview.shown);
        EXPECT_EQ(test::names_in(out), before);  // no temporary or spool file either
        if (c.previous_atlas) {
            EXPECT_EQ(test::read_file(atlas), "previous atlas");
        }
    }
}

}  // namespace
}  // namespace loxera
