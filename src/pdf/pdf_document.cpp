#include "pdf/pdf_document.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "pdf/pdf_canvas.h"
#include "pdf/pdf_errors.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_output.h"

namespace loxera::pdf {

namespace {

constexpr std::string_view kProducer = "Varnel PDF engine";

CodePage CodePageFromNumber(std::int32_t number) {
    switch (number) {
        case 0:  // the system default of this platform
        case 1252:
            return CodePage::Windows1252;
        case 1250:
            return CodePage::Windows1250;
        default:
            throw std::invalid_argument("unsupported code page " + std::to_string(number));
    }
}

}  // namespace

PdfDate PdfDate::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return PdfDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string PdfDate::ToPdfText() const {
    char text[40];
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute,
                  second);
    return text;
}

TPdfDictionary& TPdfDictionaryWrapper::Data() const {
    if (data_ == nullptr) {
        throw std::logic_error("a PDF dictionary wrapper without its dictionary");
    }
    return *data_;
}

TPdfPage::TPdfPage(TPdfDocument& document, std::int32_t width, std::int32_t height)
    : TPdfDictionary(&document.Xref()), document_(document) {
    auto& media_box = AddItem("MediaBox", std::make_unique<TPdfArray>());
    for (std::int32_t value : {0, 0, width, height}) {
        media_box.AddItem(std::make_unique<TPdfNumber>(value));
    }
}

TPdfNumber& TPdfPage::MediaBoxNumber(std::size_t index) {
    return dynamic_cast<TPdfNumber&>(ValueAs<TPdfArray>("MediaBox")->Item(index));
}

std::int32_t TPdfPage::MediaBoxValue(std::size_t index) {
    return MediaBoxNumber(index).Value();
}

void TPdfPage::SetPageWidth(std::int32_t width) {
    MediaBoxNumber(2).SetValue(width);
}

void TPdfPage::SetPageHeight(std::int32_t height) {
    MediaBoxNumber(3).SetValue(height);
}

TPdfDocument::TPdfDocument(std::int32_t code_page, std::optional<PdfDate> creation)
    : code_page_(CodePageFromNumber(code_page)), canvas_(std::make_unique<TPdfCanvas>(this)) {
    NewDoc(creation);
}

TPdfDocument::~TPdfDocument() = default;

void TPdfDocument::NewDoc(std::optional<PdfDate> creation) {
    canvas_->Unbind();
    pages_.clear();
    fonts_.clear();
    xref_ = std::make_unique<TPdfXref>();
    trailer_ = std::make_unique<TPdfTrailer>();
    xobjects_ = std::make_unique<TPdfArray>();

    auto& catalog = xref_->Register(std::make_unique<TPdfDictionary>(xref_.get()));
    catalog.AddItem("Type", std::make_unique<TPdfName>("Catalog"));
    catalog_.SetData(&catalog);
    trailer_->AddItem("Root", catalog);
    catalog.AddItem("PageLayout", std::make_unique<TPdfName>("SinglePage"));

    auto& info = xref_->Register(std::make_unique<TPdfDictionary>(xref_.get()));
    info.AddItem("Producer", std::make_unique<TPdfText>(std::string(kProducer)));
    info_.SetData(&info);
    trailer_->AddItem("Info", info);
    info.AddItem("CreationDate",
                 std::make_unique<TPdfText>(creation.value_or(PdfDate::Now()).ToPdfText()));

    auto& root = xref_->Register(std::make_unique<TPdfDictionary>(xref_.get()));
    root.AddItem("Type", std::make_unique<TPdfName>("Pages"));
    root.AddItem("Kids", std::make_unique<TPdfArray>());
    root.AddItem("Count", std::make_unique<TPdfNumber>(0));
    page_root_ = &root;
    catalog.AddItem("Pages", root);
}

void TPdfDocument::SetPageWidth(std::int32_t width) {
    default_width_ = width;
    paper_size_ = TPdfPaperSize::psUserDefined;
}

void TPdfDocument::SetPageHeight(std::int32_t height) {
    default_height_ = height;
    paper_size_ = TPdfPaperSize::psUserDefined;
}

std::unique_ptr<TPdfPage> TPdfDocument::CreatePage(std::int32_t width, std::int32_t height) {
    return std::make_unique<TPdfPage>(*this, width, height);
}

std::unique_ptr<TPdfStream> TPdfDocument::CreateStream() const {
    return std::make_unique<TPdfStream>(compress_streams_, code_page_);
}

