#include "pdf/gdi/pdf_document_gdi.h"

#include <cmath>
#include <stdexcept>

#include "pdf/gdi/metafile_playback.h"
#include "pdf/pdf_canvas.h"

namespace loxera::pdf {
namespace {

// Points to surface units, rounded half away from zero.
int SurfacePixels(std::int32_t points, std::int32_t pixels_per_inch) {
    return static_cast<int>(std::lround(static_cast<double>(points) * pixels_per_inch / 72.0));
}

}  // namespace

TPdfPageGDI::TPdfPageGDI(TPdfDocumentGDI& document, std::int32_t width, std::int32_t height)
    : TPdfPage(document, width, height), document_(document) {}

TPdfPageGDI::~TPdfPageGDI() = default;

gdi::MetaFileCanvas& TPdfPageGDI::PageCanvas() {
    if (canvas_ == nullptr && metafile_ != nullptr) {
        throw std::logic_error("drawing on a page whose recording has ended");
    }
    if (canvas_ == nullptr) {
        metafile_ = std::make_unique<gdi::MetaFile>();
        metafile_->height = SurfacePixels(PageHeight(), document_.ScreenLogPixels());
        metafile_->width = SurfacePixels(PageWidth(), document_.ScreenLogPixels());
        canvas_ = std::make_unique<gdi::MetaFileCanvas>(*metafile_, document_.FontDevice());
    }
    return *canvas_;
}

std::unique_ptr<gdi::MetaFile> TPdfPageGDI::TakeMetaFile() {
    canvas_.reset();  // completes the recording
    return std::move(metafile_);
}

TPdfDocumentGDI::TPdfDocumentGDI(std::int32_t code_page, std::optional<PdfDate> creation)
    : TPdfDocument(code_page, creation), family_names_(font_device_.truetype_families()) {}

TPdfDocumentGDI::~TPdfDocumentGDI() = default;

std::unique_ptr<TPdfPage> TPdfDocumentGDI::CreatePage(std::int32_t width, std::int32_t height) {
    return std::make_unique<TPdfPageGDI>(*this, width, height);
}

TPdfPage& TPdfDocumentGDI::AddPage() {
    if (!Pages().empty()) {
        if (auto* page = dynamic_cast<TPdfPageGDI*>(&Canvas().GetPage())) {
            page->EndRecording();
        }
    }
    return TPdfDocument::AddPage();
}

gdi::MetaFileCanvas& TPdfDocumentGDI::PageCanvas() {
    return dynamic_cast<TPdfPageGDI&>(Canvas().GetPage()).PageCanvas();
}

void TPdfDocumentGDI::SaveToStream(PdfOutputStream& stream, std::optional<PdfDate> modified) {
    for (TPdfPage* page : Pages()) {
        auto* gdi_page = dynamic_cast<TPdfPageGDI*>(page);
        if (gdi_page == nullptr || !gdi_page->HasSurface()) {
            continue;
        }
        const std::unique_ptr<gdi::MetaFile> metafile = gdi_page->TakeMetaFile();
        Canvas().SetPage(*gdi_page);
        RenderMetaFile(Canvas(), *metafile, 1, 0, 0);
    }
    TPdfDocument::SaveToStream(stream, modified);
}

TPdfDocumentGDI& GdiDocument(TPdfCanvas& canvas) {
    auto* document = dynamic_cast<TPdfDocumentGDI*>(&canvas.GetDoc());
    if (document == nullptr) {
        throw std::logic_error("drawing surfaces and fonts need a TPdfDocumentGDI");
    }
    return *document;
}

}  // namespace loxera::pdf
