#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/units.h"
#include "pdf/pdf_objects.h"

namespace loxera::pdf {

class TPdfCanvas;
class TPdfDocument;
class TPdfFont;

// A local date and time as written into the information dictionary.
struct PdfDate {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    static PdfDate Now();
    // "D:YYYYMMDDHHmmSS", local time without a time zone.
    std::string ToPdfText() const;
};

// Holds a dictionary that is owned elsewhere (by the cross-reference table).
class TPdfDictionaryWrapper {
public:
    explicit TPdfDictionaryWrapper(TPdfDictionary* data = nullptr) : data_(data) {}
    virtual ~TPdfDictionaryWrapper() = default;
    TPdfDictionaryWrapper(const TPdfDictionaryWrapper&) = delete;
    TPdfDictionaryWrapper& operator=(const TPdfDictionaryWrapper&) = delete;

    virtual void SetData(TPdfDictionary* data) { data_ = data; }
    // The wrapped dictionary; a wrapper without one is a broken invariant (std::logic_error).
    TPdfDictionary& Data() const;

private:
    TPdfDictionary* data_;
};

class TPdfCatalog : public TPdfDictionaryWrapper {
public:
    using TPdfDictionaryWrapper::TPdfDictionaryWrapper;
};

class TPdfInfo : public TPdfDictionaryWrapper {
public:
    using TPdfDictionaryWrapper::TPdfDictionaryWrapper;
};

enum class TPdfPaperSize { psA4, psUserDefined };

// A page dictionary. Its first key is "MediaBox" [0 0 width height] (points); the document adds
// "Type", "Parent", "Resources" and "Contents" when it registers the page.
class TPdfPage : public TPdfDictionary {
public:
    TPdfPage(TPdfDocument& document, std::int32_t width, std::int32_t height);

    TPdfDocument& Document() const { return document_; }
    virtual void SetPageWidth(std::int32_t width);
    virtual void SetPageHeight(std::int32_t height);
    std::int32_t PageWidth() { return MediaBoxValue(2); }
    std::int32_t PageHeight() { return MediaBoxValue(3); }

    // The font and size of the last "Tf" written into this page's content; none at first.
    TPdfFont* CurrentFont() const { return current_font_; }
    float CurrentFontSize() const { return current_font_size_; }
    void SetCurrentFont(TPdfFont* font) { current_font_ = font; }
    void SetCurrentFontSize(float size) { current_font_size_ = size; }

private:
    std::int32_t MediaBoxValue(std::size_t index);
    TPdfNumber& MediaBoxNumber(std::size_t index);

    TPdfDocument& document_;
    TPdfFont* current_font_ = nullptr;
    float current_font_size_ = 0;
};

// The document: owns the cross-reference table and through it every object of the file, the
// catalog, the information dictionary, the page tree, the pages, the images and the fonts, and
// the one page canvas. Build it, add pages and images, write it once with WriteToFile.
class TPdfDocument {
public:
    // Pixels per inch of the reference device whose units page drawings use.
    static constexpr std::int32_t kScreenLogPixels = kScreenPixelsPerInch;

    // `code_page`: 0 for the system default, which is 1252 on this platform; 1250 and 1252 are
    // supported (std::invalid_argument otherwise). `creation`: the "CreationDate"; none = now.
    explicit TPdfDocument(std::int32_t code_page = 0, std::optional<PdfDate> creation = {});
    virtual ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    // Starts an empty document: 1 catalog, 2 information dictionary, 3 page tree root.
    void NewDoc(std::optional<PdfDate> creation = {});

    // Size in points of the pages added from now on; pages that exist keep their size.
    void SetPageWidth(std::int32_t width);
    void SetPageHeight(std::int32_t height);
    TPdfPaperSize DefaultPaperSize() const { return paper_size_; }

    // Appends a page of the default size with an empty content stream and makes it the
    // canvas's current page. Throws EPdfInvalidOperation "AddPage" without a page tree root.
    virtual TPdfPage& AddPage();

