// The main window's long jobs (PDF, WORD, merge again) on a map large enough to keep them busy
// for seconds: the window keeps handling its events meanwhile, no second run can be started, and
// Cancel stops a run without leaving a file. Offscreen by default; ctest runs it under Xvfb with
// openbox as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/gui/background_run.h"
#include "app/gui/program_windows.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/opened_files.h"
#include "app/gui/program_run.h"
#include "base/message_ids.h"
#include "image/bmp.h"
#include "image/png.h"
#include "layout/pdf_export.h"
#include "support/temp_dir.h"
#include "tiles/tile_files.h"
#include "ui_main_window.h"
#include "word/docx_automation.h"

namespace loxera {

namespace {

namespace fs = std::filesystem;

// The window's response time: a timer that should fire every few milliseconds records the
// longest time the event loop let pass between two of its ticks.
class EventLatency {
public:
    EventLatency() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    qint64 worst_ms() const { return worst_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
};

// A map of 5200 x 5600 pixels that compresses about as badly as a real one: 9 x 8 map pages at
// the form's ratio, several seconds of work for either export. Written once for all tests.
const fs::path& large_map() {
    static const test::TempDir dir;
    static const fs::path path = [] {
        Bitmap map(5200, 5600);
        std::uint32_t noise = 12345;
        for (int y = 0; y < map.height(); ++y) {
            std::uint8_t* row = map.row(y);
            for (int x = 0; x < map.width(); ++x) {
                noise = noise * 1664525u + 1013904223u;
                const auto grain = static_cast<std::uint8_t>((noise >> 24) & 0x1F);
                row[3 * x] = static_cast<std::uint8_t>(x / 7 + grain);
                row[3 * x + 1] = static_cast<std::uint8_t>(y / 5 + grain);
                row[3 * x + 2] = static_cast<std::uint8_t>((x + y) / 9);
            }
        }
        const fs::path file = dir / "map.bmp";
        write_bmp(file, map);
        return file;
    }();
    return path;
}

// The merge's tiles per row and per column: enough that the merge outlasts the latency bound
// several times over.
constexpr int kTiles = 28;

class LongJobsTest : public test::ProgramRun {
protected:
    LongJobsTest() {
        ui.CheckBox4->setChecked(false);  // no scale bar: nothing to type for it
        windows.main_window.show();
    }

    std::string output_folder() const { return windows.main_window.paths().output_folder; }
    std::string images_folder() const { return windows.main_window.paths().images_folder; }
    BackgroundRun& run() { return BackgroundRun::of(windows.main_window); }
    QPushButton* cancel_button() {
        return windows.main_window.findChild<QPushButton*>(QStringLiteral("CancelButton"));
    }
    std::string catalogue_text(int id) { return windows.main_window.catalogue().text(id); }

    // Handles events, as the program's own event loop does (no pauses between them), until the run
    // has ended and its closing boxes are answered.
    bool run_ended() {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!run().running()) {
                loop.quit();
            }
        });
        poll.start(5);
        QTimer::singleShot(180000, &loop, &QEventLoop::quit);
        if (run().running()) {
            loop.exec();
        }
        return !run().running();
    }

    void use_large_map() { ui.Edit7->setText(QString::fromStdString(large_map().string())); }

    // kTiles x kTiles tiles of 256 x 192 pixels, each of its own colour.
    void write_many_tiles() {
        for (int c = 1; c <= kTiles; ++c) {
            for (int r = 1; r <= kTiles; ++r) {
                Bitmap tile(256, 192);
                for (int y = 0; y < tile.height(); ++y) {
                    for (int x = 0; x < tile.width(); ++x) {
                        tile.set_pixel(x, y,
                                       Rgb{static_cast<std::uint8_t>(c * 12 + x % 3),
                                           static_cast<std::uint8_t>(r * 12 + y % 5),
                                           static_cast<std::uint8_t>(x ^ y)});
                    }
                }
                write_tile(images_folder() + tile_file_name(c, r), tile);
            }
        }
        ui.pocet_nahoru_Edit->setText(QString::number(kTiles));
        ui.pocet_doleva_edit->setText(QString::number(kTiles));
        ui.RadioButton1->setChecked(true);
    }

