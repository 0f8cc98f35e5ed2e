#include "word/docx_automation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <zip.h>

#include "base/message_ids.h"
#include "base/rounding.h"
#include "base/safe_file.h"
#include "base/scratch.h"
#include "base/user_error.h"
#include "image/png.h"
#include "support/file_lock.h"
#include "support/map_pattern.h"
#include "support/recording_ui.h"
#include "support/run_command.h"
#include "support/small_file_system.h"
#include "support/system_errors.h"
#include "support/temp_dir.h"
#include "word/docx_document.h"
#include "word/word_export.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using word::DocxAutomation;

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// One picture as pdfimages lists it: its page and its size on the page in centimetres.
struct ShownImage {
    int page;
    double width_cm;
    double height_cm;
};

std::vector<ShownImage> shown_images(const fs::path& pdf) {
    const test::CommandResult listed = test::run_command("pdfimages -list " + quoted(pdf));
    EXPECT_EQ(listed.status, 0) << listed.output;
    std::vector<ShownImage> images;
    std::istringstream lines(listed.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int page = 0, number = 0, width = 0, height = 0, bpc = 0;
        std::string type, colour, comp, interp;
        int components = 0;
        double x_ppi = 0, y_ppi = 0;
        std::string object, id;
        if (fields >> page >> number >> type >> width >> height >> colour >> components >> bpc >>
                comp >> interp >> object >> id >> x_ppi >> y_ppi &&
            type == "image") {
            images.push_back({page, width / x_ppi * 2.54, height / y_ppi * 2.54});
        }
    }
    return images;
}

std::string page_text(const fs::path& pdf, int page) {
    const std::string n = std::to_string(page);
    return test::run_command("pdftotext -f " + n + " -l " + n + " " + quoted(pdf) + " -").output;
}

// Every part of a .docx by name.
std::map<std::string, std::string> docx_parts(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.string().c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        ADD_FAILURE() << "cannot open " << file;
        return {};
    }
    std::map<std::string, std::string> parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(zip_fread(entry, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
        zip_fclose(entry);
        parts[stat.name] = std::move(bytes);
    }
    zip_discard(archive);
    return parts;
}

// The 3 x 2 atlas with the blank first page and the scale bar, made by the export through the
// DOCX back end and shown by LibreOffice: one document for all the checks. LibreOffice is slow to
// start, so it converts a document only for the checks that read the conversion, and once for all
// the test processes that make the same document: the PDF is kept beside the test executable
// under the document's content (the parts, not the archive, whose entries carry the time).
class DocxAtlas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Rounding rounding(RoundingRule::Upward);
        dir = new TempDir();
        fs::create_directories(dir->path() / "out");
        fs::create_directories(dir->path() / "data");
        // 2951 x 2000 pixels: three full-width columns, a full-height row and a short one.
        write_png(dir->path() / "map.png", Bitmap(2951, 2000));
        WordExportRequest request;
        request.map_path = (dir->path() / "map.png").string();
        request.data_folder = (dir->path() / "data").string() + "/";
        request.output_folder = (dir->path() / "out").string() + "/";
        request.scale_bar = {true, 185, 30.0, "km"};
        test::RecordingUi ui(true);
        DocxAutomation automation({dir->path() / "out", dir->path(),
                                   [&](const std::string& path) { ui.opened.push_back(path); }});
        const MessageCatalogue catalogue(dir->path() / "none.ini", [] { return "EN"; });
        outcome = export_word_atlas(request, rounding, ui, catalogue, automation);
        saved = automation.saved();
        opened = ui.opened;
        informed = ui.informed;
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
        conversion.reset();
    }

    // LibreOffice's PDF of the saved document, made on the first call.
    static const test::CommandResult& converted() {
        if (!conversion) {
            conversion = saved.size() == 1 ? convert_once()
                                           : test::CommandResult{-1, "no document was saved"};
        }
        return *conversion;
    }
    static fs::path pdf() { return kept_conversions() / (content_key() + ".pdf"); }

    static inline TempDir* dir = nullptr;
    static inline WordExportOutcome outcome;
    static inline std::vector<std::string> saved, opened, informed;

