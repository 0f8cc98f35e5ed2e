// The whole program path of a capture on a real X server: the windows made as at start-up, the
// fields typed into the main window, "3. Začít snímat mapy" pressed, the boxes answered. The
// panning viewer stands in for the web map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

#include "app/gui/language_modules.h"
#include "app/gui/program_windows.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/program_run.h"
#include "app/settings.h"
#include "base/message_ids.h"
#include "image/png.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"
#include "viewer_process.h"

namespace loxera {
namespace {

constexpr int kOffsetX = 1500;
constexpr int kOffsetY = 900;

class MainWindowCapture : public test::ProgramRun {
protected:
    static void SetUpTestSuite() { test::keep_application("main_window_capture_test"); }

    MainWindowCapture() {
        UserSettings(paths.data_folder).set_output_folder(output.folder());
        UserSettings(paths.data_folder).set_language_index(1);
    }

    test::TempDir output;
};

TEST_F(MainWindowCapture, StartButtonCapturesMergesAndBringsTheWindowBack) {
    ProgramWindows windows(paths, modules);
    Ui::Tmapy_form& ui = windows.main_window.controls();
    windows.main_window.move(900, 600);  // out of the capture area
    windows.main_window.show();
    const test::ViewerProcess viewer(kOffsetX, kOffsetY);

    ui.x_edit->setText("100");
    ui.y_edit->setText("120");
    ui.sirka_edit->setText("300");
    ui.vyska_edit->setText("200");
    ui.pocet_nahoru_Edit->setText("2");
    ui.pocet_doleva_edit->setText("3");
    ui.cas_Edit->setText("0");
    ui.RadioButton1->setChecked(true);     // down and right: the map ends below and right
    EXPECT_EQ(ui.pas_Edit->text(), "64");  // the default band
    ui.pas_Edit->setText("48");

    const test::ModalBoxAnswerer boxes;
    ui.Button1->click();

    // Message 2 before the run, one summary (6 and 7) after the merge.
    const MessageCatalogue catalogue(paths.catalogue_path, [] { return std::string("EN"); });
    const std::string map_path = output.folder() + "Velunor.png";
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(boxes.texts()[0].rfind(catalogue.text(msg::kCaptureStarting) + "\r\n", 0), 0u)
        << boxes.texts()[0];
    EXPECT_EQ(boxes.texts()[1], catalogue.text(msg::kMergedMapSaved) + "\r\n" + map_path +
                                    "\r\n\r\n" + catalogue.text(msg::kOpenMergedMap));

    // The tiles share the band of 48 px: 3 columns of 300 and 2 rows of 200 less it.
    const Bitmap map = read_png(map_path);
    ASSERT_EQ(map.width(), 300 + 2 * (300 - 48));
    ASSERT_EQ(map.height(), 200 + (200 - 48));
    EXPECT_EQ(test::pixels_unlike_picture(map, kOffsetX + 100, kOffsetY + 120), 0);

    EXPECT_TRUE(windows.main_window.isVisible());
    EXPECT_FALSE(windows.stop_window.isVisible());
    EXPECT_TRUE(ui.Button15->isEnabled());
    EXPECT_TRUE(ui.Button1->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(paths.images_folder + "protokol.txt"));
    EXPECT_EQ(UserSettings(paths.data_folder).align_band(), 48);  // kept for the next start
}

// A field that cannot be used is named as the window shows it, in the window's language.
TEST_F(MainWindowCapture, BadFieldIsNamedAndTheWindowStays) {
    struct Case {
        int language;
        QLineEdit* Ui::Tmapy_form::*field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {1, &Ui::Tmapy_form::sirka_edit, "abc",
         "The field “1. Capture area – w (width)” must hold a whole number; it holds “abc”."},
        {0, &Ui::Tmapy_form::vyska_edit, "0",
         "Pole „1. Snímaná oblast – v (výška)“ musí být alespoň 1, obsahuje 0."},
        {2, &Ui::Tmapy_form::pocet_nahoru_Edit, "x",
         "Le champ « 2. Nombre d'images – vers le haut » doit contenir un nombre entier ; il "
         "contient « x »."},
        {2, &Ui::Tmapy_form::pas_Edit, "abc",
         "Le champ « Bande de recouvrement (px) » doit contenir un nombre entier ; il contient "
         "« abc »."},
        {0, &Ui::Tmapy_form::cas_Edit, "-1",
         "Pole „Časový interval snímání“ musí být alespoň 0, obsahuje -1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        UserSettings(paths.data_folder).set_language_index(c.language);
        ProgramWindows windows(paths, modules);
        Ui::Tmapy_form& ui = windows.main_window.controls();
        windows.main_window.show();
        ui.vyska_edit->setText("200");
        ui.sirka_edit->setText("300");
        (ui.*c.field)->setText(c.typed);

        const test::ModalBoxAnswerer boxes;
        ui.Button1->click();

        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(windows.main_window.isVisible());
        EXPECT_FALSE(std::filesystem::exists(output.folder() + "Velunor.png"));
    }
}

}  // namespace
}  // namespace loxera
