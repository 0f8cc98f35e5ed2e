// The main window offscreen: start-up and close through nastaveni.ini, the language switch, the
// folder button and clearing the storage. The language modules and jazyk.ini are the ones built
// beside the executable.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/gui/language_modules.h"
#include "app/gui/main_window.h"
#include "app/gui/modal_box_answerer.h"
#include "app/gui/opened_files.h"
#include "app/gui/program_run.h"
#include "app/gui/up_down.h"
#include "app/settings.h"
#include "base/message_ids.h"
#include "base/user_error.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"

namespace loxera {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

using test::kProgramFolder;

class MainWindowTest : public test::ProgramRun {
protected:
    std::unique_ptr<Tmapy_form> create() { return std::make_unique<Tmapy_form>(paths, modules); }

    // What the user does when picking an item of the language box.
    static void pick_language(Tmapy_form& window, int index) {
        window.controls().ComboBox1->setCurrentIndex(index);
        emit window.controls().ComboBox1->activated(index);
    }

    std::string stored(const char* key) {
        return IniFile(dir / "nastaveni.ini").read_string("nastaveni", key, "<missing>");
    }
};

TEST_F(MainWindowTest, FormCreateAndFormCloseRoundTripTheOutputFolder) {
    const std::string output = (dir / "maps").string();  // stored without a separator
    UserSettings(paths.data_folder).set_output_folder(output);
    auto window = create();
    auto& ui = window->controls();
    EXPECT_EQ(ui.vystup_Edit->text().toStdString(), output);
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(paths.output_folder, output + separator);
    EXPECT_EQ(paths.images_folder, output + separator + "obrazky" + separator);
    EXPECT_EQ(ui.Edit7->text().toStdString(), output + separator + "Velunor.png");
    EXPECT_TRUE(std::filesystem::is_directory(paths.images_folder));
    EXPECT_FALSE(ui.Button15->isEnabled());
    EXPECT_EQ(paths.catalogue_path, kProgramFolder + "jazyk.ini");

    window->close();
    EXPECT_EQ(stored("vystupni_adresar"), output);
}

TEST_F(MainWindowTest, FieldsAreKeptFromOneStartToTheNext) {
    const std::vector<std::pair<QLineEdit * Ui::Tmapy_form::*, QString>> typed = {
        {&Ui::Tmapy_form::x_edit, "12"},
        {&Ui::Tmapy_form::y_edit, "34"},
        {&Ui::Tmapy_form::vyska_edit, "560"},
        {&Ui::Tmapy_form::sirka_edit, "780"},
        {&Ui::Tmapy_form::pocet_nahoru_Edit, "8"},
        {&Ui::Tmapy_form::pocet_doleva_edit, "11"},
        {&Ui::Tmapy_form::cas_Edit, "3"},
        {&Ui::Tmapy_form::Edit3, "2,5"},
        {&Ui::Tmapy_form::Edit6, "45"},
    };
    {
        auto window = create();
        auto& ui = window->controls();
        for (const auto& [edit, text] : typed) {
            (ui.*edit)->setText(text);
        }
        ui.RadioButton1->setChecked(true);
        ui.CheckBox1->setChecked(true);
        ui.Panel1->resize(240, ui.Panel1->height());
        ui.ComboBox2->setCurrentText("mi");
        window->close();
    }
    auto window = create();
    auto& ui = window->controls();
    for (const auto& [edit, text] : typed) {
        EXPECT_EQ((ui.*edit)->text(), text) << (ui.*edit)->objectName().toStdString();
    }
    EXPECT_EQ(window->direction(), Direction::DownRight);
    EXPECT_TRUE(ui.CheckBox1->isChecked());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ui.Panel1->width(), 240);
    EXPECT_EQ(ui.ComboBox2->currentText(), "mi");
}

TEST_F(MainWindowTest, EmptyStoredOutputFolderMeansTheDataFolder) {
    write_file(dir / "nastaveni.ini", "[nastaveni]\nvystupni_adresar=\n");
    auto window = create();
    EXPECT_EQ(paths.output_folder, paths.data_folder);
    EXPECT_EQ(window->controls().Edit7->text().toStdString(), paths.data_folder + "Velunor.png");
}

