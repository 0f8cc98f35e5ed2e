#include "app/gui/word_export_handlers.h"

#include <QProgressBar>

#include "app/gui/looks.h"
#include "app/gui/mapy_form.h"
#include "app/gui/progress_bar.h"
#include "app/gui/qt_user_interface.h"
#include "ui_mapy_form.h"
#include "word/docx_automation.h"
#include "word/word_export.h"

namespace loxera {

namespace {

std::unique_ptr<word::Automation> docx_automation(Tmapy_form& window, UserInterface& ui) {
    word::DocxAutomation::Options options;
    options.output_folder = window.paths().output_folder;
    options.open = [&ui](const std::string& path) { ui.open(path); };
    return std::make_unique<word::DocxAutomation>(std::move(options));
}

std::string text_of(const QString& text) {
    return text.toStdString();
}

}  // namespace

WordExportHandlers::WordExportHandlers(Tmapy_form& main_window, AutomationFactory automation)
    : main_(main_window), automation_(automation ? std::move(automation) : docx_automation) {
    connect(main_.controls().Button8, &QPushButton::clicked, this,
            showing_failure([this] { Button8Click(); }));
}

void WordExportHandlers::Button8Click() {
    Ui::Tmapy_form& ui = main_.controls();
    const ProgressShown shown(*ui.ProgressBar1);
    WordExportRequest request;
    request.map_path = text_of(ui.Edit7->text());
    request.margin = text_of(ui.Edit3->text());
    request.ratio = text_of(ui.Edit4->text());
    request.overlap = text_of(ui.Edit5->text());
    request.blank_first_page = ui.prvni_prazdna->isChecked();
    request.scale_bar = {ui.CheckBox4->isChecked(), ui.Panel1->width(), text_of(ui.Edit6->text()),
                         text_of(ui.ComboBox2->currentText())};
    request.data_folder = main_.paths().data_folder;
    request.output_folder = main_.paths().output_folder;
    request.decimal_separator = locale_decimal_separator();
    ProgressOnBar progress(main_.user_interface(), *ui.ProgressBar1);
    const std::unique_ptr<word::Automation> automation = automation_(main_, progress);
    export_word_atlas(request, progress, main_.catalogue(), *automation);
}

}  // namespace loxera
