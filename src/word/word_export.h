#pragma once

#include "base/message_catalogue.h"
#include "base/user_interface.h"
#include "word/automation.h"
#include "word/word_pages.h"

namespace loxera {

// The fixed Czech texts of the Word export, shown in information boxes.
inline constexpr const char* kMarginsFailedText = "Chyba při nastavování okrajů.";
inline constexpr const char* kBlankPageFailedText = "Chyba vložení první prázdné stránky.";
inline constexpr const char* kPictureFailedText = "Nejde vložit obrázek.";
inline constexpr const char* kEndKeyFailedText = "Chyba při tlačítku end.";
inline constexpr const char* kBreakFailedText = "Chyba je při vkládání mezery.";

inline constexpr const char* kWordClassName = "Word.Application";

enum class WordExportResult {
    NoMap,        // no file at the map path; msg::kMergedMapMissing was shown, Word was not started
    SetupFailed,  // hiding Word or adding the document failed; Word was shown as it was
    Made,         // every map page was made (single steps may have failed with their message)
};

struct WordExportOutcome {
    WordExportResult result = WordExportResult::NoMap;
    int map_pages = 0;
};

// The Word export run (the "WORD" button): prepares the page grid and the page images (switching
// the run's `rounding` to upward for good, see WordPages), starts the application through
// `automation`, builds the document page by page and leaves it shown and unsaved. Progress goes
// to ui.progress (0 of C x N first, then one step per map page).
//
// The steps that have a fallback or a message of their own go on after it; every other failure
// ends the run by an exception whose what() is the text for the standard error box: the
// conversion, decoder or grid error before the application starts, catalogue message
// msg::kWordNotStarted when it cannot be started, the automation's description of any other failed
// call, the error of a page image that cannot be made. Whichever way the run ends, a started
// application is made visible (after run_failed() when the run failed) and released, and no page
// image file is left behind.
//
// A cancelled run (request.cancel) throws Cancelled before its next map page. The application is
// then released without being made visible, so a back end that saves the document when it is
// shown (DocxAutomation) writes nothing.
WordExportOutcome export_word_atlas(const WordExportRequest& request, Rounding& rounding,
                                    UserInterface& ui, const MessageCatalogue& catalogue,
                                    word::Automation& automation);

}  // namespace loxera
