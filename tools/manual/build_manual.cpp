// Builds a manual PDF from its Markdown source: build_manual SOURCE.md OUTPUT.pdf TITLE
//
// The Markdown is laid out by QTextDocument and printed on A4 pages by QPdfWriter, with the
// pictures the source names (paths relative to the source file). A picture wider than the text
// is scaled down to the text width. A picture that cannot be read fails the build, so a manual
// never ships with holes. Runs without a display (the offscreen platform).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Widest picture in document pixels (96 per inch): the text width of an A4 page with 2 cm
// margins, 17 cm, is about 640.
constexpr double kMaxPictureWidth = 620;

QString read_source(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return QString::fromUtf8(file.readAll());
}

struct Picture {
    int position = 0;  // of the picture's character in the document
    QTextImageFormat format;
};

std::vector<Picture> pictures_of(const QTextDocument& document) {
    std::vector<Picture> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                found.push_back({fragment.position(), fragment.charFormat().toImageFormat()});
            }
        }
    }
    return found;
}

// Gives every picture its size, no wider than the text; throws for one that cannot be read.
void size_pictures(QTextDocument& document, const QFileInfo& source) {
    for (Picture& picture : pictures_of(document)) {
        const QString path = source.dir().filePath(picture.format.name());
        const QImage image(path);
        if (image.isNull()) {
            throw std::runtime_error("cannot read the picture " + path.toStdString());
        }
        const double scale = std::min(1.0, kMaxPictureWidth / image.width());
        picture.format.setWidth(image.width() * scale);
        picture.format.setHeight(image.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

void build(const QString& source_path, const QString& output_path, const QString& title) {
    const QFileInfo source(source_path);
    QTextDocument document;
    document.setMetaInformation(QTextDocument::DocumentUrl,
                                QUrl::fromLocalFile(source.absoluteFilePath()).toString());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setMarkdown(read_source(source_path));
    size_pictures(document, source);

    // Written beside the output and renamed, so a failed build leaves no half manual.
    const QString partial = output_path + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Loxera"));
        document.print(&writer);
    }
    QFile::remove(output_path);
    if (!QFile::rename(partial, output_path)) {
        throw std::runtime_error("cannot write " + output_path.toStdString());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: build_manual SOURCE.md OUTPUT.pdf TITLE\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    try {
        build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
              QString::fromUtf8(argv[3]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "build_manual: %s\n", error.what());
        return 1;
    }
    return 0;
}