TPdfPage& TPdfDocument::AddPage() {
    if (page_root_ == nullptr) {
        throw EPdfInvalidOperation("AddPage");
    }
    auto& page = xref_->Register(CreatePage(default_width_, default_height_));
    pages_.push_back(&page);

    auto& kids = *page_root_->ValueAs<TPdfArray>("Kids");
    kids.AddItem(page);
    page_root_->ValueAs<TPdfNumber>("Count")->SetValue(static_cast<std::int32_t>(kids.ItemCount()));

    page.AddItem("Type", std::make_unique<TPdfName>("Page"));
    page.AddItem("Parent", *page_root_);
    auto& resources = page.AddItem("Resources", std::make_unique<TPdfDictionary>(xref_.get()));
    resources.AddItem("Font", std::make_unique<TPdfDictionary>(xref_.get()));
    resources.AddItem("XObject", std::make_unique<TPdfDictionary>(xref_.get()));
    auto& proc_set = resources.AddItem("ProcSet", std::make_unique<TPdfArray>());
    for (const char* name : {"PDF", "Text", "ImageC"}) {
        proc_set.AddItem(std::make_unique<TPdfName>(name));
    }
    page.AddItem("Contents", xref_->Register(CreateStream()));

    canvas_->SetPage(page);
    return page;
}

TPdfXObject& TPdfDocument::AddXObject(std::string_view name, std::unique_ptr<TPdfXObject> image) {
    const std::string quoted(name);
    if (GetXObject(name) != nullptr) {
        throw EPdfInvalidValue("AddXObject: dup name " + quoted);
    }
    if (!image || image->Attributes().TypeOf() != "XObject" ||
        image->Attributes().ValueByName("Subtype") == nullptr) {
        throw EPdfInvalidValue("AddXObject: invalid TPdfImage " + quoted);
    }
    auto& registered = xref_->Register(std::move(image));
    RegisterXObject(&registered, name);
    if (spool_) {
        registered.MoveDataTo(*spool_);
    }
    return registered;
}

void TPdfDocument::SpoolImages(const std::filesystem::path& folder, int threads) {
    if (spool_) {
        throw std::logic_error("SpoolImages: the images go to a spool already");
    }
    spool_ = std::make_unique<TPdfStreamSpool>(folder, threads);
}

void TPdfDocument::RegisterXObject(TPdfObject* object, std::string_view name) {
    if (object == nullptr) {
        throw EPdfInvalidValue("RegisterXObject: no AObject");
    }
    auto* xobject = dynamic_cast<TPdfXObject*>(object);
    if (xobject == nullptr || xobject->Attributes().TypeOf() != "XObject") {
        throw EPdfInvalidValue("RegisterXObject: no XObject");
    }
    if (xref_->GetObject(object->ObjectNumber()) != object) {
        throw std::logic_error("RegisterXObject needs an object registered in this document");
    }
    if (xobject->Attributes().ValueByName("Name") != nullptr) {
        return;
    }
    if (GetXObject(name) != nullptr) {
        throw EPdfInvalidValue("RegisterXObject: dup name " + std::string(name));
    }
    xobjects_->AddItem(*object);
    xobject->Attributes().AddItem("Name", std::make_unique<TPdfName>(std::string(name)));
}

TPdfXObject* TPdfDocument::GetXObject(std::string_view name) {
    for (std::size_t i = 0; i < xobjects_->ItemCount(); ++i) {
        auto* xobject =
            dynamic_cast<TPdfXObject*>(xref_->GetObject(xobjects_->Item(i).ObjectNumber()));
        const auto* filed_name =
            xobject != nullptr ? xobject->Attributes().ValueAs<TPdfName>("Name") : nullptr;
        if (filed_name != nullptr && filed_name->Value() == name) {
            return xobject;
        }
    }
    return nullptr;
}

TPdfFont& TPdfDocument::AddFont(std::unique_ptr<TPdfFont> font) {
    font->short_name_ = "F" + std::to_string(fonts_.size());
    font->Data().AddItem("Name", std::make_unique<TPdfName>(font->short_name_));
    fonts_.push_back(std::move(font));
    return *fonts_.back();
}

void TPdfDocument::SaveToStream(PdfOutputStream& stream, std::optional<PdfDate> modified) {
    canvas_->GetPage();
    Info().AddItem("ModDate",
                   std::make_unique<TPdfText>(modified.value_or(PdfDate::Now()).ToPdfText()));
    Catalog().RemoveItem("OpenAction");
    for (auto& font : fonts_) {
        font->Complete();
    }

    TPdfWrite out(stream, code_page_);
    out.Add("%PDF-1.3\n");
    for (std::int32_t number = 1; number < xref_->EntryCount(); ++number) {
        xref_->Entry(number).ByteOffset = out.Position();
        xref_->GetObject(number)->WriteValueTo(out);
    }
    trailer_->XrefAddress = out.Position();
    xref_->WriteTableTo(out);
    trailer_->ValueAs<TPdfNumber>("Size")->SetValue(xref_->EntryCount());
    trailer_->WriteTrailerTo(out);
    out.Flush();
}

void TPdfDocument::WriteToFile(const std::filesystem::path& path, std::optional<PdfDate> modified) {
    PdfFileStream file(path);
    SaveToStream(file, modified);
    file.Commit();
}

}  // namespace loxera::pdf