    // Registers an image (an XObject with "Type" /XObject and a "Subtype") and files it under
    // `name`, the name by which pages draw it. Throws EPdfInvalidValue "AddXObject: dup name %s"
    // when the name is taken and "AddXObject: invalid TPdfImage %s" for no image or a stream
    // that is not one.
    TPdfXObject& AddXObject(std::string_view name, std::unique_ptr<TPdfXObject> image);
    // From now on every image filed by AddXObject is compressed at once on `threads` worker
    // threads and kept in a temporary file in `folder` until the document is written, so that a
    // document of many large images holds none of them in memory. An image must be complete when
    // it is filed. The file written is the same, byte for byte, as without this and for any
    // number of threads. Throws std::runtime_error when the temporary file cannot be created.
    void SpoolImages(const std::filesystem::path& folder, int threads);

    // Files an XObject that this document has registered already under `name`, unless it is
    // filed already. Throws EPdfInvalidValue "RegisterXObject: no AObject" / "...: no XObject" /
    // "...: dup name %s".
    void RegisterXObject(TPdfObject* object, std::string_view name);
    // The filed image with exactly that name, or none.
    TPdfXObject* GetXObject(std::string_view name);

    // Writes the whole file to `stream` in one pass. `modified` is the "ModDate"; none = now.
    // Throws EPdfInvalidOperation "GetPage" for a document without pages; errors of the stream
    // come through.
    virtual void SaveToStream(PdfOutputStream& stream, std::optional<PdfDate> modified = {});
    // Writes the file to a temporary file in the target's folder and renames it over the target
    // once everything was written, so a failed write leaves an existing file as it was. Throws
    // FileWriteError (naming the file and the system's reason) when the file cannot be written,
    // and the errors of SaveToStream.
    void WriteToFile(const std::filesystem::path& path, std::optional<PdfDate> modified = {});

    // Appends a font to the font list, names it "F<n>" (n = fonts before it) and adds "Name" to
    // its dictionary, which must be registered already. Fonts are completed by SaveToStream, in
    // list order, before anything is written.
    TPdfFont& AddFont(std::unique_ptr<TPdfFont> font);
    const std::vector<std::unique_ptr<TPdfFont>>& Fonts() const { return fonts_; }

    // A new unregistered stream with the document's compression flag and code page.
    std::unique_ptr<TPdfStream> CreateStream() const;

    TPdfCanvas& Canvas() { return *canvas_; }
    TPdfXref& Xref() { return *xref_; }
    TPdfDictionary& Catalog() { return catalog_.Data(); }
    TPdfDictionary& Info() { return info_.Data(); }
    TPdfDictionary* PageRoot() { return page_root_; }
    // Every page in the order added.
    const std::vector<TPdfPage*>& Pages() const { return pages_; }

    CodePage GetCodePage() const { return code_page_; }
    bool CompressStreams() const { return compress_streams_; }
    std::int32_t ScreenLogPixels() const { return kScreenLogPixels; }

protected:
    // Makes the page object that AddPage registers; a derived document makes its own kind.
    virtual std::unique_ptr<TPdfPage> CreatePage(std::int32_t width, std::int32_t height);

private:
    CodePage code_page_;
    bool compress_streams_ = true;
    std::int32_t default_width_ = 595;
    std::int32_t default_height_ = 842;
    TPdfPaperSize paper_size_ = TPdfPaperSize::psA4;
    // Declared before the objects, so that it outlives the streams that refer to it.
    std::unique_ptr<TPdfStreamSpool> spool_;
    std::unique_ptr<TPdfXref> xref_;
    std::unique_ptr<TPdfTrailer> trailer_;
    TPdfCatalog catalog_;
    TPdfInfo info_;
    TPdfDictionary* page_root_ = nullptr;
    std::vector<TPdfPage*> pages_;
    std::vector<std::unique_ptr<TPdfFont>> fonts_;
    // References to every filed image; never written.
    std::unique_ptr<TPdfArray> xobjects_;
    std::unique_ptr<TPdfCanvas> canvas_;
};

}  // namespace loxera::pdf
