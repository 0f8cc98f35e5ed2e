#include "app/gui/language_modules.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QWidget>

#include "app/gui/retranslatable.h"
#include "app/language.h"

namespace loxera {

LanguageModules::LanguageModules(std::string executable_path, std::string qt_translations_folder)
    : executable_path_(std::move(executable_path)),
      qt_translations_folder_(std::move(qt_translations_folder)) {}

LanguageModules::~LanguageModules() {
    if (current_) {
        QCoreApplication::removeTranslator(current_.get());
    }
    if (qt_texts_) {
        QCoreApplication::removeTranslator(qt_texts_.get());
    }
}

bool LanguageModules::load_qt_translations(const std::string& qt_language) {
    if (qt_texts_) {
        QCoreApplication::removeTranslator(qt_texts_.get());
        qt_texts_.reset();
    }
    if (qt_language.empty()) {
        return true;
    }
    const QString folder = qt_translations_folder_.empty()
                               ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                               : QString::fromStdString(qt_translations_folder_);
    auto texts = std::make_unique<QTranslator>();
    if (!texts->load(QStringLiteral("qtbase_") + QString::fromStdString(qt_language), folder)) {
        return false;
    }
    qt_texts_ = std::move(texts);
    QCoreApplication::installTranslator(qt_texts_.get());
    return true;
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
