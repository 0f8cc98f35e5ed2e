#include "pdf/pdf_canvas.h"

#include <string>

#include "pdf/pdf_document.h"
#include "pdf/pdf_errors.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_objects.h"

namespace loxera::pdf {

namespace {

constexpr float kMaximumFontSize = 300;

float PointsPerDeviceUnit(const TPdfDocument* document) {
    const std::int32_t pixels_per_inch =
        document != nullptr ? document->ScreenLogPixels() : TPdfDocument::kScreenLogPixels;
    return 72.0f / static_cast<float>(pixels_per_inch);
}

}  // namespace

TPdfCanvas::TPdfCanvas(TPdfDocument* document)
    : FactorX(PointsPerDeviceUnit(document)),
      FactorY(FactorX),
      document_(document),
      base_factor_(FactorX) {}

void TPdfCanvas::SetPage(TPdfPage& page) {
    page_ = &page;
    auto* resources = page.ValueAs<TPdfDictionary>("Resources");
    page_fonts_ = resources != nullptr ? resources->ValueAs<TPdfDictionary>("Font") : nullptr;
    contents_ = page.ValueAs<TPdfStream>("Contents");
    page_height_ = static_cast<float>(page.PageHeight());
    base_factor_ = PointsPerDeviceUnit(&page.Document());
}

void TPdfCanvas::Unbind() {
    page_ = nullptr;
    page_fonts_ = nullptr;
    contents_ = nullptr;
}

TPdfPage& TPdfCanvas::GetPage() const {
    if (page_ == nullptr) {
        throw EPdfInvalidOperation("GetPage");
    }
    return *page_;
}

TPdfDocument& TPdfCanvas::GetDoc() const {
    if (document_ == nullptr) {
        throw EPdfInvalidOperation("GetDoc");
    }
    return *document_;
}

TPdfWrite* TPdfCanvas::ContentWriter() const {
    return contents_ != nullptr ? &contents_->Writer() : nullptr;
}

void TPdfCanvas::DrawXObject(float x, float y, float width, float height, std::string_view name) {
    TPdfXObject* image = GetDoc().GetXObject(name);
    if (image == nullptr) {
        throw EPdfInvalidValue("DrawXObject: unknown " + std::string(name));
    }
    auto* resources = GetPage().ValueAs<TPdfDictionary>("Resources");
    auto* xobjects = resources != nullptr ? resources->ValueAs<TPdfDictionary>("XObject") : nullptr;
    if (xobjects == nullptr) {
        throw EPdfInvalidValue("DrawXObject: no XObject");
    }
    if (xobjects->ValueByName(name) == nullptr) {
        xobjects->AddItem(name, *image);
    }
    GSave();
    ConcatToCTM(width, 0, 0, height, x, y);
    ExecuteXObject(name);
    GRestore();
}

void TPdfCanvas::SetPDFFont(TPdfFont* font, float size) {
    if (font == nullptr) {
        return;
    }
    TPdfPage& page = GetPage();
    if (page.CurrentFont() == font && page.CurrentFontSize() == size) {
        return;
    }
    if (page_fonts_ != nullptr && page_fonts_->ValueByName(font->ShortName()) == nullptr) {
        page_fonts_->AddItem(font->ShortName(), font->Data());
    }
    SetFontAndSize(font->ShortName(), size);
    page.SetCurrentFont(font);
    if (!(size >= 0 && size <= kMaximumFontSize)) {
        throw EPdfInvalidValue("SetFontSize");
    }
    page.SetCurrentFontSize(size);
}

void TPdfCanvas::Operator(std::string_view op, std::initializer_list<float> operands) {
    TPdfWrite* out = ContentWriter();
    if (out == nullptr) {
        return;
    }
    for (float operand : operands) {
        out->AddWithSpace(operand);
    }
    out->Add(op).Add('\n');
}

void TPdfCanvas::GSave() {
    Operator("q");
}
void TPdfCanvas::GRestore() {
    Operator("Q");
}

void TPdfCanvas::ConcatToCTM(float a, float b, float c, float d, float e, float f) {
    Operator("cm", {a, b, c, d, e, f});
}

void TPdfCanvas::SetLineWidth(float width) {
    Operator("w", {width});
}

void TPdfCanvas::SetDash(std::span<const std::int32_t> pattern, std::int32_t phase) {
    TPdfWrite* out = ContentWriter();
    if (out == nullptr) {
        return;
    }
    out->Add('[');
    if (!pattern.empty() && pattern.front() != 0) {
        for (std::int32_t length : pattern) {
            out->AddWithSpace(length);
        }
    }
    out->Add("] ").Add(phase).Add(" d\n");
}

void TPdfCanvas::MoveTo(float x, float y) {
    Operator("m", {x, y});
}
void TPdfCanvas::LineTo(float x, float y) {
    Operator("l", {x, y});
}

void TPdfCanvas::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    Operator("c", {x1, y1, x2, y2, x3, y3});
}

void TPdfCanvas::Rectangle(float x, float y, float width, float height) {
    Operator("re", {x, y, width, height});
}

void TPdfCanvas::ClosePath() {
    Operator("h");
}
void TPdfCanvas::NewPath() {
    Operator("n");
}
void TPdfCanvas::Stroke() {
    Operator("S");
}
void TPdfCanvas::Fill() {
    Operator("f");
}
void TPdfCanvas::FillStroke() {
    Operator("B");
}
void TPdfCanvas::Clip() {
    Operator("W");
}

void TPdfCanvas::SetRGBFillColor(PdfColor colour) {
    if (TPdfWrite* out = ContentWriter()) {
        out->AddRGB(colour).Add("rg\n");
    }
}

void TPdfCanvas::SetRGBStrokeColor(PdfColor colour) {
    if (TPdfWrite* out = ContentWriter()) {
        out->AddRGB(colour).Add("RG\n");
    }
}

void TPdfCanvas::SetFontAndSize(std::string_view name, float size) {
    if (TPdfWrite* out = ContentWriter()) {
        out->Add('/').Add(name).Add(' ').AddWithSpace(size).Add("Tf\n");
    }
}

void TPdfCanvas::SetTextMatrix(float a, float b, float c, float d, float e, float f) {
    Operator("Tm", {a, b, c, d, e, f});
}

void TPdfCanvas::ExecuteXObject(std::string_view name) {
    if (TPdfWrite* out = ContentWriter()) {
        out->Add('/').Add(name).Add(" Do\n");
    }
}

}  // namespace loxera::pdf
