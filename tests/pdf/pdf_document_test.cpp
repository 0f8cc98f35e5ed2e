#include "pdf/pdf_document.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/safe_file.h"
#include "image/bitmap.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_errors.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_image.h"
#include "pdf_test_support.h"
#include "support/temp_dir.h"

namespace loxera::pdf {
namespace {

using test::kCreated;
using test::ParsePdf;
using test::SaveToText;

template <class Exception, class Action>
void ExpectFailure(Action action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), message);
    }
}

Bitmap BlueThenRed() {
    Bitmap bitmap(2, 1);
    bitmap.set_pixel(0, 0, Rgb{0, 0, 255});
    bitmap.set_pixel(1, 0, Rgb{255, 0, 0});
    return bitmap;
}

TEST(PdfDocumentTest, OnePageWithoutDrawing) {
    TPdfDocument document(0, kCreated);
    document.AddPage();
    const std::string file = SaveToText(document);
    ASSERT_EQ(file.substr(0, 17), "%PDF-1.3\n1 0 obj\n");

    const auto parsed = ParsePdf(file);
    EXPECT_EQ(parsed.size, 6);
    ASSERT_EQ(parsed.objects.size(), 5u);
    EXPECT_EQ(parsed.objects.at(1),
              "<<\n/Type /Catalog\n/PageLayout /SinglePage\n/Pages 3 0 R\n>>");
    EXPECT_EQ(parsed.objects.at(2),
              "<<\n/Producer (Varnel PDF engine)\n/CreationDate (D:20240307142509)\n"
              "/ModDate (D:20240308090000)\n>>");
    EXPECT_EQ(parsed.objects.at(3), "<<\n/Type /Pages\n/Kids [4 0 R ]\n/Count 1\n>>");
    EXPECT_EQ(parsed.objects.at(4),
              "<<\n/MediaBox [0 0 595 842 ]\n/Type /Page\n/Parent 3 0 R\n"
              "/Resources <<\n/Font <<\n>>\n/XObject <<\n>>\n/ProcSet [/PDF /Text /ImageC ]\n>>\n"
              "/Contents 5 0 R\n>>");
    EXPECT_EQ(parsed.objects.at(5), "<<\n/Length 0\n>>\nstream\n\nendstream");
    const std::size_t xref = file.rfind("xref\n0 6\n");
    EXPECT_EQ(parsed.trailer, "trailer\n<<\n/Size 6\n/Root 1 0 R\n/Info 2 0 R\n>>\nstartxref\n" +
                                  std::to_string(xref) + "\n%%EOF\n");
}

TEST(PdfDocumentTest, DatesAreSixteenCharacters) {
    EXPECT_EQ((PdfDate{2024, 3, 7, 14, 25, 9}.ToPdfText()), "D:20240307142509");
    EXPECT_EQ((PdfDate{987, 12, 31, 0, 0, 0}.ToPdfText()), "D:09871231000000");
    EXPECT_EQ(PdfDate::Now().ToPdfText().size(), 16u);
}

TEST(PdfDocumentTest, PageSizeAppliesToLaterPages) {
    TPdfDocument document(0, kCreated);
    EXPECT_EQ(document.DefaultPaperSize(), TPdfPaperSize::psA4);
    TPdfPage& a4 = document.AddPage();
    document.SetPageWidth(842);
    document.SetPageHeight(596);
    EXPECT_EQ(document.DefaultPaperSize(), TPdfPaperSize::psUserDefined);
    TPdfPage& landscape = document.AddPage();

    const auto parsed = ParsePdf(SaveToText(document));
    EXPECT_EQ(parsed.objects.at(3), "<<\n/Type /Pages\n/Kids [4 0 R 6 0 R ]\n/Count 2\n>>");
    EXPECT_EQ(parsed.objects.at(4).substr(0, 28), "<<\n/MediaBox [0 0 595 842 ]\n");
    EXPECT_EQ(parsed.objects.at(6).substr(0, 28), "<<\n/MediaBox [0 0 842 596 ]\n");
    EXPECT_EQ(a4.PageHeight(), 842);
    EXPECT_EQ(landscape.PageWidth(), 842);
    EXPECT_EQ(document.Canvas().PageHeight(), 596);  // the canvas follows the newest page
}

TEST(PdfDocumentTest, TrueColourImageObject) {
    TPdfDocument document(0, kCreated);
    document.AddPage();
    auto& image =
        document.AddXObject("img0_0", std::make_unique<TPdfImage>(document, BlueThenRed()));
    EXPECT_EQ(image.ObjectNumber(), 6);
    EXPECT_EQ(document.GetXObject("img0_0"), &image);
    EXPECT_EQ(document.GetXObject("img0_1"), nullptr);

    const auto parsed = ParsePdf(SaveToText(document));
    EXPECT_EQ(parsed.objects.at(6),
              "<<\n/Length 6\n/Type /XObject\n/Subtype /Image\n/ColorSpace /DeviceRGB\n"
              "/Width 2\n/Height 1\n/BitsPerComponent 8\n/Name /img0_0\n>>\nstream\n" +
                  std::string("\x00\x00\xFF\xFF\x00\x00", 6) + "\nendstream");
}

