#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "base/user_interface.h"
#include "word/automation.h"

namespace loxera {

class Tmapy_form;
class Rounding;

// The Word part of the main window: "WORD" (Button8Click, the Word export). The window must
// outlive this object. The export runs on a worker thread (BackgroundRun): Button8Click returns
// once it has started.
class WordExportHandlers : public QObject {
public:
    // Gives the automation layer for one run; the export reports through `ui`. Called on the
    // window's thread; the layer it gives is used on the export's worker thread.
    using AutomationFactory =
        std::function<std::unique_ptr<word::Automation>(Tmapy_form& window, UserInterface& ui)>;

    // By default the DOCX back end: the document is saved into the output folder and opened.
    // `rounding`: the run's, which the export switches; it must outlive the main window, whose
    // worker thread runs the export.
    WordExportHandlers(Tmapy_form& main_window, Rounding& rounding,
                       AutomationFactory automation = {});

    void Button8Click();  // "WORD": the atlas as a Word document

private:
    Tmapy_form& main_;
    Rounding& rounding_;
    AutomationFactory automation_;
};

}  // namespace loxera
