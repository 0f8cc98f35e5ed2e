// Builds a manual PDF from its Markdown source: build_manual SOURCE.md OUTPUT.pdf TITLE
//
// The Markdown is laid out by QTextDocument and printed on A4 pages by QPdfWriter, with the
// pictures the source names (paths relative to the source file). A picture wider than the text
// or taller than a page's text area is scaled down to fit, keeping its proportions. A picture
// that cannot be read fails the build, so a manual never ships with holes. Runs without a
// display (the offscreen platform).
//
// Beyond what QTextDocument reads from Markdown: a line that is exactly `<!-- page break -->`
// (a comment, so other Markdown readers show nothing) makes the next block start a new page, and
// level-2 headings get room above them, so that a section never sticks to a picture before it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The page as QTextDocument::print lays out a document without a page size of its own: A4 with
// 2 cm margins, measured in document pixels (96 per inch).
constexpr double kPixelsPerCm = 96 / 2.54;
constexpr double kTextWidth = (21.0 - 2 * 2.0) * kPixelsPerCm;   // 642.5
constexpr double kTextHeight = (29.7 - 2 * 2.0) * kPixelsPerCm;  // 971.3
// Pictures stay a little inside the text area: a picture paragraph has its own line height and
// spacing, and print() rounds the margins to whole device pixels.
constexpr double kMaxPictureWidth = kTextWidth - 8;
constexpr double kMaxPictureHeight = kTextHeight - 60;
// Room above a level-2 heading and below a paragraph that holds a picture, document pixels.
constexpr double kSectionSpace = 18;
constexpr double kPictureSpace = 10;

const QString kPageBreakLine = QStringLiteral("<!-- page break -->");
// Stands for a page break line between reading the Markdown and laying out the document: a
// character of Unicode's private use area, which no manual text holds.
const QString kPageBreakMark = QString(QChar(0xE000));

QString read_source(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return QString::fromUtf8(file.readAll());
}

// The source with each page break line replaced by a paragraph of kPageBreakMark alone.
QString mark_page_breaks(const QString& markdown) {
    QStringList lines = markdown.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.trimmed() == kPageBreakLine) {
            line = QLatin1Char('\n') + kPageBreakMark + QLatin1Char('\n');
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Turns each kPageBreakMark paragraph into a break before the block after it and removes it,
// and gives the headings and pictures their room. Throws for a page break that begins or ends
// the manual: there is no page to break.
void shape_blocks(QTextDocument& document) {
    QTextBlock block = document.begin();
    while (block.isValid()) {
        const QTextBlock next = block.next();
        if (block.text() == kPageBreakMark) {
            if (!next.isValid() || !block.previous().isValid()) {
                throw std::runtime_error("a page break begins or ends the manual");
            }
            QTextBlockFormat format = next.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(next).setBlockFormat(format);
            // The mark goes with the separator before it, so the next block keeps its format.
            QTextCursor cursor(&document);
            cursor.setPosition(block.position() - 1);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            // On from the block before the mark; shaping it again changes nothing.
            block = document.findBlock(cursor.position());
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() == 2) {
            format.setTopMargin(std::max(format.topMargin(), kSectionSpace));
            QTextCursor(block).setBlockFormat(format);
        } else if (block.length() == 2 && block.begin().fragment().charFormat().isImageFormat()) {
            format.setBottomMargin(std::max(format.bottomMargin(), kPictureSpace));
            QTextCursor(block).setBlockFormat(format);
        }
        block = next;
    }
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

// Gives every picture its size, within the text area; throws for one that cannot be read.
void size_pictures(QTextDocument& document, const QFileInfo& source) {
    for (Picture& picture : pictures_of(document)) {
        const QString path = source.dir().filePath(picture.format.name());
        const QImage image(path);
        if (image.isNull()) {
            throw std::runtime_error("cannot read the picture " + path.toStdString());
        }
        const double scale =
            std::min({1.0, kMaxPictureWidth / image.width(), kMaxPictureHeight / image.height()});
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
    document.setMarkdown(mark_page_breaks(read_source(source_path)));
    shape_blocks(document);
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