TEST_F(MainWindowTest, PickingALanguageWritesAtOnceAndSwitchesTextsAndMessages) {
    auto window = create();
    auto& ui = window->controls();
    EXPECT_EQ(ui.Button1->text(), QString::fromUtf8("3. Začít snímat mapy"));
    EXPECT_EQ(window->catalogue().text(msg::kMergedMapSaved),
              "Sloučená mapa byla uložena do souboru:");
    // Everything the user typed survives the switch: only texts change.
    const std::vector<std::pair<QLineEdit*, QString>> typed = {
        {ui.x_edit, "123"},
        {ui.y_edit, "45"},
        {ui.vyska_edit, "600"},
        {ui.sirka_edit, "800"},
        {ui.pocet_nahoru_Edit, "7"},
        {ui.pocet_doleva_edit, "9"},
        {ui.cas_Edit, "3"},
        {ui.pas_Edit, "32"},
        {ui.Edit3, "2,5"},
        {ui.Edit4, "3"},
        {ui.Edit5, "0,5"},
        {ui.Edit6, "12"},
        {ui.Edit7, "/my/own/map.png"},
    };
    for (const auto& [edit, text] : typed) {
        edit->setText(text);
    }

    pick_language(*window, 1);
    EXPECT_EQ(stored("jazyk"), "1");
    EXPECT_EQ(ui.Button1->text(), QStringLiteral("3. Start capturing"));
    EXPECT_EQ(window->catalogue().text(msg::kMergedMapSaved), "The merged map has been saved to:");
    for (const auto& [edit, text] : typed) {
        EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    }

    pick_language(*window, 2);
    EXPECT_EQ(stored("jazyk"), "2");
    EXPECT_EQ(ui.Button1->text(), QString::fromUtf8("3. Lancer la capture"));
    EXPECT_EQ(ui.x_edit->text(), QStringLiteral("123"));

    pick_language(*window, 0);
    EXPECT_EQ(stored("jazyk"), "0");
    EXPECT_EQ(ui.Button1->text(), QString::fromUtf8("3. Začít snímat mapy"));
}

TEST_F(MainWindowTest, StoredLanguageIsAppliedAtStartUpWithoutWriting) {
    write_file(dir / "nastaveni.ini", "[nastaveni]\njazyk=2\n");
    auto window = create();
    EXPECT_EQ(window->controls().ComboBox1->currentText(), QStringLiteral("FR"));
    EXPECT_EQ(window->controls().Button5->text(), QString::fromUtf8("Arrêter"));
    EXPECT_EQ(read_file(dir / "nastaveni.ini"), "[nastaveni]\njazyk=2\n");
}

