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
    explicit LanguageModules(std::string executable_path);
    ~LanguageModules();
    LanguageModules(const LanguageModules&) = delete;
    LanguageModules& operator=(const LanguageModules&) = delete;

    // Loads the module of the locale (three-letter name, then two-letter) and makes it the
    // source of the window texts, releasing the one before. False when none was found; the
    // windows then keep their texts.
    bool LoadLanguageModule(int locale_id);

    // Puts the texts of the module in force back into every window that exists.
    static void ReloadWindows();

private:
    std::string executable_path_;
    std::unique_ptr<QTranslator> current_;
};

}  // namespace loxera