TEST(PdfDocumentTest, PaletteImageObject) {
    TPdfDocument document(0, kCreated);
    Bitmap bitmap(3, 2, Bitmap::Format::Palette8);
    bitmap.palette()[1] = Rgb{0x12, 0xAB, 0xFF};
    bitmap.palette()[255] = Rgb{1, 2, 3};
    bitmap.row(0)[1] = 1;
    bitmap.row(1)[2] = 255;
    TPdfImage image(document, bitmap);

    auto& colour_space = *image.Attributes().ValueAs<TPdfArray>("ColorSpace");
    ASSERT_EQ(colour_space.ItemCount(), 4u);
    const std::string palette = dynamic_cast<TPdfRawText&>(colour_space.Item(3)).Value();
    ASSERT_EQ(palette.size(), 1794u);
    EXPECT_EQ(palette.substr(0, 15), "<000000 12ABFF ");
    EXPECT_EQ(palette.substr(1786), "010203 >");
    PdfMemoryStream stream;
    TPdfWrite out(stream);
    colour_space.WriteTo(out);
    EXPECT_EQ(out.ToText(), "[/Indexed /DeviceRGB 255 " + palette + " ]");
    EXPECT_EQ(image.Data(), std::string("\x00\x01\x00\x00\x00\xFF", 6));

    Bitmap short_palette(1, 1, Bitmap::Format::Palette8);
    short_palette.palette().resize(2);
    const std::string completed = dynamic_cast<TPdfRawText&>(TPdfImage(document, short_palette)
                                                                 .Attributes()
                                                                 .ValueAs<TPdfArray>("ColorSpace")
                                                                 ->Item(3))
                                      .Value();
    EXPECT_EQ(completed.size(), 1794u);
}

TEST(PdfDocumentTest, UnusableBitmapsAreRefused) {
    TPdfDocument document(0, kCreated);
    Bitmap no_palette(2, 2, Bitmap::Format::Palette8);
    no_palette.palette().clear();
    Bitmap big_palette(2, 2, Bitmap::Format::Palette8);
    big_palette.palette().resize(257);
    Bitmap empty;
    for (const Bitmap* bitmap : {&no_palette, &big_palette, &empty}) {
        ExpectFailure<EPdfInvalidValue>([&] { TPdfImage image(document, *bitmap); }, "TPdfImage");
    }
}

TEST(PdfDocumentTest, FilingFailures) {
    TPdfDocument document(0, kCreated);
    document.AddPage();
    auto& image =
        document.AddXObject("img0_0", std::make_unique<TPdfImage>(document, BlueThenRed()));

    ExpectFailure<EPdfInvalidValue>(
        [&] {
            document.AddXObject("img0_0", std::make_unique<TPdfImage>(document, BlueThenRed()));
        },
        "AddXObject: dup name img0_0");
    ExpectFailure<EPdfInvalidValue>([&] { document.AddXObject("x", nullptr); },
                                    "AddXObject: invalid TPdfImage x");
    auto no_subtype = std::make_unique<TPdfXObject>(true);
    no_subtype->Attributes().AddItem("Type", std::make_unique<TPdfName>("XObject"));
    ExpectFailure<EPdfInvalidValue>([&] { document.AddXObject("y", std::move(no_subtype)); },
                                    "AddXObject: invalid TPdfImage y");

    ExpectFailure<EPdfInvalidValue>([&] { document.RegisterXObject(nullptr, "z"); },
                                    "RegisterXObject: no AObject");
    ExpectFailure<EPdfInvalidValue>([&] { document.RegisterXObject(document.PageRoot(), "z"); },
                                    "RegisterXObject: no XObject");
    auto unfiled = std::make_unique<TPdfXObject>(true);
    unfiled->Attributes().AddItem("Type", std::make_unique<TPdfName>("XObject"));
    auto& registered = document.Xref().Register(std::move(unfiled));
    ExpectFailure<EPdfInvalidValue>([&] { document.RegisterXObject(&registered, "img0_0"); },
                                    "RegisterXObject: dup name img0_0");

    // An image that is filed already stays under its first name.
    document.RegisterXObject(&image, "other");
    EXPECT_EQ(document.GetXObject("other"), nullptr);
    document.RegisterXObject(&registered, "other");
    EXPECT_EQ(document.GetXObject("other"), &registered);
}

TEST(PdfDocumentTest, SavingWithoutPagesFails) {
    TPdfDocument document(0, kCreated);
    PdfMemoryStream stream;
    ExpectFailure<EPdfInvalidOperation>([&] { document.SaveToStream(stream); }, "GetPage");
}

