#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pdf/pdf_write.h"

namespace loxera::pdf {

class TPdfDictionary;
class TPdfDocument;
class TPdfFont;
class TPdfPage;
class TPdfStream;

// Writes content-stream operators into the content of the document's current page, one operator
// per line, every real operand as TPdfWrite::AddWithSpace writes it. Coordinates are points in
// PDF user space (origin at the bottom-left page corner, y upward). Without a current page the
// operator writers write nothing.
class TPdfCanvas {
public:
    // `document` may be none, in which case GetDoc() fails.
    explicit TPdfCanvas(TPdfDocument* document);
    virtual ~TPdfCanvas() = default;
    TPdfCanvas(const TPdfCanvas&) = delete;
    TPdfCanvas& operator=(const TPdfCanvas&) = delete;

    // Binds the canvas to a page: its content stream, its "Font" resources and its height. The
    // factors and offsets are kept.
    virtual void SetPage(TPdfPage& page);
    // Forgets the current page.
    void Unbind();
    // Throw EPdfInvalidOperation "GetPage" / "GetDoc" when there is none.
    TPdfPage& GetPage() const;
    TPdfDocument& GetDoc() const;
    // The writer of the current page's content; none without a page.
    TPdfWrite* ContentWriter() const;

    // Paints the image filed under `name` into the rectangle X, Y, W, H and adds it to the page's
    // "XObject" resources. Throws EPdfInvalidValue "DrawXObject: unknown <name>" and
    // "DrawXObject: no XObject".
    void DrawXObject(float x, float y, float width, float height, std::string_view name);
    // Selects a font for the following text: adds it to the page's "Font" resources and writes
    // "Tf" unless the page's current font and size are these already. A size outside 0..300
    // throws EPdfInvalidValue "SetFontSize" (after the "Tf" line). No font: does nothing.
    void SetPDFFont(TPdfFont* font, float size);

    void GSave();
    void GRestore();
    void ConcatToCTM(float a, float b, float c, float d, float e, float f);
    void SetLineWidth(float width);
    // Lengths and phase in points; an empty pattern or one starting with 0 is a solid line.
    void SetDash(std::span<const std::int32_t> pattern, std::int32_t phase);
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void Rectangle(float x, float y, float width, float height);
    void ClosePath();
    void NewPath();
    void Stroke();
    void Fill();
    void FillStroke();
    void Clip();
    void SetRGBFillColor(PdfColor colour);
    void SetRGBStrokeColor(PdfColor colour);
    // `name` is a font's short name, written without escaping.
    void SetFontAndSize(std::string_view name, float size);
    void SetTextMatrix(float a, float b, float c, float d, float e, float f);
    void ExecuteXObject(std::string_view name);

    float PageHeight() const { return page_height_; }  // points
    // Points per unit of the reference device: 72 / pixels per inch.
    float BaseFactor() const { return base_factor_; }

    // The mapping from drawing-surface units to points, set by the drawing-surface playback.
    float FactorX;
    float FactorY;
    float OffsetX = 0;
    float OffsetY = 0;
    float WorldOffsetX = 0;
    float WorldOffsetY = 0;
    bool RightToLeft = false;

private:
    // Writes the operands, the operator and a line feed when there is a current page.
    void Operator(std::string_view op, std::initializer_list<float> operands = {});

    TPdfStream* contents_ = nullptr;
    TPdfPage* page_ = nullptr;
    TPdfDictionary* page_fonts_ = nullptr;
    TPdfDocument* document_;
    float page_height_ = 0;
    float base_factor_;
};

}  // namespace loxera::pdf