private:
    static fs::path kept_conversions() {
        return fs::read_symlink("/proc/self/exe").parent_path() / "docx-atlas-pdf";
    }
    static std::string content_key() {
        std::string content;
        for (const auto& [name, bytes] : docx_parts(saved[0])) {
            content += name + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
        }
        return std::to_string(std::hash<std::string>{}(content));
    }

    // Under a lock, so that of the test processes started together one converts and the others
    // take its PDF; a conversion kept from another document goes.
    static test::CommandResult convert_once() {
        fs::create_directories(kept_conversions());
        const test::FileLock lock(kept_conversions() / "lock");
        if (fs::exists(pdf())) {
            return {0, "converted by an earlier test process"};
        }
        for (const auto& entry : fs::directory_iterator(kept_conversions())) {
            if (entry.path().extension() == ".pdf") {
                fs::remove(entry.path());
            }
        }
        const fs::path profile = dir->path() / "lo-profile";
        const fs::path out = kept_conversions() / "converting";
        fs::remove_all(out);
        const std::string convert = "cd " + quoted(dir->path()) +
                                    " && soffice -env:UserInstallation=file://" + profile.string() +
                                    " --headless --convert-to pdf --outdir " + quoted(out) + " " +
                                    quoted(fs::path(saved[0])) + " 2>&1";
        const fs::path made = out / "vysledne_word.pdf";
        test::CommandResult result = test::run_command(convert);
        // LibreOffice sometimes dies while it sets up a new profile beside another instance
        // ("Unspecified Application Error"), before it reads the document: once more then.
        if (result.status != 0 && !fs::exists(made)) {
            std::cerr << "soffice failed, trying once more: " << result.output << '\n';
            result = test::run_command(convert);
        }
        if (result.status == 0) {
            fs::rename(made, pdf());
        }
        fs::remove_all(out);
        return result;
    }

    static inline std::optional<test::CommandResult> conversion;
};

TEST_F(DocxAtlas, SavedOnceUnderItsNameAndOpened) {
    EXPECT_EQ(outcome.result, WordExportResult::Made);
    EXPECT_EQ(outcome.map_pages, 6);
    ASSERT_EQ(saved,
              (std::vector<std::string>{(dir->path() / "out" / "vysledne_word.docx").string()}));
    EXPECT_EQ(opened, saved);
    EXPECT_TRUE(informed.empty());
    for (const auto& entry : fs::directory_iterator(dir->path() / "out")) {
        EXPECT_EQ(entry.path().filename(), "vysledne_word.docx");  // no part file left
    }
    EXPECT_TRUE(fs::is_empty(dir->path() / "data"));  // page image files gone
}

TEST_F(DocxAtlas, LibreOfficeShowsSevenPages) {
    ASSERT_EQ(converted().status, 0) << converted().output;
    const test::CommandResult info = test::run_command("pdfinfo " + quoted(pdf()));
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages:\\s+7\\n"))) << info.output;
    // A4 portrait
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Page size:\\s+595\\.\\d+ x 841\\.")))
        << info.output;
}

TEST_F(DocxAtlas, EveryMapPageShowsItsNumberAndItsNeighbours) {
    ASSERT_EQ(converted().status, 0) << converted().output;
    EXPECT_EQ(page_text(pdf(), 1).find_first_of("0123456789"), std::string::npos);
    struct Expected {
        int map_page;
        std::vector<std::string> labels;
    };
    const std::vector<Expected> table = {
        {1, {"2↑", "4↓"}}, {2, {"1↑", "3↑", "5↓"}}, {3, {"2↑", "6↓"}},
        {4, {"5↑", "1↑"}}, {5, {"4↑", "6↑", "2↑"}}, {6, {"5↑", "3↑"}},
    };
    for (const Expected& e : table) {
        const std::string text = page_text(pdf(), e.map_page + 1);
        EXPECT_TRUE(
            std::regex_search(text, std::regex("(^|\\s)" + std::to_string(e.map_page) + "(\\s|$)")))
            << e.map_page << ":\n"
            << text;
        for (const std::string& label : e.labels) {
            EXPECT_NE(text.find(label), std::string::npos) << e.map_page << " " << label << ":\n"
                                                           << text;
        }
    }
    EXPECT_EQ(page_text(pdf(), 6).find("↓"), std::string::npos);  // no lower label in row 2
}

TEST_F(DocxAtlas, EachMapPageHasOnePictureFillingThePrintableArea) {
    ASSERT_EQ(converted().status, 0) << converted().output;
    const std::vector<ShownImage> images = shown_images(pdf());
    ASSERT_EQ(images.size(), 6u);
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i].page, static_cast<int>(i) + 2);
        EXPECT_NEAR(images[i].width_cm, 18.0, 0.05);
        if (i < 3) {
            EXPECT_NEAR(images[i].height_cm, 26.7, 0.05);
        } else {
            EXPECT_NEAR(images[i].height_cm, 543 / 56.7, 0.05);  // the short last row
        }
    }
}

