#include "app/gui/qt_user_interface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include <filesystem>
#include <system_error>

#include "app/gui/application.h"
#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"

namespace loxera {

namespace {

QMessageBox::StandardButton show_box(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                     QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QStringLiteral("Loxera"), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtUserInterface::inform(const std::string& text) {
    show_box(parent_, QMessageBox::Information, QString::fromStdString(text), QMessageBox::Ok);
}

bool QtUserInterface::ask(const std::string& text, Question kind) {
    if (kind == Question::Proceed) {
        return show_box(parent_, QMessageBox::Information, QString::fromStdString(text),
                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
    const auto icon = kind == Question::Warning ? QMessageBox::Warning : QMessageBox::Question;
    return show_box(parent_, icon, QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtUserInterface::open(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(os::path_of(path), error)) {
        inform(fill_placeholders(message_(msg::kNothingToOpen), {path}));
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) {
        inform(fill_placeholders(message_(msg::kNoProgramOpens), {path}));
    }
}

void QtUserInterface::process_events() {
    QCoreApplication::processEvents();
}

void show_error_box(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void show_error_box(QWidget* parent, const std::exception& error) {
    const auto* application = dynamic_cast<const LoxeraApplication*>(QCoreApplication::instance());
    const std::string text = application != nullptr ? application->error_text(error) : error.what();
    show_error_box(parent, QString::fromStdString(text));
}

void run_showing_failure(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        show_error_box(QApplication::activeWindow(), error);
    }
}

}  // namespace loxera
