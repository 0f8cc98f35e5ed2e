#include "app/gui/main_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QScreen>

#include <optional>
#include <utility>
#include <vector>

#include "app/gui/folder_dialog.h"
#include "app/gui/language_modules.h"
#include "app/gui/qt_conversions.h"
#include "app/gui/qt_user_interface.h"
#include "app/gui/tile_count_arrows.h"
#include "app/gui/widget_style.h"
#include "app/language.h"
#include "app/manual.h"
#include "app/settings.h"
#include "app/startup.h"
#include "base/message_ids.h"
#include "base/number_format.h"
#include "base/ordinary_files.h"
#include "base/os.h"
#include "base/user_error.h"
#include "tiles/tile_files.h"
#include "ui_main_window.h"

namespace loxera {

namespace {

// Background colours of the window and its groups.
struct Background {
    const char* widget;
    QRgb colour;
};
constexpr Background kBackgrounds[] = {
    {"Tmapy_form", 0xEBEBEB}, {"GroupBox3", 0xF3F4B5}, {"GroupBox1", 0xF8EBE9},
    {"GroupBox2", 0xD7F2D8},  {"GroupBox4", 0xD7D5EA},
};

void paint_backgrounds(QWidget* window) {
    for (const Background& background : kBackgrounds) {
        QWidget* widget = window->objectName() == background.widget
                              ? window
                              : window->findChild<QWidget*>(background.widget);
        paint_background(widget, QColor(background.colour));
    }
}

// The fields kept in nastaveni.ini from one start of the program to the next, by key.
struct RememberedField {
    const char* key;
    QLineEdit* Ui::Tmapy_form::*edit;
};
constexpr RememberedField kRememberedFields[] = {
    {"x", &Ui::Tmapy_form::x_edit},
    {"y", &Ui::Tmapy_form::y_edit},
    {"vyska", &Ui::Tmapy_form::vyska_edit},
    {"sirka", &Ui::Tmapy_form::sirka_edit},
    {"pocet_nahoru", &Ui::Tmapy_form::pocet_nahoru_Edit},
    {"pocet_doleva", &Ui::Tmapy_form::pocet_doleva_edit},
    {"interval", &Ui::Tmapy_form::cas_Edit},
    {"okraj_word", &Ui::Tmapy_form::Edit3},
    {"meritko_vzdalenost", &Ui::Tmapy_form::Edit6},
};
constexpr const char* kDirectionKey = "smer";
constexpr const char* kAlwaysOnTopKey = "vzdy_nahore";
constexpr const char* kScaleWidthKey = "meritko_px";
constexpr const char* kScaleUnitKey = "meritko_jednotka";

}  // namespace

Tmapy_form::Tmapy_form(RuntimePaths& paths, LanguageModules& modules, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::Tmapy_form>()),
      paths_(paths),
      modules_(modules),
      user_interface_(std::make_unique<QtUserInterface>(
          this, [this](int id) { return catalogue().text(id); })) {
    ui->setupUi(this);
    // The window is laid over the map and sized to the area to capture; the controls keep their
    // places and the extra space stays empty.
    resize(726, 511);
    setMinimumSize(726, 511);
    // MS Sans Serif where it exists, else the metric twin of Arial.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    setFont(font);
    paint_backgrounds(this);
    move(screen()->availableGeometry().center() - rect().center());
    ui->Image2->setPixmap(draw_tile_count_arrows(Direction::UpLeft));
    ui->UpDown1->setBuddy(ui->pocet_doleva_edit);
    ui->UpDown2->setBuddy(ui->pocet_nahoru_Edit);
    ui->UpDown3->setBuddy(ui->cas_Edit);
    choose_output_folder = [this] { return choose_folder(this, QStringLiteral("/")); };
    connect_handlers();
    FormCreate();
}

Tmapy_form::~Tmapy_form() = default;

void Tmapy_form::connect_handlers() {
    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(false); });
    connect(ui->TrackBar1, &QSlider::valueChanged, this, &Tmapy_form::TrackBar1Change);
    connect(ui->RadioButton1, &QRadioButton::toggled, this,
            [this] { ui->Image2->setPixmap(draw_tile_count_arrows(direction())); });
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &Tmapy_form::CheckBox1Click);
    connect(ui->Button6, &QPushButton::clicked, this, showing_failure([this] { Button6Click(); }));
    connect(ui->Button10, &QPushButton::clicked, this,
            showing_failure([this] { Button10Click(); }));
    connect(ui->Button14, &QPushButton::clicked, this,
            showing_failure([this] { Button14Click(); }));
    connect(ui->Button15, &QPushButton::clicked, this,
            showing_failure([this] { Button15Click(); }));
    connect(ui->Button4, &QPushButton::clicked, this, showing_failure([this] { Button4Click(); }));
}