TEST_F(DocxAtlas, PackageOpensWithPythonDocxAndItsPartsAreWellFormed) {
    ASSERT_EQ(saved.size(), 1u);
    const fs::path unpacked = dir->path() / "unpacked";
    ASSERT_EQ(test::run_command("/usr/bin/python3 -c 'import zipfile,sys; "
                                "zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' " +
                                quoted(fs::path(saved[0])) + " " + quoted(unpacked))
                  .status,
              0);
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                             "word/_rels/document.xml.rels", "word/styles.xml"}) {
        const test::CommandResult checked =
            test::run_command("xmllint --noout " + quoted(unpacked / part) + " 2>&1");
        EXPECT_EQ(checked.status, 0) << part << ": " << checked.output;
    }
    // Pictures are PNG with their resolution, 144 dots per inch = 5670 pixels per metre.
    const std::string png = test::read_file(unpacked / "word" / "media" / "image1.png");
    ASSERT_GT(png.size(), 40u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const std::size_t phys = png.find("pHYs");
    ASSERT_NE(phys, std::string::npos);
    EXPECT_EQ(png.substr(phys + 4, 9), std::string("\0\0\x16\x26\0\0\x16\x26\x01", 9));
    const test::CommandResult opened_by_python = test::run_command(
        "/usr/bin/python3 -c 'import docx,sys; d=docx.Document(sys.argv[1]); s=d.sections[0]; "
        "print(len(d.inline_shapes), round(s.page_width.cm,2), round(s.page_height.cm,2), "
        "round(s.left_margin.cm,2), round(s.top_margin.cm,2))' " +
        quoted(fs::path(saved[0])) + " 2>&1");
    EXPECT_EQ(opened_by_python.status, 0) << opened_by_python.output;
    EXPECT_EQ(opened_by_python.output, "6 21.0 29.7 1.5 1.5\n");
}

// ---- the back end's own behaviour, without LibreOffice ----

class DocxBackEnd : public ::testing::Test {
protected:
    DocxAutomation automation_in(const fs::path& out) {
        return DocxAutomation({out, dir.path(), {}});
    }
    TempDir dir;
};

TEST_F(DocxBackEnd, FreeNamesAndNothingOverwritten) {
    test::write_file(dir / "vysledne_word.docx", "keep me");
    test::write_file(dir / "vysledne_word0.docx", "keep me too");
    DocxAutomation automation = automation_in(dir.path());
    auto word = automation.create("Word.Application");
    word->invoke(word::member_path("Documents.Add"));
    word->put(word::member_path("Visible"), true);
    word->put(word::member_path("Visible"), true);  // nothing changed: not saved again
    word->invoke(word::member_path("Selection.TypeText"), {{"Text", std::string("x")}});
    word->put(word::member_path("Visible"), true);
    EXPECT_EQ(automation.saved(),
              (std::vector<std::string>{(dir / "vysledne_word1.docx").string(),
                                        (dir / "vysledne_word2.docx").string()}));
    EXPECT_EQ(test::read_file(dir / "vysledne_word.docx"), "keep me");
    EXPECT_EQ(test::read_file(dir / "vysledne_word0.docx"), "keep me too");
}

// Without a place for its work folder the application does not start, and the message says
// where the folder was to be made and why it could not, not that Word is missing.
TEST_F(DocxBackEnd, CannotStartWithoutAWritableWorkPlace) {
    DocxAutomation automation({dir.path(), dir / "missing" / "deeper", {}});
    try {
        automation.create("Word.Application");
        ADD_FAILURE() << "started without a work folder";
    } catch (const UserError& error) {
        EXPECT_EQ(error.id(), msg::kWorkFolderFailed);
        EXPECT_EQ(error.values().at(0), (dir / "missing" / "deeper").string());
        EXPECT_EQ(error.system_error(), ENOENT);
    }
    DocxAutomation other = automation_in(dir.path());
    EXPECT_THROW(other.create("Excel.Application"), word::AutomationError);
}

// The document of a failed run is not published when the application is shown.
TEST_F(DocxBackEnd, AFailedRunPublishesNothing) {
    fs::create_directories(dir / "out");
    DocxAutomation automation = automation_in(dir / "out");
    auto word = automation.create("Word.Application");
    word->invoke(word::member_path("Documents.Add"));
    word->invoke(word::member_path("Selection.TypeText"), {{"Text", std::string("x")}});
    word->run_failed();
    word->put(word::member_path("Visible"), true);
    EXPECT_TRUE(automation.saved().empty());
    EXPECT_TRUE(test::names_in(dir / "out").empty());
}

