#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "pdf/pdf_output.h"
#include "pdf/pdf_spool.h"
#include "pdf/pdf_write.h"

namespace loxera::pdf {

class TPdfXref;

enum class TPdfObjectType : std::uint8_t {
    otDirect = 0,    // written in place
    otIndirect = 1,  // owned by the cross-reference table, written once as "N 0 obj"
    otVirtual = 2,   // a reference "N 0 R" standing for an indirect object
};

// Base of every PDF value. Values are not copyable: a value has one owner, either a container
// (array, dictionary, stream) or, once registered, its entry in the cross-reference table.
class TPdfObject {
public:
    virtual ~TPdfObject() = default;
    TPdfObject(const TPdfObject&) = delete;
    TPdfObject& operator=(const TPdfObject&) = delete;

    TPdfObjectType ObjectType() const { return object_type_; }
    // Number in the cross-reference table; -1 while the object is not registered.
    std::int32_t ObjectNumber() const { return object_number_; }
    std::int32_t GenerationNumber() const { return 0; }

    // A direct object writes its value; an indirect or virtual one writes a reference "5 0 R".
    void WriteTo(TPdfWrite& out);
    // Writes the numbered object "5 0 obj\n<value>\nendobj\n". Throws EPdfInvalidOperation
    // "WriteValueTo" unless the object is indirect.
    void WriteValueTo(TPdfWrite& out);

protected:
    TPdfObject() = default;
    explicit TPdfObject(TPdfObjectType type, std::int32_t number)
        : object_type_(type), object_number_(number) {}
    // Serialises the value itself. Streams complete their dictionary here ("Length").
    virtual void WriteBody(TPdfWrite& out);

private:
    friend class TPdfXref;
    TPdfObjectType object_type_ = TPdfObjectType::otDirect;
    std::int32_t object_number_ = -1;
};

class TPdfNull : public TPdfObject {
protected:
    void WriteBody(TPdfWrite& out) override;
};

class TPdfNumber : public TPdfObject {
public:
    explicit TPdfNumber(std::int32_t value = 0) : value_(value) {}
    std::int32_t Value() const { return value_; }
    void SetValue(std::int32_t value) { value_ = value; }

protected:
    void WriteBody(TPdfWrite& out) override;

private:
    std::int32_t value_;
};

// An 8-bit text in the document's code page, written as a literal string "(...)".
class TPdfText : public TPdfObject {
public:
    explicit TPdfText(std::string value = {}) : value_(std::move(value)) {}
    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

protected:
    void WriteBody(TPdfWrite& out) override;

private:
    std::string value_;
};

// Text written byte for byte: ready-made PDF syntax such as a palette "<...>" or a widths array.
class TPdfRawText : public TPdfText {
public:
    using TPdfText::TPdfText;

protected:
    void WriteBody(TPdfWrite& out) override;
};

// A name; the value is held without its slash.
class TPdfName : public TPdfText {
public:
    using TPdfText::TPdfText;

protected:
    void WriteBody(TPdfWrite& out) override;
};

// A reference to the indirect object with the same number.
class TPdfVirtualObject : public TPdfObject {
public:
    explicit TPdfVirtualObject(std::int32_t number)
        : TPdfObject(TPdfObjectType::otVirtual, number) {}
};

class TPdfArray : public TPdfObject {
public:
    // Appends a direct value and returns it. An indirect value is added with the overload below.
    template <class T>
    T& AddItem(std::unique_ptr<T> value) {
        T* added = value.get();
        Append(std::move(value));
        return *added;
    }
    // Appends a reference to a registered object (indirect, or itself a reference).
    void AddItem(const TPdfObject& registered);

    std::size_t ItemCount() const { return items_.size(); }
    // The element as stored: a reference is not resolved.
    TPdfObject& Item(std::size_t index) { return *items_.at(index); }
    // The first element that is a name with exactly this text, or none.
    TPdfName* FindName(std::string_view name);
    // Removes and frees that element; answers whether there was one.
    bool RemoveName(std::string_view name);

protected:
    void WriteBody(TPdfWrite& out) override;

private:
    void Append(std::unique_ptr<TPdfObject> value);
    std::vector<std::unique_ptr<TPdfObject>> items_;
};

// One key and its value inside a dictionary. A hidden element can be looked up but is never
// written.
class TPdfDictionaryElement {
public:
    // Throws EPdfInvalidValue "TPdfDictionaryElement" when there is no value.
    TPdfDictionaryElement(std::string_view key, std::unique_ptr<TPdfObject> value, bool hidden);

    TPdfName& Key() { return key_; }
    const std::string& KeyText() const { return key_.Value(); }
    TPdfObject& Value() { return *value_; }
    bool IsHidden() const { return hidden_; }

private:
    TPdfName key_;
    std::unique_ptr<TPdfObject> value_;
    bool hidden_;
};

class TPdfDictionary : public TPdfObject {
public:
    // `xref` resolves references found by ValueByName; none leaves them unresolved (nullptr).
    explicit TPdfDictionary(TPdfXref* xref = nullptr) : xref_(xref) {}

