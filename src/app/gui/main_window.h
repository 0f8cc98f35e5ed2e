#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/atlas_request.h"
#include "app/gui/retranslatable.h"
#include "base/message_catalogue.h"
#include "base/paths.h"
#include "tiles/tile_files.h"

namespace Ui {
class Tmapy_form;
}

namespace loxera {

class LanguageModules;
class UserSettings;
class QtUserInterface;

// The main window: the capture area, tile counts, start and stop, the PDF / Word group and the
// settings group. Its handlers read the controls, call an engine and report through message
// boxes.
class Tmapy_form : public QWidget, public Retranslatable {
    Q_OBJECT
public:
    // paths: the program and data folders are set; the window derives the others (FormCreate).
    Tmapy_form(RuntimePaths& paths, LanguageModules& modules, QWidget* parent = nullptr);
    ~Tmapy_form() override;

    Ui::Tmapy_form& controls() { return *ui; }
    const RuntimePaths& paths() const { return paths_; }
    // The merge may replace the merged map path, and it stays replaced for the rest of the run.
    RuntimePaths& paths() { return paths_; }

    // The language code is whatever the language box shows at the moment of a lookup.
    QString language_code() const;
    MessageCatalogue catalogue() const;
    QtUserInterface& user_interface() { return *user_interface_; }

    // Asks for the output folder; empty when the user cancels. The folder dialog by default.
    std::function<QString()> choose_output_folder;

    void retranslate() override;

    // Direction of capture and merge: RadioButton0 "nahoru a doleva" (UpLeft), RadioButton1
    // "dolů a doprava" (DownRight).
    Direction direction() const;

    // The atlas fields of the PDF / Word group as typed: Edit7 (the map), Edit4 (ratio), Edit5
    // (overlap), prvni_prazdna, and the scale bar: CheckBox4, Panel1's width, Edit6, ComboBox2.
    AtlasFieldTexts atlas_fields() const;

    // The file field names the map a merge has just written, so that the exports cut that map.
    void show_merged_map_path();

public slots:
    void ComboBox1Click(bool from_start_up = false);  // "Jazyk / language / langue"
    void TrackBar1Change(int position);               // "Průhlednost okna"
    void CheckBox1Click(bool checked);                // "Okno vždy nahoře"
    void Button6Click();                              // "..." beside "Výstupní adresář"
    void Button10Click();                             // "Vymazat úložiště"
    void Button14Click();                             // "Otevřít úložiště"
    void Button15Click();                             // "Otevřít výstup"
    void Button4Click();                              // "!!!!    NÁVOD    !!!!"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void connect_handlers();
    // The fields as the window was left at its last close (area, counts, interval, direction,
    // always on top, scale calibration, Word margin).
    void restore_fields(const UserSettings& settings);
    void remember_fields(UserSettings& settings) const;

    std::unique_ptr<Ui::Tmapy_form> ui;
    RuntimePaths& paths_;
    LanguageModules& modules_;
    std::unique_ptr<QtUserInterface> user_interface_;
};

}  // namespace loxera