// Pictures are stored on worker threads: the one that cannot be stored is named by its own page,
// whichever later call finds out, and the document that would refer to it is never published.
TEST_F(DocxBackEnd, APictureThatCannotBeStoredIsToldForItsOwnPage) {
    fs::create_directories(dir / "work");
    fs::create_directories(dir / "out");
    write_png(dir / "page.png", Bitmap(40, 30));
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        DocxAutomation automation({dir / "out", dir / "work", {}, threads});
        auto word = automation.create("Word.Application");
        // The second picture's file name is taken by a folder.
        const std::vector<std::string> work = test::names_in(dir / "work");
        ASSERT_EQ(work.size(), 1u);
        fs::create_directory(dir / "work" / work[0] / "image2.png");
        std::string told;
        try {
            word->invoke(word::member_path("Documents.Add"));
            for (int page = 1; page <= 8; ++page) {
                word->invoke(word::member_path("Selection.InlineShapes.AddPicture"),
                             {{"FileName", (dir / "page.png").string()}});
                word->invoke(word::member_path("Selection.InsertBreak"));
            }
            word->put(word::member_path("Visible"), true);
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), msg::kPictureNotStored);
            told = error.values().at(0);
            EXPECT_EQ(error.values().at(1), (dir / "work").string());
            EXPECT_EQ(error.system_error(), test::kFolderInTheWay);
        }
        EXPECT_EQ(told, "2");
        word->run_failed();
        word->put(word::member_path("Visible"), true);
        EXPECT_TRUE(automation.saved().empty());
        EXPECT_TRUE(test::names_in(dir / "out").empty());
    }
}

// A document that cannot be saved is a write error naming it and the system's reason, and the
// output folder keeps only what it had: a missing folder, and a full file system.
TEST_F(DocxBackEnd, UnsavableDocumentIsAWriteErrorAndLeavesNoFile) {
    const auto save_fails = [&](const fs::path& folder, int reason) {
        DocxAutomation automation = automation_in(folder);
        auto word = automation.create("Word.Application");
        word->invoke(word::member_path("Documents.Add"));
        try {
            word->put(word::member_path("Visible"), true);
            ADD_FAILURE() << "saved into " << folder;
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.file(), folder / "vysledne_word.docx");
            EXPECT_EQ(error.reason(), std::strerror(reason));
        }
        EXPECT_TRUE(automation.saved().empty());
    };
    save_fails(dir / "no-such-folder", ENOENT);

    test::SmallFileSystem output(64 * 1024);
    if (!output.available()) {
        GTEST_SKIP() << output.reason();
    }
    test::write_file(output / "vysledne_word.docx", "keep me");
    output.fill();
    const auto before = test::names_in(output.path());
    save_fails(output.path(), ENOSPC);
    EXPECT_EQ(test::names_in(output.path()), before);
    EXPECT_EQ(test::read_file(output / "vysledne_word.docx"), "keep me");
}

// The DOCX back end, taking page images in memory or, as a back end that cannot, reading every
// picture from the file named to AddPicture; counts the pictures whose file was on the disk.
class DocxWatchingPictures : public word::Automation {
public:
    DocxWatchingPictures(DocxAutomation::Options options, bool in_memory)
        : docx_(std::move(options)), in_memory_(in_memory) {}

    std::unique_ptr<word::AutomationObject> create(const std::string& class_name) override {
        return std::make_unique<Watching>(docx_.create(class_name), picture_files_);
    }
    word::PageImageHandOff* page_image_hand_off() override {
        return in_memory_ ? docx_.page_image_hand_off() : nullptr;
    }
    const std::vector<std::string>& saved() const { return docx_.saved(); }
    int picture_files() const { return picture_files_; }

private:
    class Watching : public word::AutomationObject {
    public:
        Watching(std::unique_ptr<word::AutomationObject> inner, int& picture_files)
            : inner_(std::move(inner)), picture_files_(picture_files) {}
        void put(const word::MemberPath& path, const word::AutomationValue& value) override {
            inner_->put(path, value);
        }
        word::ObjectId invoke(const word::MemberPath& path,
                              const std::vector<word::AutomationArgument>& arguments) override {
            if (!path.members.empty() && path.members.back() == "AddPicture") {
                const auto& file = std::get<std::string>(arguments.at(0).value);
                picture_files_ += fs::exists(file) ? 1 : 0;
            }
            return inner_->invoke(path, arguments);
        }

    private:
        std::unique_ptr<word::AutomationObject> inner_;
        int& picture_files_;
    };

    DocxAutomation docx_;
    bool in_memory_;
    int picture_files_ = 0;
};

