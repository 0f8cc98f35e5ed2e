#pragma once

#include "app/gui/capture_handlers.h"
#include "app/gui/grid_preview_window.h"
#include "app/gui/main_window.h"
#include "app/gui/page_layout_window.h"
#include "app/gui/pdf_export_handlers.h"
#include "app/gui/service_handlers.h"
#include "app/gui/stop_window.h"
#include "app/gui/word_export_handlers.h"
#include "base/rounding.h"
#include "capture/countdown.h"

namespace loxera {

// The program's four windows, created in start-up order (the main window, the page layout
// settings, the STOP window, the preview), with the handlers that connect their buttons to the
// engines. Only the main window is shown; the others appear on request. The settings and the
// preview belong to the main window and close with it; the STOP window is a window of its own so
// that it stays on screen while the main window is hidden.
struct ProgramWindows {
    ProgramWindows(RuntimePaths& paths, LanguageModules& modules);

    capture::CaptureState capture_state;  // the stop flag and the countdown, shared by a run
    DragState drag;                       // the one drag record of the windows
    // The rounding rule of this run of the program: the exports switch it, the layout window and
    // the capture round by it. It outlives every window and the exports' worker thread.
    Rounding rounding;
    Tmapy_form main_window;
    TForm1 page_settings;
    TForm2 stop_window;
    TForm3 preview;
    CaptureHandlers capture_handlers;
    PdfExportHandlers pdf_handlers;
    WordExportHandlers word_handlers;
    ServiceHandlers service_handlers;
};

}  // namespace loxera