// A font that records its completion; completing registers one more object, as a real font's
// descendant font does.
class RecordingFont : public TPdfFont {
public:
    explicit RecordingFont(TPdfDocument& document)
        : TPdfFont(&document.Xref().Register(std::make_unique<TPdfDictionary>())),
          document_(document) {
        Data().AddItem("Type", std::make_unique<TPdfName>("Font"));
    }
    void Complete() override {
        ++completions;
        Data().AddItem("Extra", document_.Xref().Register(std::make_unique<TPdfNumber>(7)));
    }
    int completions = 0;

private:
    TPdfDocument& document_;
};

TEST(PdfDocumentTest, FontsAreNamedInOrderAndCompletedBeforeWriting) {
    TPdfDocument document(0, kCreated);
    document.AddPage();
    auto& f0 =
        dynamic_cast<RecordingFont&>(document.AddFont(std::make_unique<RecordingFont>(document)));
    auto& f1 =
        dynamic_cast<RecordingFont&>(document.AddFont(std::make_unique<RecordingFont>(document)));
    EXPECT_EQ(f0.ShortName(), "F0");
    EXPECT_EQ(f1.ShortName(), "F1");

    const auto parsed = ParsePdf(SaveToText(document));
    EXPECT_EQ(f0.completions, 1);
    EXPECT_EQ(f1.completions, 1);
    EXPECT_EQ(parsed.size, 10);  // 5 + two fonts + the two objects made while completing
    EXPECT_EQ(parsed.objects.at(6), "<<\n/Type /Font\n/Name /F0\n/Extra 8 0 R\n>>");
    EXPECT_EQ(parsed.objects.at(9), "7");
}

// An object whose writing fails, as a full disk would.
class FailingObject : public TPdfObject {
protected:
    void WriteBody(TPdfWrite&) override { throw std::runtime_error("no space left on device"); }
};

TEST(PdfDocumentTest, WriteToFileReplacesTheTargetOnlyWhenComplete) {
    loxera::test::TempDir folder;
    const auto target = folder / "vysledne_pdf.pdf";
    loxera::test::write_file(target, "previous");

    // Fails before writing: no pages.
    TPdfDocument empty(0, kCreated);
    EXPECT_THROW(empty.WriteToFile(target, test::kModified), EPdfInvalidOperation);
    EXPECT_EQ(loxera::test::read_file(target), "previous");
    // Fails in the middle of the file.
    TPdfDocument broken(0, kCreated);
    broken.AddPage();
    broken.Xref().Register(std::make_unique<FailingObject>());
    broken.AddPage();
    EXPECT_THROW(
        {
            try {
                broken.WriteToFile(target, test::kModified);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "no space left on device");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(loxera::test::read_file(target), "previous");

    TPdfDocument document(0, kCreated);
    document.AddPage();
    try {
        document.WriteToFile(folder / "missing" / "out.pdf", test::kModified);
        ADD_FAILURE() << "a file in a missing folder was reported as written";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.file(), folder / "missing" / "out.pdf");
        EXPECT_EQ(error.reason(), std::strerror(ENOENT));
    }
    document.WriteToFile(target, test::kModified);
    EXPECT_EQ(loxera::test::read_file(target), SaveToText(document));
    // Nothing but the target is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A document of several pages whose images are large and small (a 2 x 1 image stays below the
// 100 bytes from which streams are compressed), saved to text.
std::string ImageDocumentText(const std::filesystem::path* spool_folder, int threads) {
    TPdfDocument document(0, kCreated);
    if (spool_folder != nullptr) {
        document.SpoolImages(*spool_folder, threads);
    }
    std::uint32_t noise = 7;
    for (int page = 0; page < 6; ++page) {
        document.AddPage();
        Bitmap bitmap = page == 2 ? BlueThenRed() : Bitmap(300 + 10 * page, 200);
        for (int y = 0; page != 2 && y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                noise = noise * 1103515245 + 12345;
                const auto n = static_cast<std::uint8_t>(noise >> 24);
                bitmap.set_pixel(x, y, x < 100 ? Rgb{200, 10, 10} : Rgb{n, n, 3});
            }
        }
        const std::string name = "img" + std::to_string(page);
        document.AddXObject(name, std::make_unique<TPdfImage>(document, bitmap));
        document.Canvas().DrawXObject(0, 0, 100, 100, name);
    }
    return SaveToText(document);
}

TEST(PdfDocumentTest, SpooledImagesGiveTheSameBytesForAnyNumberOfThreads) {
    loxera::test::TempDir folder;
    const std::string in_memory = ImageDocumentText(nullptr, 0);
    EXPECT_NE(in_memory.find("/Filter [/FlateDecode ]"), std::string::npos);
    for (int threads : {1, 2, 3}) {
        EXPECT_EQ(ImageDocumentText(&folder.path(), threads), in_memory) << threads << " threads";
    }
    // The spool file is gone with its document.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              0);
    TPdfDocument document(0, kCreated);
    EXPECT_THROW(document.SpoolImages(folder / "missing", 2), std::runtime_error);
}

}  // namespace
}  // namespace loxera::pdf
