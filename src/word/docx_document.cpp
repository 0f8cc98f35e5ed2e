#include "word/docx_document.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "base/number_format.h"
#include "base/os.h"
#include "base/safe_file.h"
#include "base/units.h"

namespace loxera::word {

namespace {

constexpr double kTwipsPerCm = kTwipsPerInch / kCmPerInch;

long long twips(double cm) {
    return std::llround(cm * kTwipsPerCm);
}

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string hex_colour(std::uint32_t rgb) {
    static const char* digits = "0123456789ABCDEF";
    std::string text(6, '0');
    for (int i = 5; i >= 0; --i, rgb >>= 4) {
        text[static_cast<std::size_t>(i)] = digits[rgb & 0xF];
    }
    return text;
}

const char* alignment_value(Alignment alignment) {
    switch (alignment) {
        case Alignment::Centre:
            return "center";
        case Alignment::Right:
            return "right";
        case Alignment::Justify:
            return "both";
        case Alignment::Left:
            break;
    }
    return "left";
}

std::string run_xml(const TextRun& run) {
    std::string properties;
    if (run.format.bold) {
        properties += "<w:b/>";
    }
    if (run.format.colour) {
        properties += "<w:color w:val=\"" + hex_colour(*run.format.colour) + "\"/>";
    }
    if (run.format.size_points) {
        properties +=
            "<w:sz w:val=\"" + std::to_string(std::lround(*run.format.size_points * 2)) + "\"/>";
    }
    return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + escaped(run.text) + "</w:t></w:r>";
}

constexpr const char* kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";

// Builds word/document.xml and the relationships of its pictures.
class BodyWriter {
public:
    explicit BodyWriter(const DocxDocument& document) : document_(document) {}