    // Replaces an element with the same key (the key then moves to the end) and returns the value.
    template <class T>
    T& AddItem(std::string_view key, std::unique_ptr<T> value, bool hidden = false) {
        T* added = value.get();
        Append(key, std::move(value), hidden);
        return *added;
    }
    // The same with a reference to a registered object (indirect, or itself a reference).
    void AddItem(std::string_view key, const TPdfObject& registered, bool hidden = false);
    // Removes and frees the element; answers whether there was one.
    bool RemoveItem(std::string_view key);

    // The value under the key, a reference resolved through the table; none when missing or
    // when a reference cannot be resolved. Keys compare byte for byte.
    TPdfObject* ValueByName(std::string_view key);
    template <class T>
    T* ValueAs(std::string_view key) {
        return dynamic_cast<T*>(ValueByName(key));
    }
    // The name under "Type", or an empty text.
    std::string TypeOf();

    std::size_t ItemCount() const { return elements_.size(); }
    TPdfDictionaryElement& Element(std::size_t index) { return *elements_.at(index); }
    TPdfXref* Xref() const { return xref_; }

protected:
    void WriteBody(TPdfWrite& out) override;

private:
    void Append(std::string_view key, std::unique_ptr<TPdfObject> value, bool hidden);
    TPdfDictionaryElement* Find(std::string_view key);

    std::vector<std::unique_ptr<TPdfDictionaryElement>> elements_;
    TPdfXref* xref_;
};

// A stream object: a dictionary and data bytes. The data are appended through Writer() and are
// compressed with zlib (level 7) when the object is written, provided the "Filter" array holds
// FlateDecode and there are at least 100 bytes; shorter data are written as they are and the
// filter is dropped. A stream is made unregistered; register it with the table to make it
// indirect, which is how streams are written.
// The zlib format of stream data at TPdfStream's compression level. Throws std::runtime_error.
std::string CompressStreamData(std::string_view data);

class TPdfStream : public TPdfObject {
public:
    static constexpr std::size_t kMinimumCompressedSize = 100;
    static constexpr int kCompressionLevel = 7;

    // `compress`: the Filter array starts with FlateDecode. `code_page` is that of the data
    // writer.
    explicit TPdfStream(bool compress, CodePage code_page = CodePage::Windows1252);

    // The stream dictionary; it starts with "Length" and "Filter".
    TPdfDictionary& Attributes() { return attributes_; }
    // The writer of the data. Writing the object flushes it.
    TPdfWrite& Writer() { return writer_; }
    // Makes room for `count` data bytes in all.
    void ReserveData(std::size_t count) { data_.Reserve(count); }
    // The data written so far (flushes the writer).
    std::string_view Data();

    // Hands the data over to `spool`, which compresses them in the background and keeps them
    // until the object is written; the stream holds none of them afterwards. The data must be
    // complete: writing more data afterwards is a broken invariant (std::logic_error on write).
    // The spool must outlive the writing of this object.
    void MoveDataTo(TPdfStreamSpool& spool);

protected:
    void WriteBody(TPdfWrite& out) override;

private:
    bool IsFlateFiltered();
    // Sets "Length" and drops FlateDecode when the data are not compressed.
    void SetLengthAndFilter(std::int64_t length, bool compressed);

    PdfMemoryStream data_;
    TPdfStreamSpool* spool_ = nullptr;
    std::shared_future<SpooledData> spooled_;
    TPdfWrite writer_;
    TPdfDictionary attributes_;
};

class TPdfXObject : public TPdfStream {
public:
    using TPdfStream::TPdfStream;
};

struct TPdfXrefEntry {
    char EntryType = 'f';          // 'n' in use, 'f' free
    std::int64_t ByteOffset = -1;  // position of the object's "N 0 obj" line; -1 until written
    std::int32_t Generation = 0;   // 65535 for the free entry 0
    std::unique_ptr<TPdfObject> Value;
};

// The cross-reference table: owns every registered object. The object number of an entry is its
// index; entry 0 is the free head of the list.
class TPdfXref {
public:
    TPdfXref();

    // Registers an object: it becomes indirect with the next number and is owned by the table.
    // Throws EPdfInvalidOperation "AddObject" for no object or a reference.
    TPdfObject& AddObject(std::unique_ptr<TPdfObject> object);
    template <class T>
    T& Register(std::unique_ptr<T> object) {
        T* registered = object.get();
        AddObject(std::move(object));
        return *registered;
    }
    // The object with that number, or none.
    TPdfObject* GetObject(std::int32_t number);

    std::int32_t EntryCount() const { return static_cast<std::int32_t>(entries_.size()); }
    TPdfXrefEntry& Entry(std::int32_t number) {
        return entries_.at(static_cast<std::size_t>(number));
    }

    // "xref", one subsection "0 <count>" and a 20-byte line per entry.
    void WriteTableTo(TPdfWrite& out);

private:
    std::vector<TPdfXrefEntry> entries_;
};

// The trailer dictionary (starting with "Size") and the position of the cross-reference table.
class TPdfTrailer : public TPdfDictionary {
public:
    TPdfTrailer();
    std::int64_t XrefAddress = 0;

    // "trailer", the dictionary, "startxref" with XrefAddress and "%%EOF".
    void WriteTrailerTo(TPdfWrite& out);
};

}  // namespace loxera::pdf
