#pragma once

#include <QTranslator>
#include <memory>
#include <string>

namespace loxera {

// The language module in force: a Qt translation file beside the executable (loxera.ENG,
// loxera.FRA, loxera.CSY) that holds the window texts of one language.
class LanguageModules {
public:
    // executable_path: the program's own file; the modules are looked for beside it.
    // qt_translations_folder: where Qt's own translation files lie (qtbase_cs.qm, ...); empty
    // takes Qt's installed translations folder.
    explicit LanguageModules(std::string executable_path, std::string qt_translations_folder = {});
    ~LanguageModules();
    LanguageModules(const LanguageModules&) = delete;
    LanguageModules& operator=(const LanguageModules&) = delete;

    // Loads the module of the locale (three-letter name, then two-letter) and makes it the
    // source of the window texts, releasing the one before. False when none was found; the
    // windows then keep their texts.
    bool LoadLanguageModule(int locale_id);

    // Puts the texts of the module in force back into every window that exists.
    static void ReloadWindows();

    // Makes Qt's own texts (the buttons of message boxes and dialogs) speak `qt_language` (the
    // Language's qt_language: "cs", "fr") from qtbase_<qt_language>.qm, releasing the file loaded
    // before. Empty, or a language without a file, leaves Qt's built-in English texts. False when
    // a file was asked for and could not be loaded.
    bool load_qt_translations(const std::string& qt_language);

private:
    std::string executable_path_;
    std::string qt_translations_folder_;
    std::unique_ptr<QTranslator> current_;
    std::unique_ptr<QTranslator> qt_texts_;
};

}  // namespace loxera
