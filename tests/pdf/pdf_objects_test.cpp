#include "pdf/pdf_objects.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "pdf/pdf_errors.h"

namespace loxera::pdf {
namespace {

std::string Written(TPdfObject& object) {
    PdfMemoryStream stream;
    TPdfWrite out(stream);
    object.WriteTo(out);
    return out.ToText();
}

std::string Inflate(std::string_view compressed, std::size_t size) {
    std::string data(size, '\0');
    uLongf length = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(data.data()), &length,
                         reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
              Z_OK);
    data.resize(length);
    return data;
}

TEST(PdfObjectsTest, ValuesWriteTheirByteForms) {
    TPdfNull null_value;
    TPdfNumber number(-212);
    TPdfText text("a(b)\\c\r\n");
    TPdfRawText raw("<00FF> (kept)");
    TPdfName name("A B");
    TPdfArray empty_array;
    TPdfArray box;
    for (int value : {0, 0, 595, 842}) {
        box.AddItem(std::make_unique<TPdfNumber>(value));
    }
    TPdfDictionary empty_dictionary;
    const std::pair<TPdfObject*, std::string> cases[] = {
        {&null_value, "null"},
        {&number, "-212"},
        {&text, "(a\\(b\\)\\\\c\\n)"},
        {&raw, "<00FF> (kept)"},
        {&name, "/A#20B"},
        {&empty_array, "[]"},
        {&box, "[0 0 595 842 ]"},
        {&empty_dictionary, "<<\n>>"},
    };
    for (const auto& [object, expected] : cases) {
        EXPECT_EQ(Written(*object), expected);
    }
}

TEST(PdfObjectsTest, NestedDictionaryWithReferenceAndHiddenElement) {
    TPdfXref xref;
    auto& target = xref.Register(std::make_unique<TPdfNumber>(1));
    TPdfDictionary page(&xref);
    page.AddItem("Type", std::make_unique<TPdfName>("Page"));
    auto& resources = page.AddItem("Resources", std::make_unique<TPdfDictionary>());
    resources.AddItem("Font", std::make_unique<TPdfDictionary>());
    page.AddItem("Secret", std::make_unique<TPdfNumber>(9), true);
    page.AddItem("Contents", target);

    EXPECT_EQ(Written(page),
              "<<\n/Type /Page\n/Resources <<\n/Font <<\n>>\n>>\n/Contents 1 0 R\n>>");
    ASSERT_NE(page.ValueAs<TPdfNumber>("Secret"), nullptr);  // hidden, yet found
    EXPECT_EQ(page.ValueByName("Contents"), &target);        // the reference is resolved
    EXPECT_EQ(page.TypeOf(), "Page");
    EXPECT_EQ(resources.TypeOf(), "");

    TPdfDictionary without_table;
    without_table.AddItem("Contents", target);
    EXPECT_EQ(without_table.ValueByName("Contents"), nullptr);
}

TEST(PdfObjectsTest, DictionaryKeysAreReplacedRemovedAndCaseSensitive) {
    TPdfDictionary dictionary;
    dictionary.AddItem("A", std::make_unique<TPdfNumber>(1));
    dictionary.AddItem("B", std::make_unique<TPdfNumber>(2));
    dictionary.AddItem("a", std::make_unique<TPdfNumber>(3));
    dictionary.AddItem("A", std::make_unique<TPdfNumber>(4));  // moves to the end
    EXPECT_EQ(Written(dictionary), "<<\n/B 2\n/a 3\n/A 4\n>>");

    EXPECT_TRUE(dictionary.RemoveItem("B"));
    EXPECT_FALSE(dictionary.RemoveItem("B"));
    EXPECT_EQ(dictionary.ValueByName("B"), nullptr);
    EXPECT_EQ(Written(dictionary), "<<\n/a 3\n/A 4\n>>");

    try {
        dictionary.AddItem("C", std::unique_ptr<TPdfObject>());
        FAIL() << "an element without value was accepted";
    } catch (const EPdfInvalidValue& error) {
        EXPECT_STREQ(error.what(), "TPdfDictionaryElement");
    }
    EXPECT_EQ(dictionary.ItemCount(), 2u);  // a failed replacement keeps the old element
}

TEST(PdfObjectsTest, ArrayReferencesAndNames) {
    TPdfXref xref;
    xref.Register(std::make_unique<TPdfNull>());
    auto& fifth = xref.Register(std::make_unique<TPdfNull>());
    TPdfArray array;
    array.AddItem(std::make_unique<TPdfName>("Indexed"));
    array.AddItem(fifth);
    array.AddItem(std::make_unique<TPdfName>("FlateDecode"));
    EXPECT_EQ(Written(array), "[/Indexed 2 0 R /FlateDecode ]");

    EXPECT_NE(array.FindName("FlateDecode"), nullptr);
    EXPECT_EQ(array.FindName("flatedecode"), nullptr);
    EXPECT_TRUE(array.RemoveName("Indexed"));
    EXPECT_FALSE(array.RemoveName("Indexed"));
    EXPECT_EQ(Written(array), "[2 0 R /FlateDecode ]");
}

TEST(PdfObjectsTest, RegistrationNumbersAndFailures) {
    TPdfXref xref;
    auto& first = xref.Register(std::make_unique<TPdfNumber>(42));
    auto& second = xref.Register(std::make_unique<TPdfText>("x"));
    EXPECT_EQ(first.ObjectNumber(), 1);
    EXPECT_EQ(second.ObjectNumber(), 2);
    EXPECT_EQ(first.ObjectType(), TPdfObjectType::otIndirect);
    EXPECT_EQ(xref.GetObject(2), &second);
    EXPECT_EQ(xref.GetObject(3), nullptr);
    EXPECT_EQ(xref.GetObject(-1), nullptr);
    EXPECT_EQ(xref.GetObject(0), nullptr);  // the free head
    EXPECT_EQ(Written(first), "1 0 R");

    PdfMemoryStream stream;
    TPdfWrite out(stream);
    first.WriteValueTo(out);
    EXPECT_EQ(out.ToText(), "1 0 obj\n42\nendobj\n");

    auto expect_refused = [&xref](std::unique_ptr<TPdfObject> object) {
        try {
            xref.AddObject(std::move(object));
            FAIL() << "registered an object that cannot be registered";
        } catch (const EPdfInvalidOperation& error) {
            EXPECT_STREQ(error.what(), "AddObject");
        }
    };
    expect_refused(nullptr);
    expect_refused(std::make_unique<TPdfVirtualObject>(1));
    EXPECT_EQ(xref.EntryCount(), 3);

    TPdfNumber direct(1);
    try {
        direct.WriteValueTo(out);
        FAIL() << "wrote a direct object as a numbered object";
    } catch (const EPdfInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "WriteValueTo");
    }
}