QString Tmapy_form::language_code() const {
    return ui->ComboBox1->currentText();
}

MessageCatalogue Tmapy_form::catalogue() const {
    return MessageCatalogue(os::path_of(paths_.catalogue_path),
                            [this] { return language_code().toStdString(); });
}

Direction Tmapy_form::direction() const {
    return ui->RadioButton1->isChecked() ? Direction::DownRight : Direction::UpLeft;
}

AtlasFieldTexts Tmapy_form::atlas_fields() const {
    AtlasFieldTexts texts;
    texts.map_path = text_of(ui->Edit7->text());
    texts.ratio = text_of(ui->Edit4->text());
    texts.overlap = text_of(ui->Edit5->text());
    texts.blank_first_page = ui->prvni_prazdna->isChecked();
    texts.scale_bar = ui->CheckBox4->isChecked();
    texts.bar_pixels = ui->Panel1->width();
    texts.distance = text_of(ui->Edit6->text());
    texts.unit = text_of(ui->ComboBox2->currentText());
    return texts;
}

void Tmapy_form::retranslate() {
    // The layout's design texts would replace what the user typed: only the captions change.
    std::vector<std::pair<QLineEdit*, QString>> typed;
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        typed.emplace_back(edit, edit->text());
    }
    ui->retranslateUi(this);
    for (const auto& [edit, text] : typed) {
        edit->setText(text);
    }
}

void Tmapy_form::FormCreate() {
    paths_.catalogue_path = paths_.program_folder + kCatalogueName;
    const UserSettings settings(paths_.data_folder);
    ui->ComboBox1->setCurrentIndex(settings.language_index());
    ComboBox1Click(true);
    ui->vystup_Edit->setText(QString::fromStdString(settings.output_folder(paths_.data_folder)));
    ui->pas_Edit->setText(QString::number(settings.align_band()));
    apply_output_folder(paths_, ui->vystup_Edit->text().toStdString());
    create_output_folders(paths_);
    remove_dead_runs_leftovers(paths_);
    show_merged_map_path();
    restore_fields(settings);
}

void Tmapy_form::FormClose() {
    UserSettings settings(paths_.data_folder);
    settings.set_output_folder(ui->vystup_Edit->text().toStdString());
    remember_fields(settings);
}

void Tmapy_form::restore_fields(const UserSettings& settings) {
    for (const RememberedField& field : kRememberedFields) {
        const std::string text = settings.window_field(field.key);
        if (!text.empty()) {
            ((*ui).*field.edit)->setText(QString::fromStdString(text));
        }
    }
    if (settings.window_field(kDirectionKey) == "1") {
        ui->RadioButton1->setChecked(true);
    }
    if (settings.window_field(kAlwaysOnTopKey) == "1") {
        ui->CheckBox1->setChecked(true);
        CheckBox1Click(true);
    }
    if (const std::optional<int> width = parse_int(settings.window_field(kScaleWidthKey));
        width && *width >= 0) {
        ui->Panel1->resize(*width, ui->Panel1->height());
    }
    if (const std::string unit = settings.window_field(kScaleUnitKey); !unit.empty()) {
        ui->ComboBox2->setCurrentText(QString::fromStdString(unit));
    }
}

