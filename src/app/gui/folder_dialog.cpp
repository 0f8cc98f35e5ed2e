#include "app/gui/folder_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace loxera {

namespace {

// A folder dialog that accepts the name of a missing folder after asking to create it.
class FolderDialog : public QFileDialog {
public:
    FolderDialog(QWidget* parent, const QString& start) : QFileDialog(parent, QString(), start) {
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly);
        setOption(QFileDialog::DontUseNativeDialog);
    }

protected:
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo::exists(chosen.first())) {
            const QString folder = QDir::cleanPath(chosen.first());
            QMessageBox box(
                QMessageBox::Question, QStringLiteral("Loxera"),
                QCoreApplication::translate("FolderDialog", "Složka %1 neexistuje. Vytvořit ji?")
                    .arg(folder),
                QMessageBox::Yes | QMessageBox::No, this);
            box.setTextFormat(Qt::PlainText);
            if (box.exec() != QMessageBox::Yes) {
                return;
            }
            if (!QDir().mkpath(folder)) {
                QMessageBox error(
                    QMessageBox::Critical, QStringLiteral("Loxera"),
                    QCoreApplication::translate("FolderDialog", "Složku %1 se nepodařilo vytvořit.")
                        .arg(folder),
                    QMessageBox::Ok, this);
                error.setTextFormat(Qt::PlainText);
                error.exec();
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

QString choose_folder(QWidget* parent, const QString& start_folder) {
    FolderDialog dialog(parent, start_folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

}  // namespace loxera
