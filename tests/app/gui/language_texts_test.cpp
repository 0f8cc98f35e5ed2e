// What the main window says after a language switch: Qt's own dialog buttons from Qt's
// translations, and the window texts that the layout's translations leave out.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>

#include <memory>
#include <string>

#include "app/gui/language_modules.h"
#include "app/gui/main_window.h"
#include "app/gui/program_run.h"
#include "support/temp_dir.h"
#include "ui_main_window.h"

namespace loxera {
namespace {

class LanguageTextsTest : public test::ProgramRun {
protected:
    std::unique_ptr<Tmapy_form> create() { return std::make_unique<Tmapy_form>(paths, modules); }

    static void pick_language(Tmapy_form& window, int index) {
        window.controls().ComboBox1->setCurrentIndex(index);
        emit window.controls().ComboBox1->activated(index);
    }

    // The buttons of a message box as the program shows them.
    static std::string buttons() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Loxera"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return (box.button(QMessageBox::Yes)->text() + "|" + box.button(QMessageBox::No)->text() +
                "|" + box.button(QMessageBox::Cancel)->text())
            .toStdString();
    }
};

TEST_F(LanguageTextsTest, MessageBoxButtonsSpeakTheChosenLanguage) {
    auto window = create();
    // English after French and after Czech: the file loaded before must go.
    const struct {
        int language;
        const char* buttons;
    } cases[] = {
        {2, "&Oui|&Non|Annuler"}, {1, "&Yes|&No|Cancel"}, {0, "&Ano|&Ne|Zrušit"},
        {1, "&Yes|&No|Cancel"},   {0, "&Ano|&Ne|Zrušit"}, {2, "&Oui|&Non|Annuler"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        pick_language(*window, c.language);
        EXPECT_EQ(buttons(), c.buttons);
    }
}

TEST_F(LanguageTextsTest, WithoutQtsTranslationsTheButtonsStayEnglish) {
    const test::TempDir empty;
    LanguageModules without(test::kProgramFolder + "loxera", empty.folder());
    EXPECT_FALSE(without.load_qt_translations("cs"));
    EXPECT_EQ(buttons(), "&Yes|&No|Cancel");
    EXPECT_TRUE(without.load_qt_translations(""));
}

TEST_F(LanguageTextsTest, CaptureAreaLettersAndGroupTitlesFollowTheLanguage) {
    auto window = create();
    Ui::Tmapy_form& ui = window->controls();
    const struct {
        int language;
        const char* letters;  // x, y, height, width
        const char* atlas_group;
    } cases[] = {
        {1, "x y h w", "4. PDF / Word atlas"},
        {2, "x y h l", "4. Atlas PDF / Word"},
        {0, "x y v š", "4. PDF / Word Map CREATOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        pick_language(*window, c.language);
        const QString letters = ui.Label2->text() + " " + ui.Label5->text() + " " +
                                ui.Label9->text() + " " + ui.Label10->text();
        EXPECT_EQ(letters.toStdString(), c.letters);
        EXPECT_EQ(ui.GroupBox2->title().toStdString(), c.atlas_group);
    }
}

}  // namespace
}  // namespace loxera