TEST_F(MainWindowTest, LanguageIsPickedFromAListAndTabFollowsTheGroups) {
    auto window = create();
    auto& ui = window->controls();
    EXPECT_FALSE(ui.ComboBox1->isEditable());  // no code can be typed that has no texts
    ASSERT_EQ(ui.ComboBox1->count(), 3);

    // Tab walks group 1 (area), 2 (counts), 3 (start, stop), 4 (PDF and Word), then settings.
    const std::vector<QWidget*> expected = {
        ui.Button2,
        ui.x_edit,
        ui.sirka_edit,
        ui.pocet_nahoru_Edit,
        ui.pocet_doleva_edit,
        ui.Button1,
        ui.Button5,
        ui.Edit7,
        ui.Edit3,
        ui.Button12,
        ui.cas_Edit,
        ui.Button6,
        ui.ComboBox1,
        ui.Button18,
        ui.Button16,
    };
    std::vector<QWidget*> walked;
    QWidget* widget = ui.Button2;
    do {
        if (std::find(expected.begin(), expected.end(), widget) != expected.end()) {
            walked.push_back(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != ui.Button2 && walked.size() < expected.size());
    EXPECT_EQ(walked, expected);
}

TEST_F(MainWindowTest, FolderButtonSetsFoldersAndResetsTheMapPathEvenOnCancel) {
    auto window = create();
    auto& ui = window->controls();
    const std::string before = paths.output_folder;
    ui.Edit7->setText("/somewhere/else.png");

    window->choose_output_folder = [] { return QString(); };  // cancelled
    window->Button6Click();
    EXPECT_EQ(paths.output_folder, before);
    EXPECT_EQ(ui.Edit7->text().toStdString(), before + "Velunor.png");

    const std::string chosen = (dir / "atlas").string();
    window->choose_output_folder = [&] { return QString::fromStdString(chosen); };
    window->Button6Click();
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(ui.vystup_Edit->text().toStdString(), chosen + separator);
    // The images folder after a chosen folder has always had two separators in a row.
    EXPECT_EQ(paths.images_folder, chosen + separator + separator + "obrazky" + separator);
    EXPECT_TRUE(std::filesystem::is_directory(chosen + separator + "obrazky"));
    EXPECT_EQ(ui.Edit7->text().toStdString(), chosen + separator + "Velunor.png");
    // Stored only when the window closes.
    EXPECT_EQ(stored("vystupni_adresar"), "<missing>");
    window->close();
    EXPECT_EQ(stored("vystupni_adresar"), chosen + separator);
}

// Clearing the storage deletes what capture runs wrote into the images folder, not the user's own
// files there.
TEST_F(MainWindowTest, ClearStorageAsksThenDeletesWhatRunsWroteOnlyAndSaysHowMany) {
    auto window = create();
    const MessageCatalogue texts = window->catalogue();
    const std::string folder = paths.images_folder;
    write_file(folder + "dovolena.jpg", "the user's");
    {
        const test::ModalBoxAnswerer boxes;
        window->Button10Click();
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                     fill_placeholders(texts.text(msg::kStorageEmpty), {folder})});
    }
    write_file(folder + "col-1_row1.png", "x");
    write_file(folder + "protokol.txt", "x");
    write_file(folder + "col-1_row1.png.bak", "the user's");
    write_file(folder + ".keep", "x");
    std::filesystem::create_directory(folder + "sub");
    {
        const test::ModalBoxAnswerer no;  // the user thinks again: nothing is deleted
        window->Button10Click();
        EXPECT_EQ(no.texts(), std::vector<std::string>{fill_placeholders(
                                  texts.text(msg::kClearStorageQuestion), {"2", folder})});
        EXPECT_TRUE(std::filesystem::exists(folder + "col-1_row1.png"));
    }
    const test::ModalBoxAnswerer yes(QMessageBox::Yes);
    window->Button10Click();
    ASSERT_EQ(yes.texts().size(), 2u);
    EXPECT_EQ(yes.texts()[1], fill_placeholders(texts.text(msg::kStorageCleared), {"2", folder}));
    EXPECT_FALSE(std::filesystem::exists(folder + "col-1_row1.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "protokol.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder + ".keep"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "sub"));
    EXPECT_EQ(read_file(folder + "dovolena.jpg"), "the user's");
    EXPECT_EQ(read_file(folder + "col-1_row1.png.bak"), "the user's");
}

TEST_F(MainWindowTest, ArrowsFollowTheDirection) {
    auto window = create();
    auto& ui = window->controls();
    // A point on the down arrow of "dolů a doprava", away from the arrows of "nahoru a doleva".
    const auto black_at_left = [&] {
        return ui.Image2->pixmap().toImage().pixelColor(16, 45) == QColor(Qt::black);
    };
    EXPECT_FALSE(black_at_left());
    ui.RadioButton1->setChecked(true);
    EXPECT_TRUE(black_at_left());
    ui.RadioButton0->setChecked(true);
    EXPECT_FALSE(black_at_left());
}

