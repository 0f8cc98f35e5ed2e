#include "pdf/pdf_objects.h"

#include <zlib.h>
#include <algorithm>

#include "pdf/pdf_errors.h"

namespace loxera::pdf {

namespace {

bool IsRegistered(const TPdfObject& object) {
    return object.ObjectType() != TPdfObjectType::otDirect;
}

std::unique_ptr<TPdfObject> ReferenceTo(const TPdfObject& registered) {
    if (!IsRegistered(registered)) {
        throw std::logic_error("a reference needs a registered object");
    }
    return std::make_unique<TPdfVirtualObject>(registered.ObjectNumber());
}

}  // namespace

std::string CompressStreamData(std::string_view data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string compressed(size, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                                 reinterpret_cast<const Bytef*>(data.data()),
                                 static_cast<uLong>(data.size()), TPdfStream::kCompressionLevel);
    if (result != Z_OK) {
        throw std::runtime_error("cannot compress a PDF stream");
    }
    compressed.resize(size);
    return compressed;
}

void TPdfObject::WriteTo(TPdfWrite& out) {
    if (IsRegistered(*this)) {
        out.AddWithSpace(ObjectNumber()).AddWithSpace(GenerationNumber()).Add('R');
    } else {
        WriteBody(out);
    }
}

void TPdfObject::WriteValueTo(TPdfWrite& out) {
    if (object_type_ != TPdfObjectType::otIndirect) {
        throw EPdfInvalidOperation("WriteValueTo");
    }
    out.AddWithSpace(ObjectNumber()).AddWithSpace(GenerationNumber()).Add("obj\n");
    WriteBody(out);
    out.Add("\nendobj\n");
}

void TPdfObject::WriteBody(TPdfWrite&) {}

void TPdfNull::WriteBody(TPdfWrite& out) {
    out.Add("null");
}

void TPdfNumber::WriteBody(TPdfWrite& out) {
    out.Add(value_);
}

// The code pages of this writer (1250, 1252) are single-byte, so a text is always a literal
// string; the "<FEFF...>" form of double-byte code pages never arises.
void TPdfText::WriteBody(TPdfWrite& out) {
    out.Add('(').AddEscapedText(value_).Add(')');
}

void TPdfRawText::WriteBody(TPdfWrite& out) {
    out.Add(Value());
}

void TPdfName::WriteBody(TPdfWrite& out) {
    out.Add('/').AddEscapedName(Value());
}

void TPdfArray::AddItem(const TPdfObject& registered) {
    items_.push_back(ReferenceTo(registered));
}

void TPdfArray::Append(std::unique_ptr<TPdfObject> value) {
    if (!value) {
        throw std::logic_error("TPdfArray::AddItem without a value");
    }
    items_.push_back(std::move(value));
}

TPdfName* TPdfArray::FindName(std::string_view name) {
    for (auto& item : items_) {
        auto* found = dynamic_cast<TPdfName*>(item.get());
        if (found != nullptr && found->Value() == name) {
            return found;
        }
    }
    return nullptr;
}

bool TPdfArray::RemoveName(std::string_view name) {
    const TPdfName* found = FindName(name);
    if (found == nullptr) {
        return false;
    }
    std::erase_if(items_, [found](const auto& item) { return item.get() == found; });
    return true;
}

void TPdfArray::WriteBody(TPdfWrite& out) {
    out.Add('[');
    for (auto& item : items_) {
        item->WriteTo(out);
        out.Add(' ');
    }
    out.Add(']');
}

TPdfDictionaryElement::TPdfDictionaryElement(std::string_view key,
                                             std::unique_ptr<TPdfObject> value, bool hidden)
    : key_(std::string(key)), value_(std::move(value)), hidden_(hidden) {
    if (!value_) {
        throw EPdfInvalidValue("TPdfDictionaryElement");
    }
}

void TPdfDictionary::AddItem(std::string_view key, const TPdfObject& registered, bool hidden) {
    Append(key, ReferenceTo(registered), hidden);
}

void TPdfDictionary::Append(std::string_view key, std::unique_ptr<TPdfObject> value, bool hidden) {
    auto element = std::make_unique<TPdfDictionaryElement>(key, std::move(value), hidden);
    RemoveItem(key);
    elements_.push_back(std::move(element));
}

bool TPdfDictionary::RemoveItem(std::string_view key) {
    return std::erase_if(elements_,
                         [key](const auto& element) { return element->KeyText() == key; }) != 0;
}

TPdfDictionaryElement* TPdfDictionary::Find(std::string_view key) {
    for (auto& element : elements_) {
        if (element->KeyText() == key) {
            return element.get();
        }
    }
    return nullptr;
}

TPdfObject* TPdfDictionary::ValueByName(std::string_view key) {
    TPdfDictionaryElement* element = Find(key);
    if (element == nullptr) {
        return nullptr;
    }
    TPdfObject& value = element->Value();
    if (value.ObjectType() != TPdfObjectType::otVirtual) {
        return &value;
    }
    return xref_ != nullptr ? xref_->GetObject(value.ObjectNumber()) : nullptr;
}

std::string TPdfDictionary::TypeOf() {
    const auto* type = ValueAs<TPdfName>("Type");
    return type != nullptr ? type->Value() : std::string();
}

void TPdfDictionary::WriteBody(TPdfWrite& out) {
    out.Add("<<\n");
    for (auto& element : elements_) {
        if (element->IsHidden()) {
            continue;
        }
        element->Key().WriteTo(out);
        out.Add(' ');
        element->Value().WriteTo(out);
        out.Add('\n');
    }
    out.Add(">>");
}

TPdfStream::TPdfStream(bool compress, CodePage code_page) : writer_(data_, code_page) {
    attributes_.AddItem("Length", std::make_unique<TPdfNumber>(0));
    auto& filter = attributes_.AddItem("Filter", std::make_unique<TPdfArray>());
    if (compress) {
        filter.AddItem(std::make_unique<TPdfName>("FlateDecode"));
    }
}

std::string_view TPdfStream::Data() {
    writer_.Flush();
    return data_.Bytes();
}

bool TPdfStream::IsFlateFiltered() {
    auto* filter = attributes_.ValueAs<TPdfArray>("Filter");
    return filter != nullptr && filter->FindName("FlateDecode") != nullptr;
}

void TPdfStream::MoveDataTo(TPdfStreamSpool& spool) {
    writer_.Flush();
    const bool compress = IsFlateFiltered() && data_.Size() >= std::int64_t{kMinimumCompressedSize};
    spooled_ = spool.Submit(data_.Take(), compress);
    spool_ = &spool;
}

void TPdfStream::SetLengthAndFilter(std::int64_t length, bool compressed) {
    auto* filter = attributes_.ValueAs<TPdfArray>("Filter");
    if (!compressed && filter != nullptr) {
        filter->RemoveName("FlateDecode");
        if (filter->ItemCount() == 0) {
            attributes_.RemoveItem("Filter");
        }
    }
    attributes_.ValueAs<TPdfNumber>("Length")->SetValue(static_cast<std::int32_t>(length));
}

void TPdfStream::WriteBody(TPdfWrite& out) {
    if (spool_ != nullptr) {
        if (Data().size() != 0) {
            throw std::logic_error("data written to a stream after it went to the spool");
        }
        const SpooledData spooled = spooled_.get();
        SetLengthAndFilter(spooled.size, spooled.compressed);
        attributes_.WriteTo(out);
        out.Add("\nstream\n");
        spool_->CopyTo(spooled, out);
        out.Add("\nendstream");
        return;
    }
    const std::string_view data = Data();
    const bool compress = IsFlateFiltered() && data.size() >= kMinimumCompressedSize;
    const std::string compressed = compress ? CompressStreamData(data) : std::string();
    const std::string_view body = compress ? std::string_view(compressed) : data;
    SetLengthAndFilter(static_cast<std::int64_t>(body.size()), compress);
    attributes_.WriteTo(out);
    out.Add("\nstream\n").Add(body).Add("\nendstream");
}

TPdfXref::TPdfXref() {
    entries_.push_back(TPdfXrefEntry{'f', -1, 65535, nullptr});
}

TPdfObject& TPdfXref::AddObject(std::unique_ptr<TPdfObject> object) {
    if (!object || IsRegistered(*object)) {
        throw EPdfInvalidOperation("AddObject");
    }
    object->object_number_ = EntryCount();
    object->object_type_ = TPdfObjectType::otIndirect;
    TPdfObject& registered = *object;
    entries_.push_back(TPdfXrefEntry{'n', -1, object->GenerationNumber(), std::move(object)});
    return registered;
}

TPdfObject* TPdfXref::GetObject(std::int32_t number) {
    if (number < 0 || number >= EntryCount()) {
        return nullptr;
    }
    return entries_[static_cast<std::size_t>(number)].Value.get();
}

void TPdfXref::WriteTableTo(TPdfWrite& out) {
    out.Add("xref\n0 ").Add(EntryCount()).Add('\n');
    for (const auto& entry : entries_) {
        out.AddPadded(entry.ByteOffset, 10).AddPadded(entry.Generation, 5);
        out.Add(entry.EntryType).Add(" \n");
    }
}

TPdfTrailer::TPdfTrailer() {
    AddItem("Size", std::make_unique<TPdfNumber>(0));
}

void TPdfTrailer::WriteTrailerTo(TPdfWrite& out) {
    out.Add("trailer\n");
    WriteTo(out);
    out.Add("\nstartxref\n").Add(XrefAddress).Add("\n%%EOF\n");
}

}  // namespace loxera::pdf
