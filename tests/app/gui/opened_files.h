#pragma once

#include <QDesktopServices>
#include <QObject>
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
    void open(const QUrl& url) { paths.push_back(url.toLocalFile().toStdString()); }
};

}  // namespace loxera::test
