// The "WORD" button offscreen, with the recording automation back end in place of a word
// processor.
#include "app/gui/word_export_handlers.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QUrl>
#include <algorithm>

#include "app/gui/background_run.h"
#include "app/gui/main_window.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/opened_files.h"
#include "app/gui/program_run.h"
#include "base/message_ids.h"
#include "base/rounding.h"
#include "base/user_error.h"
#include "image/png.h"
#include "support/recording_automation.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"

namespace loxera {
namespace {

class WordHandlersTest : public test::ProgramRun {
protected:
    // The export runs on a worker thread: waits, handling events, until it has ended.
    bool export_ended() {
        return QTest::qWaitFor([&] { return !BackgroundRun::of(main_window).running(); }, 30000);
    }

    Rounding rounding;  // the run's; outlives the windows and the export's worker thread
    Tmapy_form main_window{paths, modules};
    word::RecordingAutomation recording;
    WordExportHandlers handlers{main_window, rounding, [this](Tmapy_form&, UserInterface&) {
                                    return std::make_unique<word::RecordingAutomation>(recording);
                                }};
};

TEST_F(WordHandlersTest, Button8ExportsTheMapOfEdit7WithTheWindowsInputs) {
    write_png(dir / "map.png", Bitmap(1100, 800));  // two map pages side by side
    Ui::Tmapy_form& ui = main_window.controls();
    ui.Edit7->setText(QString::fromStdString((dir / "map.png").string()));
    ui.Edit3->setText("2");
    ui.CheckBox4->setChecked(false);
    ui.prvni_prazdna->setChecked(false);
    ASSERT_EQ(rounding.rule(), RoundingRule::HalfEven);
    ui.Button8->click();
    ASSERT_TRUE(export_ended());
    // The export switched the run's rounding given to the window, for good.
    EXPECT_EQ(rounding.rule(), RoundingRule::Upward);

    const std::vector<std::string>& calls = recording.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "create Word.Application");
    EXPECT_EQ(calls.back(), "put Visible = true");
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "call WordBasic.PageSetupMargins(TopMargin:=\"2\", BottomMargin:=\"2\", "
                        "LeftMargin:=\"2\", RightMargin:=\"2\")"),
              calls.end());
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& line) {
                                return line.rfind("call Selection.InlineShapes.AddPicture", 0) == 0;
                            }),
              2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "call Selection.InsertNewPage()"), 0);
    EXPECT_EQ(ui.ProgressBar1->maximum(), 2);
    EXPECT_EQ(ui.ProgressBar1->value(), 2);
    EXPECT_FALSE(ui.ProgressBar1->isVisible());
}

// With the document back end, the end of the export says where the document went, then opens it.
TEST_F(WordHandlersTest, SaysWhereTheDocumentWasSavedAndOpensIt) {
    Tmapy_form window{paths, modules};
    const WordExportHandlers docx{window, rounding, {}};
    write_png(dir / "map.png", Bitmap(500, 400));
    window.controls().Edit7->setText(QString::fromStdString((dir / "map.png").string()));
    const test::OpenedFiles opened;
    const test::ModalBoxAnswerer boxes;
    window.controls().Button8->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !BackgroundRun::of(window).running(); }, 60000));

    std::string document;
    for (const std::string& name : test::names_in(paths.output_folder)) {
        if (std::filesystem::path(name).extension() == ".docx") {
            document = paths.output_folder + name;
        }
    }
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{fill_placeholders(
                                 window.catalogue().text(msg::kWordDocumentSaved), {document})});
    EXPECT_EQ(opened.paths, std::vector<std::string>{document});
}

TEST_F(WordHandlersTest, ProgressBarIsHiddenWhenTheRunFails) {
    write_png(dir / "map.png", Bitmap(100, 100));
    Ui::Tmapy_form& ui = main_window.controls();
    main_window.show();
    ui.Edit7->setText(QString::fromStdString((dir / "map.png").string()));
    ui.Edit5->setText("1,5");  // not a whole number
    const test::ModalBoxAnswerer boxes;
    handlers.Button8Click();
    ASSERT_TRUE(export_ended());
    ASSERT_EQ(boxes.texts().size(), 1u);  // the standard error box
    EXPECT_NE(boxes.texts()[0].find("1,5"), std::string::npos) << boxes.texts()[0];
    EXPECT_FALSE(ui.ProgressBar1->isVisible());
    EXPECT_TRUE(recording.calls().empty());  // Word not started
}

}  // namespace
}  // namespace loxera
