#include "app/gui/program_windows.h"

#include "app/gui/locale_format.h"
#include "app/startup.h"

namespace loxera {

ProgramWindows::ProgramWindows(RuntimePaths& paths, LanguageModules& modules)
    : main_window(paths, modules),
      page_settings(paths.data_folder + kPdfSettingsName, locale_decimal_separator(), drag,
                    rounding, &main_window),
      stop_window(
          capture_state, [this] { capture_handlers.show_main_window(); },
          locale_decimal_separator()),
      preview(&main_window),
      capture_handlers(main_window, stop_window, capture_state, rounding),
      pdf_handlers(main_window, page_settings, preview, drag, rounding),
      word_handlers(main_window, rounding),
      service_handlers(main_window) {}

}  // namespace loxera
