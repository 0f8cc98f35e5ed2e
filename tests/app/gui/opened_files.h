#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QDir>
#include <QUrl>

#include <string>
#include <vector>

namespace loxera::test {

// Takes the files the program asks the desktop to open, instead of opening them in a viewer or
// a word processor, for as long as the object lives.
class OpenedFiles : public QObject {
    Q_OBJECT

public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    std::vector<std::string> paths;

public slots:
    // In the system's own form (a URL's path has '/' on Windows too).
    void open(const QUrl& url) {
        paths.push_back(QDir::toNativeSeparators(url.toLocalFile()).toStdString());
    }
};

}  // namespace loxera::test