TEST(PdfObjectsTest, CrossReferenceTableAndTrailer) {
    TPdfXref xref;
    xref.Register(std::make_unique<TPdfNull>());
    xref.Register(std::make_unique<TPdfNull>());
    xref.Entry(1).ByteOffset = 9;
    xref.Entry(2).ByteOffset = 1234567;
    PdfMemoryStream stream;
    TPdfWrite out(stream);
    xref.WriteTableTo(out);
    EXPECT_EQ(out.ToText(),
              "xref\n0 3\n"
              "0000000000 65535 f \n"
              "0000000009 00000 n \n"
              "0001234567 00000 n \n");

    TPdfTrailer trailer;
    trailer.ValueAs<TPdfNumber>("Size")->SetValue(3);
    trailer.AddItem("Root", *xref.GetObject(1));
    trailer.XrefAddress = 640;
    PdfMemoryStream trailer_stream;
    TPdfWrite trailer_out(trailer_stream);
    trailer.WriteTrailerTo(trailer_out);
    EXPECT_EQ(trailer_out.ToText(),
              "trailer\n<<\n/Size 3\n/Root 1 0 R\n>>\nstartxref\n640\n%%EOF\n");
}

struct StreamCase {
    std::size_t size;
    bool compress;
    bool expect_compressed;
};

TEST(PdfObjectsTest, StreamsCompressFromOneHundredBytes) {
    const StreamCase cases[] = {
        {0, true, false},   {99, true, false},   {100, true, true},
        {5000, true, true}, {100, false, false},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.compress ? " compressed" : " plain"));
        std::string data;
        for (std::size_t i = 0; i < c.size; ++i) {
            data += static_cast<char>('a' + i * i % 7);
        }
        TPdfXref xref;
        auto& stream = xref.Register(std::make_unique<TPdfStream>(c.compress));
        stream.Writer().Add(data);
        stream.Attributes().AddItem("Type", std::make_unique<TPdfName>("XObject"));

        PdfMemoryStream file;
        TPdfWrite out(file);
        stream.WriteValueTo(out);
        const std::string written = out.ToText();
        const std::size_t begin = written.find("\nstream\n") + 8;
        const std::size_t end = written.rfind("\nendstream\nendobj\n");
        ASSERT_EQ(end + 18, written.size());
        const std::string bytes = written.substr(begin, end - begin);
        const std::string length = "/Length " + std::to_string(bytes.size()) + "\n";
        if (c.expect_compressed) {
            EXPECT_EQ(written.substr(0, begin), "1 0 obj\n<<\n" + length +
                                                    "/Filter [/FlateDecode ]\n/Type /XObject\n>>" +
                                                    "\nstream\n");
            ASSERT_GE(bytes.size(), 2u);
            EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x78);  // zlib, 32K window
            EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xDA);  // levels 7 to 9
            EXPECT_EQ(Inflate(bytes, data.size()), data);
        } else {
            EXPECT_EQ(written.substr(0, begin),
                      "1 0 obj\n<<\n" + length + "/Type /XObject\n>>\nstream\n");
            EXPECT_EQ(bytes, data);
        }
    }
}

TEST(PdfObjectsTest, StreamCompressionIsZlibLevelSeven) {
    std::string data;
    for (int i = 0; i < 20000; ++i) {
        data += static_cast<char>(i * 7919 % 251);
    }
    TPdfStream unregistered(true);
    unregistered.Writer().Add(data);
    PdfMemoryStream body;
    TPdfWrite body_out(body);
    unregistered.WriteTo(body_out);
    const std::string written = body_out.ToText();

    uLongf size = compressBound(data.size());
    std::string expected(size, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &size,
                        reinterpret_cast<const Bytef*>(data.data()), data.size(), 7),
              Z_OK);
    expected.resize(size);
    EXPECT_NE(written.find("\nstream\n" + expected + "\nendstream"), std::string::npos);
}

}  // namespace
}  // namespace loxera::pdf