TEST_F(MainWindowTest, OpeningWhatIsNotThereSaysSo) {
    auto window = create();
    const test::OpenedFiles opened;
    const test::ModalBoxAnswerer boxes;
    std::filesystem::remove(paths.merged_map_path);
    window->Button15Click();
    EXPECT_TRUE(opened.paths.empty());
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{fill_placeholders(
                  window->catalogue().text(msg::kNothingToOpen), {paths.merged_map_path})});
}

TEST_F(MainWindowTest, ManualOfTheChosenLanguageElseTheCzechOneElseAClearMessage) {
    struct Case {
        std::vector<std::string> manuals;  // in the program folder
        int language;                      // item of the language box
        std::string opened;                // empty: none, the message instead
    };
    const Case cases[] = {
        {{"navod.pdf", "navod_EN.pdf", "navod_FR.pdf"}, 1, "navod_EN.pdf"},
        {{"navod.pdf", "navod_EN.pdf", "navod_FR.pdf"}, 2, "navod_FR.pdf"},
        {{"navod.pdf", "navod_EN.pdf"}, 0, "navod.pdf"},
        {{"navod.pdf"}, 2, "navod.pdf"},
        {{"navod_EN.pdf"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened + " for item " + std::to_string(c.language));
        const TempDir program;
        std::filesystem::copy_file(kProgramFolder + "jazyk.ini", program / "jazyk.ini");
        for (const std::string& name : c.manuals) {
            write_file(program / name, "%PDF-1.4");
        }
        paths.program_folder = program.folder();
        auto window = create();
        window->controls().ComboBox1->setCurrentIndex(c.language);
        const test::OpenedFiles opened;
        const test::ModalBoxAnswerer boxes;
        window->Button4Click();
        if (c.opened.empty()) {
            EXPECT_TRUE(opened.paths.empty());
            ASSERT_EQ(boxes.texts().size(), 1u);
            EXPECT_EQ(boxes.texts()[0], "Le manuel est introuvable : le fichier " +
                                            program.folder() +
                                            "navod_FR.pdf manque. Réinstallez le programme ; le "
                                            "manuel en fait partie.");
        } else {
            EXPECT_EQ(opened.paths, std::vector<std::string>{program.folder() + c.opened});
            EXPECT_TRUE(boxes.texts().empty());
        }
    }
}

TEST_F(MainWindowTest, TwoLetterModuleIsTheFallback) {
    std::filesystem::copy_file(kProgramFolder + "loxera.ENG", dir / "prog.EN");
    LanguageModules only_two_letters((dir / "prog").string());
    EXPECT_TRUE(only_two_letters.LoadLanguageModule(2057));
    EXPECT_FALSE(only_two_letters.LoadLanguageModule(1036));  // no FRA, no FR
}

TEST_F(MainWindowTest, TransparencyAndAlwaysOnTop) {
    auto window = create();
    window->controls().TrackBar1->setValue(50);
    EXPECT_NEAR(window->windowOpacity(), 50 / 255.0, 0.01);
    window->controls().TrackBar1->setValue(255);
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    window->CheckBox1Click(true);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    window->CheckBox1Click(false);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainWindowTest, UpDownButtonsStepTheirEditWithinZeroToHundred) {
    auto window = create();
    auto& ui = window->controls();
    const struct {
        const char* typed;
        int delta;
        const char* expected;
    } cases[] = {
        {"5", 1, "6"},
        {"5", -1, "4"},
        {"100", 1, "100"},
        {"0", -1, "0"},
        {"250", -1, "100"},
        {"-7", 1, "0"},
        {"x", 1, "1"},  // not a number: the last position the buttons set, 0, stepped
        {"2147483647", 1, "100"},
        {"-2147483648", -1, "0"},
    };
    for (const auto& c : cases) {
        ui.pocet_nahoru_Edit->setText("0");
        ui.UpDown2->step(0);  // the buttons' own position back to 0
        ui.pocet_nahoru_Edit->setText(c.typed);
        ui.UpDown2->step(c.delta);
        EXPECT_EQ(ui.pocet_nahoru_Edit->text().toStdString(), c.expected) << c.typed;
    }
}

}  // namespace
}  // namespace loxera