    std::string document_xml() {
        const std::vector<std::size_t> starts = document_.page_starts();
        std::string body;
        for (std::size_t page = 0; page < starts.size(); ++page) {
            const std::size_t end =
                page + 1 < starts.size() ? starts[page + 1] : document_.body.size();
            body += page_xml(static_cast<int>(page) + 1, starts[page], end);
        }
        const PageMargins& m = document_.margins;
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
               "<w:document" + kNamespaces + "><w:body>" + body + "<w:sectPr><w:pgSz w:w=\"" +
               std::to_string(twips(DocxDocument::kPageWidthCm)) + "\" w:h=\"" +
               std::to_string(twips(DocxDocument::kPageHeightCm)) + "\"/><w:pgMar w:top=\"" +
               std::to_string(twips(m.top_cm)) + "\" w:right=\"" +
               std::to_string(twips(m.right_cm)) + "\" w:bottom=\"" +
               std::to_string(twips(m.bottom_cm)) + "\" w:left=\"" +
               std::to_string(twips(m.left_cm)) +
               "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    }

    // word/_rels/document.xml.rels
    std::string relationships_xml() const {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/"
            "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>";
        for (std::size_t i = 0; i < media_.size(); ++i) {
            xml += "<Relationship Id=\"rIdImage" + std::to_string(i + 1) +
                   "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                   "relationships/image\" Target=\"media/image" +
                   std::to_string(i + 1) + ".png\"/>";
        }
        return xml + "</Relationships>";
    }

    // The PNG files of the pictures, in the order of their names media/image1.png, ...
    const std::vector<std::filesystem::path>& media() const { return media_; }

private:
    // The paragraphs of one page: the first carries the page's text boxes and, after the first
    // page, starts a new page. Each picture has a paragraph of its own.
    std::string page_xml(int page, std::size_t begin, std::size_t end) {
        std::string xml;
        std::string paragraph;
        for (const TextBox& box : document_.boxes) {
            if (box.page == page) {
                paragraph += textbox_xml(box);
            }
        }
        bool first = true;
        bool typed = false;  // the open paragraph holds text
        const auto close = [&] {
            xml += std::string("<w:p><w:pPr>") + (first && page > 1 ? "<w:pageBreakBefore/>" : "") +
                   "<w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr>" + paragraph + "</w:p>";
            paragraph.clear();
            first = false;
            typed = false;
        };
        for (std::size_t i = begin; i < end; ++i) {
            const BodyItem& item = document_.body[i];
            if (item.kind == BodyItem::Kind::Picture) {
                if (typed) {
                    close();
                }
                paragraph += picture_xml(item.picture);
                close();
            } else if (item.kind == BodyItem::Kind::Text) {
                paragraph += run_xml(item.text);
                typed = true;
            }
        }
        if (first || !paragraph.empty()) {
            close();
        }
        return xml;
    }

    std::string picture_xml(const InlinePicture& picture) {
        media_.push_back(picture.png);
        const std::string n = std::to_string(media_.size());
        const std::string id = std::to_string(++drawing_ids_);
        const std::string extent = "cx=\"" + std::to_string(picture.width) + "\" cy=\"" +
                                   std::to_string(picture.height) + "\"";
        return "<w:r><w:rPr><w:sz w:val=\"2\"/></w:rPr><w:drawing><wp:inline distT=\"0\" "
               "distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent " +
               extent + "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"" + id +
               "\" name=\"Picture " + n +
               "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/>"
               "</wp:cNvGraphicFramePr><a:graphic><a:graphicData uri=\"http://"
               "schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr>"
               "<pic:cNvPr id=\"" +
               id + "\" name=\"image" + n +
               ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" + n +
               "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
               "<a:off x=\"0\" y=\"0\"/><a:ext " +
               extent +
               "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
    }

    std::string textbox_xml(const TextBox& box) {
        const std::string id = std::to_string(++drawing_ids_);
        const std::string extent =
            "cx=\"" + std::to_string(box.width) + "\" cy=\"" + std::to_string(box.height) + "\"";
        std::string runs;
        for (const TextRun& run : box.runs) {
            runs += run_xml(run);
        }
        const char* vertical = box.direction == TextDirection::Upward     ? "vert270"
                               : box.direction == TextDirection::Downward ? "vert"
                                                                          : "horz";
        return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" "
               "simplePos=\"0\" relativeHeight=\"" +
               id +
               "\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
               "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
               std::to_string(box.left) +
               "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
               std::to_string(box.top) + "</wp:posOffset></wp:positionV><wp:extent " + extent +
               "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" +
               id + "\" name=\"Text Box " + id +
               "\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData uri=\"http://"
               "schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
               "<wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
               extent +
               "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:solidFill>"
               "<a:srgbClr val=\"" +
               hex_colour(box.fill) +
               "\"/></a:solidFill><a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"000000\"/>"
               "</a:solidFill></a:ln></wps:spPr><wps:txbx><w:txbxContent><w:p><w:pPr><w:jc "
               "w:val=\"" +
               alignment_value(box.alignment) + "\"/></w:pPr>" + runs +
               "</w:p></w:txbxContent></wps:txbx><wps:bodyPr rot=\"0\" vert=\"" + vertical +
               "\" wrap=\"square\" lIns=\"" + std::to_string(box.inset_left) + "\" tIns=\"" +
               std::to_string(box.inset_top) + "\" rIns=\"" + std::to_string(box.inset_right) +
               "\" bIns=\"" + std::to_string(box.inset_bottom) +
               "\" anchor=\"t\" anchorCtr=\"0\"><a:noAutofit/></wps:bodyPr></wps:wsp>"
               "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    }

    const DocxDocument& document_;
    std::vector<std::filesystem::path> media_;
    int drawing_ids_ = 0;
};

constexpr const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

constexpr const char* kPackageRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";

// Word's defaults for new documents: Calibri 11 pt, single lines, no space after paragraphs.
constexpr const char* kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" "
    "w:eastAsia=\"Calibri\" w:cs=\"Calibri\"/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>"
    "<w:lang w:val=\"cs-CZ\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
    "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
    "</w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
    "<w:name w:val=\"Normal\"/></w:style></w:styles>";

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

}  // namespace

std::int64_t DocxDocument::printable_width() const {
    return std::llround((kPageWidthCm - margins.left_cm - margins.right_cm) * kEmuPerCm);
}

std::int64_t DocxDocument::printable_height() const {
    return std::llround((kPageHeightCm - margins.top_cm - margins.bottom_cm) * kEmuPerCm);
}

std::vector<std::size_t> DocxDocument::page_starts() const {
    std::vector<std::size_t> starts{0};
    std::int64_t used = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const BodyItem& item = body[i];
        if (item.kind == BodyItem::Kind::PageBreak) {
            starts.push_back(i + 1);
            used = 0;
            continue;
        }
        const std::int64_t height = item.kind == BodyItem::Kind::Picture
                                        ? item.picture.height
                                        : std::int64_t{14} * kEmuPerPoint;  // one line of text
        if (used > 0 && used + height > printable_height()) {
            starts.push_back(i);
            used = 0;
        }
        used += height;
    }
    return starts;
}

int DocxDocument::page_of(std::size_t index) const {
    const std::vector<std::size_t> starts = page_starts();
    const auto after = std::upper_bound(starts.begin(), starts.end(), index);
    return static_cast<int>(after - starts.begin());
}

void DocxDocument::write(const std::filesystem::path& file,
                         const std::filesystem::path& published_as) const {
    const auto fail = [&](const std::string& problem) {
        throw std::runtime_error("The document " + os::utf8_of(published_as) +
                                 " cannot be written: " + problem);
    };
    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> archive(
        zip_open(os::utf8_of(file).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (archive == nullptr) {
        zip_error_t description;
        zip_error_init_with_code(&description, error);
        const std::string text = zip_error_strerror(&description);
        zip_error_fini(&description);
        fail(text);
    }
    BodyWriter writer(*this);
    // The buffers must live until the archive is closed.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", kContentTypes},
        {"_rels/.rels", kPackageRelationships},
        {"word/document.xml", writer.document_xml()},
        {"word/_rels/document.xml.rels", writer.relationships_xml()},
        {"word/styles.xml", kStyles},
    };
    zip_t* zip = archive.get();
    const auto add = [&](const std::string& name, zip_source_t* source, bool store) {
        if (source == nullptr) {
            fail(zip_strerror(zip));
        }
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail(zip_strerror(zip));
        }
        if (store &&
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
            fail(zip_strerror(zip));
        }
    };
    for (const auto& [name, content] : parts) {
        add(name, zip_source_buffer(zip, content.data(), content.size(), 0), false);
    }
    for (std::size_t i = 0; i < writer.media().size(); ++i) {
        // PNG data is compressed already.
        add("word/media/image" + std::to_string(i + 1) + ".png",
            zip_source_file(zip, os::utf8_of(writer.media()[i]).c_str(), 0, -1), true);
    }
    if (zip_close(zip) != 0) {
        // A full or read-only disk: the system's reason, told in the user's language.
        zip_error_t* error_state = zip_get_error(zip);
        if (zip_error_system_type(error_state) == ZIP_ET_SYS &&
            zip_error_code_system(error_state) != 0) {
            throw FileWriteError(published_as, zip_error_code_system(error_state));
        }
        fail(zip_strerror(zip));
    }
    archive.release();  // closed: nothing left to discard
}

std::optional<double> margin_cm_from_text(const std::string& text) {
    std::string number = text;
    const std::size_t unit = number.find("cm");
    if (unit != std::string::npos && unit + 2 == number.size()) {
        number.erase(unit);
    }
    return parse_real(number);
}

}  // namespace loxera::word