TEST_F(DocxBackEnd, PagesHandedInMemoryMakeTheDocumentThatPageFilesMake) {
    write_png(dir / "map.png", test::map_pattern(1500, 1100));
    const auto export_atlas = [&](word::Automation& automation, const fs::path& data) {
        fs::create_directories(data);
        WordExportRequest request;
        request.map_path = (dir / "map.png").string();
        request.data_folder = data.string() + "/";
        request.output_folder = (dir / "out").string() + "/";
        request.scale_bar = {true, 185, 30.0, "km"};
        test::RecordingUi ui(true);
        Rounding rounding;
        const MessageCatalogue catalogue(dir / "none.ini", [] { return "EN"; });
        const WordExportOutcome outcome =
            export_word_atlas(request, rounding, ui, catalogue, automation);
        EXPECT_EQ(outcome.result, WordExportResult::Made);
        EXPECT_TRUE(fs::is_empty(data));
        return outcome.map_pages;
    };
    fs::create_directories(dir / "out");
    DocxWatchingPictures in_memory({dir / "out", dir.path(), {}}, true);
    const int pages = export_atlas(in_memory, dir / "data-memory");
    DocxWatchingPictures from_files({dir / "out", dir.path(), {}}, false);
    ASSERT_EQ(export_atlas(from_files, dir / "data-files"), pages);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(in_memory.picture_files(), 0);       // no page written to the disk
    EXPECT_EQ(from_files.picture_files(), pages);  // a file for every page

    ASSERT_EQ(in_memory.saved().size(), 1u);
    ASSERT_EQ(from_files.saved().size(), 1u);
    const auto handed = docx_parts(in_memory.saved()[0]);
    EXPECT_EQ(handed.count("word/media/image" + std::to_string(pages) + ".png"), 1u);
    EXPECT_TRUE(handed == docx_parts(from_files.saved()[0])) << "the documents differ";
}

TEST_F(DocxBackEnd, CallsItCannotCarryOutFailWithADescription) {
    DocxAutomation automation = automation_in(dir.path());
    auto word = automation.create("Word.Application");
    const auto fails = [&](auto&& call) {
        try {
            call();
        } catch (const word::AutomationError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_NE(
        fails([&] {
            word->invoke(word::member_path("Selection.TypeText"), {{"Text", std::string("x")}});
        }),
        "");  // no document yet
    word->invoke(word::member_path("Documents.Add"));
    EXPECT_NE(fails([&] {
                  word->invoke(word::member_path("Selection.Frobnicate"));
              }).find("Unknown name"),
              std::string::npos);
    EXPECT_NE(fails([&] {
                  word->put(word::member_path("ActiveDocument.PageSetup.LeftMargin"),
                            std::string("wide"));
              }),
              "");
    EXPECT_NE(
        fails([&] { word->put(word::member_path("Selection.Orientation"), std::int32_t{2}); }),
        "");  // no text box selected
    EXPECT_NE(fails([&] {
                  word->invoke(word::member_path("Selection.InlineShapes.AddPicture"),
                               {{"FileName", (dir / "none.jpg").string()}});
              }),
              "");
}

TEST(DocxLayout, PagesFollowBreaksAndFullPictures) {
    word::DocxDocument d;
    d.margins = {1.5, 1.5, 1.5, 1.5};
    const std::int64_t full = d.printable_height();
    using Kind = word::BodyItem::Kind;
    const auto picture = [](std::int64_t height) {
        return word::BodyItem{Kind::Picture, {{}, 1, height}, {}};
    };
    d.body = {{Kind::PageBreak, {}, {}}, picture(full),    picture(full), picture(full / 3),
              {Kind::PageBreak, {}, {}}, picture(full / 3)};
    EXPECT_EQ(d.page_starts(), (std::vector<std::size_t>{0, 1, 2, 3, 5}));
    EXPECT_EQ(d.page_of(0), 1);
    EXPECT_EQ(d.page_of(2), 3);
    EXPECT_EQ(d.page_of(4), 4);
    EXPECT_EQ(d.page_of(6), 5);
    d.body.push_back({Kind::PageBreak, {}, {}});
    EXPECT_EQ(d.page_of(d.body.size()), 6);  // the empty page after a final break
}

TEST(MarginText, CentimetresWithEitherSeparator) {
    EXPECT_EQ(word::margin_cm_from_text("1,5"), 1.5);
    EXPECT_EQ(word::margin_cm_from_text("1.5"), 1.5);
    EXPECT_EQ(word::margin_cm_from_text("2cm"), 2.0);
    EXPECT_FALSE(word::margin_cm_from_text("wide"));
}

}  // namespace
}  // namespace loxera