    std::vector<QPushButton*> run_buttons() {
        return {ui.Button1,  ui.Button8, ui.Button12, ui.Button13,
                ui.Button18, ui.Button6, ui.Button10};
    }

    // The window as it is between runs.
    void expect_window_at_rest() {
        for (QPushButton* button : run_buttons()) {
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        }
        EXPECT_FALSE(ui.ProgressBar1->isVisible());
        ASSERT_NE(cancel_button(), nullptr);
        EXPECT_FALSE(cancel_button()->isVisible());
    }

    ProgramWindows windows{paths, modules};
    Ui::Tmapy_form& ui = windows.main_window.controls();
    test::OpenedFiles opened;
};

// The three long jobs, started by their buttons.
struct LongJob {
    const char* name;
    QPushButton* Ui::Tmapy_form::*button;
    // Whether the file the job opened at its end is what it should make.
    bool (*made_result)(const std::string& opened);
};

const LongJob kLongJobs[] = {
    {"PDF", &Ui::Tmapy_form::Button12,
     [](const std::string& opened) {
         return fs::path(opened).filename() == kAtlasFileName &&
                test::read_file(opened).substr(0, 5) == "%PDF-";
     }},
    {"WORD", &Ui::Tmapy_form::Button8,
     [](const std::string& opened) {
         const std::string name = fs::path(opened).filename().string();
         return name.rfind("vysledne_word", 0) == 0 && fs::path(name).extension() == ".docx" &&
                fs::file_size(opened) > 0;
     }},
    {"merge again", &Ui::Tmapy_form::Button18,
     [](const std::string& opened) { return read_png(opened).width() == kTiles * 256; }},
};

// The window must handle its events within 100 ms. A shared machine now and then stalls any
// process for about that long, so each job gets up to three runs to show it; a job that blocked
// the window would miss the bound by seconds in every one.
TEST_F(LongJobsTest, WindowHandlesEventsWithin100MsWhileAJobRuns) {
    use_large_map();
    write_many_tiles();
    constexpr int kRuns = 3;
    for (const LongJob& job : kLongJobs) {
        SCOPED_TRACE(job.name);
        std::vector<qint64> worst;
        while (worst.size() < kRuns && (worst.empty() || worst.back() >= 100)) {
            const test::ModalBoxAnswerer boxes(QMessageBox::Yes);
            const std::size_t opened_before = opened.paths.size();
            const EventLatency latency;
            QElapsedTimer took;
            took.start();
            (ui.*job.button)->click();
            EXPECT_LT(took.elapsed(), 100) << "the click waited for the job";
            ASSERT_TRUE(run().running());
            // While it runs, nothing can start another run, and Cancel is offered.
            for (QPushButton* button : run_buttons()) {
                EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
            }
            EXPECT_TRUE(ui.ProgressBar1->isVisible());
            ASSERT_NE(cancel_button(), nullptr);
            EXPECT_TRUE(cancel_button()->isVisible());
            EXPECT_TRUE(cancel_button()->isEnabled());

            ASSERT_TRUE(run_ended());
            // A quick job would prove nothing about the window's answers: it must outlast the
            // bound several times over (a merge alone on a quiet machine takes about a second).
            ASSERT_GE(took.elapsed(), 500) << "the job is no longer long enough to measure";
            worst.push_back(latency.worst_ms());
            expect_window_at_rest();
            // The job did its work to the end: its result was opened.
            ASSERT_EQ(opened.paths.size(), opened_before + 1);
            EXPECT_TRUE(job.made_result(opened.paths.back())) << opened.paths.back();
        }
        EXPECT_LT(worst.back(), 100)
            << "longest waits of the runs, ms: " << ::testing::PrintToString(worst);
    }
    EXPECT_EQ(ui.Edit7->text().toStdString(), opened.paths.back());  // the merged map to cut next
}

