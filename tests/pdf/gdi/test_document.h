#pragma once

#include <string>

#include "pdf/gdi/pdf_document_gdi.h"
#include "pdf/gdi/pdf_font_truetype.h"
#include "pdf/pdf_output.h"

// A GDI document with one page and its surface, for tests that draw and read the content back.
namespace loxera::pdf {

inline const PdfDate kDate{2024, 3, 7, 14, 25, 9};

inline std::string Content(TPdfPage& page) {
    return std::string(page.ValueAs<TPdfStream>("Contents")->Data());
}

inline std::string Save(TPdfDocumentGDI& document) {
    PdfMemoryStream stream;
    document.SaveToStream(stream, kDate);
    return std::string(stream.Bytes());
}

// The numbered object as written into the file.
inline std::string ObjectText(TPdfObject& object) {
    PdfMemoryStream stream;
    TPdfWrite out(stream);
    object.WriteValueTo(out);
    return out.ToText();
}

struct Document {
    TPdfDocumentGDI pdf{0, kDate};
    TPdfPage& page = pdf.AddPage();
    gdi::MetaFileCanvas& surface = pdf.PageCanvas();

    // Renders the surfaces and answers the page's content.
    std::string Render() {
        Save(pdf);
        return Content(page);
    }
    TPdfFontTrueType& Font(std::size_t index) {
        return dynamic_cast<TPdfFontTrueType&>(*pdf.Fonts().at(index));
    }
};

}  // namespace loxera::pdf