void Tmapy_form::remember_fields(UserSettings& settings) const {
    for (const RememberedField& field : kRememberedFields) {
        settings.set_window_field(field.key, ((*ui).*field.edit)->text().toStdString());
    }
    settings.set_window_field(kDirectionKey, direction() == Direction::DownRight ? "1" : "0");
    settings.set_window_field(kAlwaysOnTopKey, ui->CheckBox1->isChecked() ? "1" : "0");
    settings.set_window_field(kScaleWidthKey, std::to_string(ui->Panel1->width()));
    settings.set_window_field(kScaleUnitKey, ui->ComboBox2->currentText().toStdString());
}

void Tmapy_form::closeEvent(QCloseEvent* event) {
    // The windows that belong to this one close first; one that keeps unsaved work asks, and
    // the program stays when the user cancels there.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible() && !child->close()) {
            event->ignore();
            return;
        }
    }
    FormClose();
    QWidget::closeEvent(event);
}

void Tmapy_form::show_merged_map_path() {
    ui->Edit7->setText(QString::fromStdString(paths_.merged_map_path));
}

void Tmapy_form::ComboBox1Click(bool from_start_up) {
    const int index = ui->ComboBox1->currentIndex();
    if (!from_start_up) {
        UserSettings(paths_.data_folder).set_language_index(index);
    }
    if (const Language* language = language_by_index(index)) {
        // Qt's own texts (the Yes / No / Cancel buttons) follow too; without Qt's translation
        // files they stay English, which is no reason to refuse the language.
        modules_.load_qt_translations(language->qt_language);
        if (modules_.LoadLanguageModule(language->locale_id)) {
            LanguageModules::ReloadWindows();
        }
    }
    if (from_start_up) {
        // Reloading the layout puts the box back to its design state.
        ui->ComboBox1->setCurrentIndex(UserSettings(paths_.data_folder).language_index());
    }
}

void Tmapy_form::TrackBar1Change(int position) {
    setWindowOpacity(position / 255.0);
}

void Tmapy_form::CheckBox1Click(bool checked) {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, checked);
    if (visible) {
        show();  // changing the flags hides a window
    }
}

void Tmapy_form::Button6Click() {
    const QString chosen = choose_output_folder();
    const std::string folder = chosen.isEmpty() ? paths_.output_folder : chosen.toStdString();
    apply_chosen_output_folder(paths_, folder);
    create_output_folders(paths_);
    ui->vystup_Edit->setText(QString::fromStdString(paths_.output_folder));
    show_merged_map_path();
}

void Tmapy_form::Button10Click() {
    const MessageCatalogue texts = catalogue();
    const std::string& folder = paths_.images_folder;
    // What capture runs wrote there; the user's own files in the folder stay.
    const std::vector<std::string> run_files = run_file_names(folder);
    const std::size_t files = run_files.size();
    if (files == 0) {
        user_interface_->inform(fill_placeholders(texts.text(msg::kStorageEmpty), {folder}));
        return;
    }
    if (!user_interface_->ask(fill_placeholders(texts.text(msg::kClearStorageQuestion),
                                                {std::to_string(files), folder}),
                              UserInterface::Question::Warning)) {
        return;
    }
    const std::vector<std::string> kept = delete_files(folder, run_files);
    std::string report = fill_placeholders(texts.text(msg::kStorageCleared),
                                           {std::to_string(files - kept.size()), folder});
    if (!kept.empty()) {
        std::string names;
        for (const std::string& name : kept) {
            names += (names.empty() ? "" : ", ") + name;
        }
        report += "\r\n" + fill_placeholders(texts.text(msg::kStorageNotCleared), {names});
    }
    user_interface_->inform(report);
}

void Tmapy_form::Button14Click() {
    user_interface_->open(paths_.output_folder);
    user_interface_->open(paths_.images_folder);
}

void Tmapy_form::Button15Click() {
    user_interface_->open(paths_.merged_map_path);
}

void Tmapy_form::Button4Click() {
    const std::string code = language_code().toStdString();
    const std::string manual = find_manual(paths_.program_folder, code);
    if (manual.empty()) {
        const QString missing =
            QString::fromStdString(paths_.program_folder + manual_file_name(code));
        user_interface_->inform(
            QString::fromStdString(catalogue().text(msg::kNoManual)).arg(missing).toStdString());
        return;
    }
    user_interface_->open(manual);
}

}  // namespace loxera