TEST_F(LongJobsTest, CancelLeavesNoFileAndSaysSo) {
    use_large_map();
    write_many_tiles();
    // An atlas of an earlier run, which a cancelled export leaves as it was.
    const std::string atlas = output_folder() + kAtlasFileName;
    test::write_file(atlas, "previous atlas");
    const std::string map_field = ui.Edit7->text().toStdString();
    const std::string merged_map = windows.main_window.paths().merged_map_path;
    const std::vector<std::string> output_before = test::names_in(output_folder());
    const std::vector<std::string> data_before = test::names_in(paths.data_folder);

    for (const LongJob& job : kLongJobs) {
        SCOPED_TRACE(job.name);
        const test::ModalBoxAnswerer boxes(QMessageBox::Yes);
        (ui.*job.button)->click();
        // Cancel once the job is at work on its pages or tiles.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.ProgressBar1->value() >= 1; }, 60000));
        ASSERT_TRUE(run().running());
        cancel_button()->click();
        EXPECT_FALSE(cancel_button()->isEnabled());  // pressed once is enough
        ASSERT_TRUE(run_ended());

        ASSERT_FALSE(boxes.texts().empty());
        EXPECT_EQ(boxes.texts().back(), catalogue_text(msg::kCancelled));
        EXPECT_EQ(test::names_in(output_folder()), output_before);
        EXPECT_EQ(test::names_in(paths.data_folder), data_before);  // no page image left
        EXPECT_TRUE(opened.paths.empty());
        expect_window_at_rest();
    }
    EXPECT_EQ(test::read_file(atlas), "previous atlas");
    EXPECT_EQ(ui.Edit7->text().toStdString(), map_field);
    EXPECT_EQ(windows.main_window.paths().merged_map_path, merged_map);
}

// "Znovu sloučit obrázky..." clicked again while the merge runs starts no second merge on the
// same paths: one map is written, and its two boxes are all the user sees.
TEST_F(LongJobsTest, SecondClickOnMergeAgainDuringAMergeDoesNothing) {
    write_many_tiles();
    const test::ModalBoxAnswerer boxes(QMessageBox::No);
    ui.Button18->click();
    ASSERT_TRUE(run().running());
    QTest::mouseClick(ui.Button18, Qt::LeftButton);
    ui.Button18->click();
    ASSERT_TRUE(run_ended());
    std::vector<std::string> maps;
    for (const std::string& name : test::names_in(output_folder())) {
        if (name.rfind("Velunor", 0) == 0) {
            maps.push_back(name);
        }
    }
    EXPECT_EQ(maps, std::vector<std::string>{kMergedMapName});
    EXPECT_EQ(boxes.texts().size(), 1u);  // saved (6), open it? (7) in one box
}

// A failure on the worker thread reaches the user as the standard error box, and the window is
// free for the next run.
TEST_F(LongJobsTest, FailureOfTheJobIsShownAndTheWindowIsFreedAgain) {
    write_png(paths.data_folder + "small.png", Bitmap(300, 200));
    ui.Edit7->setText(QString::fromStdString(paths.data_folder + "small.png"));
    ui.Edit4->setText("dva");  // the ratio is no number
    const test::ModalBoxAnswerer boxes(QMessageBox::Yes);
    ui.Button12->click();
    ASSERT_TRUE(run_ended());
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("dva"), std::string::npos) << boxes.texts()[0];
    expect_window_at_rest();
    EXPECT_FALSE(fs::exists(output_folder() + kAtlasFileName));
}

// The program closing while an export runs: the run is cancelled, the worker gives up the box it
// might wait for, and nothing of the atlas is left behind.
class ClosingDuringARunTest : public test::ProgramRun {};

TEST_F(ClosingDuringARunTest, CancelsTheRunAndLeavesNoFile) {
    std::string output;
    std::vector<std::string> before;
    {
        ProgramWindows windows(paths, modules);
        Ui::Tmapy_form& ui = windows.main_window.controls();
        ui.CheckBox4->setChecked(false);
        ui.Edit7->setText(QString::fromStdString(large_map().string()));
        output = windows.main_window.paths().output_folder;
        before = test::names_in(output);
        const test::ModalBoxAnswerer boxes(QMessageBox::Yes);
        ui.Button12->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.ProgressBar1->value() >= 1; }, 60000));
        ASSERT_TRUE(BackgroundRun::of(windows.main_window).running());
    }
    EXPECT_EQ(test::names_in(output), before);
}

}  // namespace
}  // namespace loxera
