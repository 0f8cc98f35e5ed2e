#include "app/gui/word_export_handlers.h"

#include "app/atlas_request.h"
#include "app/gui/background_run.h"
#include "app/gui/locale_format.h"
#include "app/gui/main_window.h"
#include "app/gui/qt_conversions.h"
#include "app/gui/qt_user_interface.h"
#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"
#include "layout/scale_bar.h"
#include "ui_main_window.h"
#include "word/docx_automation.h"
#include "word/word_export.h"

namespace loxera {

namespace {

// The document back end: when the export shows the document, it is saved under a free name, the
// user is told which, and it opens in the word processor.
std::unique_ptr<word::Automation> docx_automation(Tmapy_form& window, UserInterface& ui) {
    word::DocxAutomation::Options options;
    options.output_folder = os::path_of(window.paths().output_folder);
    options.open =
        [&ui, saved = window.catalogue().text(msg::kWordDocumentSaved)](const std::string& path) {
            ui.inform(fill_placeholders(saved, {path}));
            ui.open(path);
        };
    return std::make_unique<word::DocxAutomation>(std::move(options));
}

}  // namespace

WordExportHandlers::WordExportHandlers(Tmapy_form& main_window, Rounding& rounding,
                                       AutomationFactory automation)
    : main_(main_window),
      rounding_(rounding),
      automation_(automation ? std::move(automation) : docx_automation) {
    connect(main_.controls().Button8, &QPushButton::clicked, this,
            showing_failure([this] { Button8Click(); }));
}

void WordExportHandlers::Button8Click() {
    WordExportRequest request =
        word_export_request(main_.atlas_fields(), text_of(main_.controls().Edit3->text()),
                            main_.paths(), locale_decimal_separator());
    BackgroundRun::of(main_).start([request, factory = automation_, main = &main_,
                                    rounding = &rounding_](WindowThread& window) mutable {
        request.cancel = &window.cancel_token();
        // The factory reads the window; the back end it gives works on this thread.
        std::unique_ptr<word::Automation> automation;
        window.call([&] { automation = factory(*main, window); });
        if (automation) {  // none when the window went away meanwhile
            export_word_atlas(request, *rounding, window, window.catalogue(), *automation);
        }
    });
}

}  // namespace loxera
