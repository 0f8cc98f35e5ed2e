#include "app/gui/language_modules.h"

#include <QApplication>
#include <QWidget>

#include "app/gui/retranslatable.h"
#include "app/language.h"

namespace loxera {

LanguageModules::LanguageModules(std::string executable_path)
    : executable_path_(std::move(executable_path)) {}

LanguageModules::~LanguageModules() {
    if (current_) {
        QCoreApplication::removeTranslator(current_.get());
    }
}

bool LanguageModules::LoadLanguageModule(int locale_id) {
    for (const std::string& path : language_module_paths(executable_path_, locale_id)) {
        auto module = std::make_unique<QTranslator>();
        if (!module->load(QString::fromStdString(path))) {
            continue;
        }
        if (current_) {
            QCoreApplication::removeTranslator(current_.get());
        }
        current_ = std::move(module);
        QCoreApplication::installTranslator(current_.get());
        return true;
    }
    return false;
}

void LanguageModules::ReloadWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* translatable = dynamic_cast<Retranslatable*>(window)) {
            translatable->retranslate();
        }
    }
}

}  // namespace loxera
