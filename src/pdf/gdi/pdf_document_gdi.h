#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/gdi/metafile.h"
#include "pdf/gdi/metafile_canvas.h"
#include "pdf/pdf_document.h"
#include "pdf/fonts/font_system.h"

namespace loxera::pdf {

class TPdfDocumentGDI;

// A page that carries a drawing surface. The surface is made on the first use of PageCanvas()
// and recorded until the document is saved, when it is played into the page's content after
// everything the page holds already.
class TPdfPageGDI : public TPdfPage {
public:
    TPdfPageGDI(TPdfDocumentGDI& document, std::int32_t width, std::int32_t height);
    ~TPdfPageGDI() override;

    // The page's drawing surface, made on first use: surface units are 1/96 inch (0.75 points),
    // origin at the top-left page corner, y downward.
    gdi::MetaFileCanvas& PageCanvas();
    bool HasSurface() const { return metafile_ != nullptr; }

    // Ends the recording and hands the complete recording over; the page has no surface
    // afterwards. None when PageCanvas() was never used.
    std::unique_ptr<gdi::MetaFile> TakeMetaFile();

    // Ends the recording but keeps it for the save, releasing the surface and its realised font:
    // the document does this when the next page is added, so that a document of many pages holds
    // only their small recordings. PageCanvas() afterwards is a broken invariant.
    void EndRecording() { canvas_.reset(); }

private:
    TPdfDocumentGDI& document_;
    std::unique_ptr<gdi::MetaFile> metafile_;
    std::unique_ptr<gdi::MetaFileCanvas> canvas_;
};

// The document whose pages carry drawing surfaces. It holds the reference device of those
// surfaces and of the fonts (the installed fonts, at 96 pixels per inch) and the list of
// installed TrueType families. Saving first plays every page's surface into its content.
class TPdfDocumentGDI : public TPdfDocument {
public:
    explicit TPdfDocumentGDI(std::int32_t code_page = 0, std::optional<PdfDate> creation = {});
    ~TPdfDocumentGDI() override;

    // The surface of the canvas's current page (see TPdfPageGDI::PageCanvas). Throws
    // EPdfInvalidOperation "GetPage" without a page.
    gdi::MetaFileCanvas& PageCanvas();

    // Ends the recording of the page the canvas is on (the page is complete), then adds a page.
    TPdfPage& AddPage() override;

    // Renders the page surfaces (pages in the order added), then writes the file. The surfaces
    // are consumed: a second save would not contain their drawings again.
    void SaveToStream(PdfOutputStream& stream, std::optional<PdfDate> modified = {}) override;

    const fonts::FontSystem& FontDevice() const { return font_device_; }
    // The installed TrueType families, UTF-8, in enumeration order, each once.
    const std::vector<std::string>& FamilyNames() const { return family_names_; }

protected:
    std::unique_ptr<TPdfPage> CreatePage(std::int32_t width, std::int32_t height) override;

private:
    fonts::FontSystem font_device_;
    std::vector<std::string> family_names_;
};

// The GDI document of a canvas; a canvas of another document is a broken invariant.
TPdfDocumentGDI& GdiDocument(TPdfCanvas& canvas);

}  // namespace loxera::pdf
