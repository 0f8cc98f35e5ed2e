#include "layout/pdf_export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "base/message_ids.h"
#include "base/rounding.h"
#include "base/safe_file.h"
#include "image/bmp.h"
#include "image/image_file.h"
#include "image/png.h"
#include "layout/page_settings.h"
#include "layout/scale_bar.h"
#include "support/error_text.h"
#include "support/map_pattern.h"
#include "support/recording_ui.h"
#include "support/run_command.h"
#include "support/system_errors.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;
using test::error_text;
using test::TempDir;
using test::write_file;

// A distance field as the window reads it.
FieldValue<double> typed_distance(const char* typed) {
    return typed_real(typed, kDistanceField);
}

class RecordingPreview : public GridPreview {
public:
    void show_grid(const PreviewPicture& picture, const PageGrid& grid) override {
        shown_size = {picture.map_width, picture.map_height};
        shown_pages = grid.page_count();
        visible = true;
    }
    void hide_preview() override { visible = false; }
    std::pair<int, int> shown_size{-1, -1};
    int shown_pages = -1;
    bool visible = false;
};

using Command = test::CommandResult;

Command run(const std::string& command) {
    return test::run_command(command);
}

// A word of a page as pdftotext places it, in points from the top-left page corner.
struct Word {
    std::string text;
    double x, y;
};

std::vector<Word> words_of_page(const fs::path& pdf, int page) {
    const Command c = run("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                          std::to_string(page) + " '" + pdf.string() + "' -");
    std::vector<Word> words;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(c.output.begin(), c.output.end(), word);
         it != std::sregex_iterator(); ++it) {
        words.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    }
    return words;
}

const Word* find_word(const std::vector<Word>& words, const std::string& text) {
    for (const Word& w : words) {
        if (w.text == text) {
            return &w;
        }
    }
    return nullptr;
}

int page_count(const fs::path& pdf) {
    const Command c = run("pdfinfo '" + pdf.string() + "'");
    std::smatch m;
    return std::regex_search(c.output, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

class PdfExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        IniFile settings(dir / "pdf.ini");
        write_reset_values(settings);
        settings.write_real("label", "width", 0.9);
        settings.write_real("label", "height", 0.6);
        write_file(dir / "jazyk.ini", "[19]\nEN=No map file.\n[20]\nEN=Make the PDF?\n");
        fs::create_directories(dir / "out");
        request.map_path = (dir / "map.png").string();
        request.pdf_ini = (dir / "pdf.ini").string();
        request.output_folder = (dir / "out").string() + "/";
        request.date = pdf::PdfDate{2024, 5, 6, 7, 8, 9};
        request.scale_bar.show = false;
    }
    void write_example_map() { write_png(dir / "map.png", test::map_pattern(3000, 2000)); }
    fs::path atlas() const { return dir / "out" / kAtlasFileName; }

    // Records into last_ui and preview afresh, also when the run throws.
    PdfExportOutcome export_with(bool answer) {
        last_ui = test::RecordingUi(answer);
        preview = RecordingPreview();
        return export_pdf_atlas(request, rounding, last_ui, catalogue, &preview);
    }

    TempDir dir;
    MessageCatalogue catalogue{dir / "jazyk.ini", [] { return std::string("EN"); }};
    PdfExportRequest request;
    Rounding rounding;  // the run's: no export has run yet
    RecordingPreview preview;
    test::RecordingUi last_ui{false};
};

TEST_F(PdfExportTest, ExampleMapWithBlankFirstPage) {
    write_example_map();
    const PdfExportOutcome outcome = export_with(true);
    ASSERT_EQ(outcome.result, PdfExportResult::Written);
    EXPECT_EQ(outcome.path, atlas().string());
    EXPECT_EQ(last_ui.informed, std::vector<std::string>{atlas().string()});
    EXPECT_EQ(last_ui.opened, std::vector<std::string>{atlas().string()});
    EXPECT_EQ(last_ui.asked, std::vector<std::string>{"Make the PDF?"});
    ASSERT_FALSE(last_ui.steps.empty());
    EXPECT_EQ(last_ui.steps.back(), "6/6");
    EXPECT_EQ(preview.shown_pages, 6);
    EXPECT_FALSE(preview.visible);

    const Command check = run("qpdf --check '" + atlas().string() + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    // Blank page, map pages 1 to 6, the trailing empty page.
    ASSERT_EQ(page_count(atlas()), 8);
    EXPECT_TRUE(words_of_page(atlas(), 1).empty());
    EXPECT_TRUE(words_of_page(atlas(), 8).empty());

    // Page number boxes: number_first_right (0.7 cm from the left) on even PDF pages,
    // number_first_left (19.4 cm) on odd ones; both 28 cm down.
    for (int map_page = 1; map_page <= 6; ++map_page) {
        SCOPED_TRACE(map_page);
        const auto words = words_of_page(atlas(), map_page + 1);
        const Word* number = nullptr;
        for (const Word& w : words) {
            if (w.text == std::to_string(map_page) && w.y > 28 * 28.35 - 10) {
                number = &w;
            }
        }
        ASSERT_NE(number, nullptr);
        const bool on_even_pdf_page = (map_page + 1) % 2 == 0;
        if (on_even_pdf_page) {
            EXPECT_LT(number->x, 40);  // number_first_right
        } else {
            EXPECT_GT(number->x, 540);  // number_first_left
        }
    }

    // Map page 5 (row 1, column 1): left 4, right 6, above 2, nothing below.
    const auto words = words_of_page(atlas(), 6);
    ASSERT_NE(find_word(words, "4"), nullptr);
    ASSERT_NE(find_word(words, "6"), nullptr);
    ASSERT_NE(find_word(words, "2"), nullptr);
    EXPECT_LT(find_word(words, "4")->x, 40);
    EXPECT_GT(find_word(words, "6")->x, 540);
    EXPECT_LT(find_word(words, "2")->y, 40);
    EXPECT_EQ(find_word(words, "8"), nullptr);
    EXPECT_EQ(words.size(), 4u);  // the three labels and the page number
}

// The page images are compressed on worker threads into a temporary file beside the atlas: the
// atlas is the same for one thread and for two, and nothing else is left in the folder.
TEST_F(PdfExportTest, OneAndTwoThreadsWriteTheSameFile) {
    write_example_map();
    std::vector<std::string> files;
    for (int threads : {1, 2}) {
        request.threads = threads;
        ASSERT_EQ(export_with(true).result, PdfExportResult::Written);
        files.push_back(test::read_file(atlas()));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_GT(files[0].size(), 100000u);
}

// pdf.ini is read once when the export starts: a layout saved while the pages are made (here
// after the first page) changes nothing in this atlas.
TEST_F(PdfExportTest, LayoutSavedDuringTheExportDoesNotChangeTheAtlas) {
    write_example_map();
    ASSERT_EQ(export_with(true).result, PdfExportResult::Written);
    const std::string untouched = test::read_file(atlas());

    test::RecordingUi saving(true);
    saving.on_progress = [&](long long done, long long) {
        if (done == 1) {
            IniFile moved(dir / "pdf.ini");
            moved.write_real("left", "top", 3.5);
            moved.write_real("number_first_right", "left", 2.5);
            moved.write_real("label", "width", 2);
        }
    };
    ASSERT_EQ(export_pdf_atlas(request, rounding, saving, catalogue, &preview).result,
              PdfExportResult::Written);
    EXPECT_TRUE(test::read_file(atlas()) == untouched);                     // byte for byte
    EXPECT_EQ(IniFile(dir / "pdf.ini").read_real("label", "width", 0), 2);  // it was saved
}

// The image names the pages draw, page by page, as qpdf lists them: every page object of its
// JSON starts with its "contents".
std::vector<std::string> image_names_by_page(const fs::path& pdf) {
    const Command c = run("qpdf --json --json-key=pages '" + pdf.string() + "'");
    std::vector<std::string> names;
    static const std::regex name(R"re("name":\s*"/([^"]*)")re");
    const std::string marker = "\"contents\":";
    for (auto at = c.output.find(marker); at != std::string::npos;) {
        const auto next = c.output.find(marker, at + 1);
        const std::string page = c.output.substr(at, next - at);
        std::string on_page;
        for (auto n = std::sregex_iterator(page.begin(), page.end(), name);
             n != std::sregex_iterator(); ++n) {
            on_page += (on_page.empty() ? "" : " ") + std::string((*n)[1]);
        }
        names.push_back(on_page);
        at = next;
    }
    return names;
}

TEST_F(PdfExportTest, EveryPageImageIsItsWindowOfTheMapOnWhite) {
    struct Window {
        int x, y, w, h;
        std::string name;
    };
    struct Case {
        int map_width, map_height;
        std::vector<Window> windows;  // row by row, as the pages follow each other
    };
    const std::vector<Case> cases = {
        {3000,
         2000,
         {{0, 0, 1078, 1572, "img0_0"},
          {1020, 0, 1078, 1572, "img1_0"},
          {2040, 0, 960, 1572, "img2_0"},
          {0, 1514, 1078, 486, "img0_1"},
          {1020, 1514, 1078, 486, "img1_1"},
          {2040, 1514, 960, 486, "img2_1"}}},
        // The whole map fits into one window, which reaches the overlap past the map: white.
        {400, 300, {{0, 0, 458, 358, "img0_0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map_width) + " x " + std::to_string(c.map_height));
        write_png(dir / "map.png", test::map_pattern(c.map_width, c.map_height));
        ASSERT_EQ(export_with(true).result, PdfExportResult::Written);
        const fs::path images = dir / "images";
        fs::remove_all(images);
        fs::create_directories(images);
        const Command extract =
            run("pdfimages -png '" + atlas().string() + "' '" + (images / "img").string() + "'");
        ASSERT_EQ(extract.status, 0) << extract.output;

        std::vector<std::string> expected_names = {""};  // the blank first page
        for (std::size_t i = 0; i < c.windows.size(); ++i) {
            SCOPED_TRACE(i);
            const Window& w = c.windows[i];
            expected_names.push_back(w.name);
            char name[32];
            std::snprintf(name, sizeof name, "img-%03zu.png", i);
            const Bitmap image = read_png(images / name);
            ASSERT_EQ(image.width(), w.w);
            ASSERT_EQ(image.height(), w.h);
            int wrong = 0;
            for (int y = 0; y < w.h; ++y) {
                for (int x = 0; x < w.w; ++x) {
                    const int mx = w.x + x, my = w.y + y;
                    const Rgb expected = mx < c.map_width && my < c.map_height
                                             ? test::map_pattern_pixel(mx, my)
                                             : Rgb{255, 255, 255};
                    wrong += image.pixel(x, y) == expected ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        expected_names.push_back("");  // the trailing empty page
        EXPECT_EQ(image_names_by_page(atlas()), expected_names);
        char after_last[32];
        std::snprintf(after_last, sizeof after_last, "img-%03zu.png", c.windows.size());
        EXPECT_FALSE(fs::exists(images / after_last));
    }
}

TEST_F(PdfExportTest, WithoutBlankFirstPageMapPageOneIsOnAnOddPage) {
    write_example_map();
    request.blank_first_page = false;
    ASSERT_EQ(export_with(true).result, PdfExportResult::Written);
    ASSERT_EQ(page_count(atlas()), 7);
    const auto first = words_of_page(atlas(), 1);
    const Word* number = find_word(first, "1");
    ASSERT_NE(number, nullptr);
    EXPECT_GT(number->x, 540);  // number_first_left
    EXPECT_TRUE(words_of_page(atlas(), 7).empty());
}

TEST_F(PdfExportTest, ScaleBarTextStandsBelowTheImage) {
    write_png(dir / "map.png", test::map_pattern(400, 300));
    request.scale_bar = {true, 185, typed_distance("2,5"), "mil"};
    ASSERT_EQ(export_with(true).result, PdfExportResult::Written);
    const auto words = words_of_page(atlas(), 2);
    const Word* bar = find_word(words, "2,5mil");
    ASSERT_NE(bar, nullptr);
    // A single short page: the window is 300 + 58 pixels high (it reaches the overlap past the
    // map), so the image ends 179 points below the top margin, 206 points from the page top.
    EXPECT_NEAR(bar->y, 206.25, 3);
    EXPECT_NEAR(bar->x, 28.35, 2);
    EXPECT_EQ(find_word(words, "1") != nullptr, true);  // the page number box
}

TEST_F(PdfExportTest, UncheckedScaleBarIgnoresTheDistance) {
    write_png(dir / "map.png", test::map_pattern(400, 300));
    request.scale_bar = {false, 185, typed_distance("not a number"), "km"};
    ASSERT_EQ(export_with(true).result, PdfExportResult::Written);
    EXPECT_EQ(words_of_page(atlas(), 2).size(), 1u);  // only the page number
    request.scale_bar.show = true;
    EXPECT_EQ(error_text<std::runtime_error>([&] { export_with(true); }),
              "The field \"scale distance\" must hold a number; it holds \"not a number\".");
}

TEST_F(PdfExportTest, MapIsKnownByItsContentWhateverItsName) {
    const Bitmap source = test::map_pattern(400, 300);
    struct Case {
        const char* name;
        bool bmp;
    };
    for (const Case& c : {Case{"MAP.PNG", false}, Case{"map.Bmp", true}, Case{"map.jpg", false},
                          Case{"map", true}}) {
        SCOPED_TRACE(c.name);
        if (c.bmp) {
            write_bmp(dir / c.name, source);
        } else {
            write_png(dir / c.name, source);
        }
        request.map_path = (dir / c.name).string();
        const PdfExportOutcome outcome = export_with(true);
        ASSERT_EQ(outcome.result, PdfExportResult::Written);
        EXPECT_EQ(outcome.map_pages, 1);
        EXPECT_EQ(preview.shown_size, (std::pair<int, int>{400, 300}));
        EXPECT_EQ(run("pdfimages -list '" + atlas().string() + "' | wc -l").output, "3\n");
    }
}

TEST_F(PdfExportTest, MapThatIsNoImageIsRefusedAndNoDocumentIsMade) {
    for (const char* bytes : {"GIF89a....", "", "BM"}) {
        SCOPED_TRACE(bytes);
        write_file(dir / "map.png", bytes);
        request.map_path = (dir / "map.png").string();
        try {
            export_with(true);
            ADD_FAILURE() << "the export went on";
        } catch (const ImageError& error) {
            EXPECT_EQ(error.values().at(0), request.map_path);
            // Three bytes that are no image are named as such; a bare "BM" is a damaged BMP.
            EXPECT_EQ(error.id(),
                      std::string(bytes) == "BM" ? msg::kImageReadWriteFailed : msg::kNotAnImage);
        }
        EXPECT_TRUE(last_ui.asked.empty());
        EXPECT_FALSE(fs::exists(atlas()));
    }
}

TEST_F(PdfExportTest, AnsweringNoMakesNoDocumentButSwitchesTheRounding) {
    write_example_map();
    const Rounding another_run;
    EXPECT_EQ(rounding.whole(2.5), 2);
    const PdfExportOutcome outcome = export_with(false);
    EXPECT_EQ(outcome.result, PdfExportResult::Declined);
    EXPECT_FALSE(fs::exists(atlas()));
    EXPECT_FALSE(preview.visible);
    EXPECT_TRUE(last_ui.informed.empty());
    EXPECT_EQ(rounding.whole(2.5), 3);  // upward for the rest of the run of the program
    // Only the run the export was given: nothing is shared with another.
    EXPECT_EQ(another_run.rule(), RoundingRule::HalfEven);
}

TEST_F(PdfExportTest, MissingMapIsToldAndNothingElseHappens) {
    const PdfExportOutcome outcome = export_with(true);
    EXPECT_EQ(outcome.result, PdfExportResult::NoMap);
    EXPECT_EQ(last_ui.informed, std::vector<std::string>{"No map file."});
    EXPECT_TRUE(last_ui.asked.empty());
    EXPECT_EQ(rounding.rule(), RoundingRule::HalfEven);
}

TEST_F(PdfExportTest, BadInputsStopTheRunBeforeTheQuestion) {
    write_example_map();
    struct Case {
        const char* name;
        std::string ratio, overlap;
        std::string message;  // the start of it
    };
    for (const Case& c :
         {Case{"ratio not a number", "2x", "1", "The field \"Ratio - 1 :\" must hold a number"},
          Case{"overlap empty", "2", "", "The field \"Overlap (cm)\" must hold a number"},
          Case{"zero ratio", "0", "1", "The ratio must be a number greater than 0"},
          Case{"overlap too large", "2", "19", "The overlap is not smaller"}}) {
        SCOPED_TRACE(c.name);
        request.ratio = typed_real(c.ratio, kRatioField);
        request.overlap = typed_real(c.overlap, kOverlapField);
        EXPECT_EQ(error_text<std::runtime_error>([&] { export_with(true); }).rfind(c.message, 0),
                  0u);
        EXPECT_TRUE(last_ui.asked.empty());
        EXPECT_EQ(preview.shown_pages, -1);  // refused before the preview
        EXPECT_FALSE(fs::exists(atlas()));
    }
    write_file(dir / "broken.png", "\x89PNG\r\n\x1a\nnot really");
    request = {};
    request.map_path = (dir / "broken.png").string();
    EXPECT_EQ(error_text<ImageError>([&] {
                  export_with(true);
              }).rfind((dir / "broken.png").string() + ": ", 0),
              0u);
}

// A box that pdf.ini puts off the page of the orientation is refused with catalogue message 230
// before the preview, the question or any file.
TEST_F(PdfExportTest, BoxOffThePageIsRefusedBeforeAnythingIsShownOrWritten) {
    write_example_map();
    write_file(dir / "jazyk.ini", "[230]\nEN=%1: [%2] %3=%4 is off the page.\n");
    struct Case {
        int orientation;
        const char* section;
        const char* key;
        double value;
        const char* shown;
    };
    for (const Case& c : {Case{0, "number_first_left", "left", 20.3, "20.3"},
                          Case{0, "bottom", "top", 29.5, "29.5"},
                          // The portrait Reset positions below 21 cm do not fit landscape.
                          Case{1, "number_first_right", "top", 28, "28"}}) {
        SCOPED_TRACE(c.section);
        IniFile settings(dir / "pdf.ini", '.');
        write_reset_values(settings);
        settings.write_real(c.section, c.key, c.value);
        request.orientation = orientation_of_item(c.orientation);
        std::string shown;
        try {
            export_with(true);
            ADD_FAILURE() << "accepted";
        } catch (const BoxOffPage& error) {
            shown = user_text(error, catalogue);  // as the window and the command line show it
        }
        EXPECT_EQ(shown, request.pdf_ini + ": [" + c.section + "] " + c.key + "=" + c.shown +
                             " is off the page.");
        EXPECT_TRUE(last_ui.asked.empty());
        EXPECT_EQ(preview.shown_pages, -1);
        EXPECT_FALSE(fs::exists(atlas()));
    }
}

// A negative margin of pdf.ini would push the image off the page: refused with catalogue message
// 290 naming the file, the section, the key and the value as written, before the preview, the
// question or any file. Margins that leave no printable width or height are the grid's refusal;
// a margin of 0 puts the image on the page edge and is taken.
TEST_F(PdfExportTest, MarginsOfPdfIniThatMakeNoSenseAreRefusedBeforeAnythingIsShown) {
    write_png(dir / "map.png", test::map_pattern(400, 300));
    write_file(dir / "jazyk.ini", "[290]\nEN=%1: [%2] %3=%4 is negative.\n");
    struct Case {
        const char* key;
        const char* value;
        int message;  // 0: accepted
    };
    for (const Case& c :
         {Case{"margin-top", "-5", msg::kNegativeMargin},
          Case{"margin-bottom", "-0,1", msg::kNegativeMargin},
          Case{"margin-left", "-5", msg::kNegativeMargin},
          Case{"margin-right", "-1e-3", msg::kNegativeMargin},
          Case{"margin-left", "20", msg::kNoPrintableWidth},
          Case{"margin-bottom", "28.7", msg::kNoPrintableHeight}, Case{"margin-left", "0", 0}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        IniFile settings(dir / "pdf.ini", '.');
        write_reset_values(settings);
        settings.write_string("page", c.key, c.value);
        fs::remove(atlas());
        if (c.message == 0) {
            EXPECT_EQ(export_with(true).result, PdfExportResult::Written);
            continue;
        }
        try {
            export_with(true);
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), c.message) << error.what();
            if (c.message == msg::kNegativeMargin) {
                EXPECT_EQ(user_text(error, catalogue),
                          request.pdf_ini + ": [page] " + c.key + "=" + c.value + " is negative.");
            }
        }
        EXPECT_TRUE(last_ui.asked.empty());
        EXPECT_EQ(preview.shown_pages, -1);
        EXPECT_FALSE(fs::exists(atlas()));
    }
}

// A negative overlap is taken, and the question says how many columns and rows of map pixels its
// gaps leave out; overlapping or touching pages add nothing to it. A map whose last gap reaches
// past its end makes its pages.
TEST_F(PdfExportTest, QuestionSaysWhatTheGapsOfANegativeOverlapLeaveOut) {
    struct Case {
        int width, height;
        const char* overlap;
        const char* catalogue;
        std::string question;
        int pages;
    };
    const std::string english_note =
        "The overlap is negative, so the pages leave gaps: 168 columns and 112 rows of map pixels "
        "will not be in the atlas.\n";
    const Case cases[] = {
        {3000, 2000, "1", "", "Make the PDF?", 6},
        {2200, 100, "0", "", "Make the PDF?", 3},
        {3000, 2000, "-1", "", english_note + "Make the PDF?", 6},
        {3000, 2000, "-1", "[292]\nEN=Gaps: %1 x %2.\n", "Gaps: 168 x 112.\nMake the PDF?", 6},
        {1150, 300, "-1", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", overlap " +
                     c.overlap);
        write_png(dir / "map.png", test::map_pattern(c.width, c.height));
        write_file(dir / "jazyk.ini",
                   std::string("[19]\nEN=No map file.\n[20]\nEN=Make the PDF?\n") + c.catalogue);
        request.overlap = typed_real(c.overlap, kOverlapField);
        fs::remove(atlas());
        const bool write = c.question.empty();
        const PdfExportOutcome outcome = export_with(write);
        ASSERT_EQ(last_ui.asked.size(), 1u);
        if (write) {
            // 56 + 16 columns and 56 rows are left out.
            EXPECT_EQ(last_ui.asked[0].rfind("The overlap is negative, so the pages leave gaps: "
                                             "72 columns and 56 rows ",
                                             0),
                      0u)
                << last_ui.asked[0];
            ASSERT_EQ(outcome.result, PdfExportResult::Written);
            EXPECT_EQ(outcome.map_pages, c.pages);
            EXPECT_EQ(page_count(atlas()), 1 + c.pages + 1);
        } else {
            EXPECT_EQ(last_ui.asked[0], c.question);
            EXPECT_EQ(preview.shown_pages, c.pages);
        }
    }
}

// The scale bar is taken once the question is answered: a distance of 0 or less, a bar longer
// than the printable width and a unit the page font cannot draw are refused then, before any file
// is written. The longest bar that fits is drawn.
TEST_F(PdfExportTest, ScaleBarValuesThatMakeNoSenseAreRefusedBeforeAnyFileIsWritten) {
    write_png(dir / "map.png", test::map_pattern(400, 300));
    struct Case {
        ScaleBarInput bar;
        double margin_cm;  // left and right
        int message;       // 0: written
    };
    // 19 cm between 1 cm margins take a panel of up to 1074 pixels at ratio 2; 15 cm up to 848.
    const Case cases[] = {
        {{true, 185, typed_distance("0"), "km"}, 1, msg::kDistanceNotPositive},
        {{true, 185, typed_distance("-5"), "km"}, 1, msg::kDistanceNotPositive},
        {{true, 1075, typed_distance("30"), "km"}, 1, msg::kScaleBarTooLong},
        {{true, 1 << 30, typed_distance("30"), "km"}, 1, msg::kScaleBarTooLong},
        {{true, 849, typed_distance("30"), "km"}, 3, msg::kScaleBarTooLong},
        {{true, 185, typed_distance("30"), "km漢字"}, 1, msg::kUnitNotDrawable},
        {{true, 1074, typed_distance("30"), "km"}, 1, 0},
        {{true, 848, typed_distance("30"), "sáhů"}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bar.panel_width) + " " + c.bar.distance.typed() + c.bar.unit);
        IniFile settings(dir / "pdf.ini", '.');
        write_reset_values(settings);
        settings.write_real("page", "margin-left", c.margin_cm);
        settings.write_real("page", "margin-right", c.margin_cm);
        request.scale_bar = c.bar;
        fs::remove(atlas());
        if (c.message == 0) {
            ASSERT_EQ(export_with(true).result, PdfExportResult::Written);
            EXPECT_NE(find_word(words_of_page(atlas(), 2), c.bar.distance.typed() + c.bar.unit),
                      nullptr);
            continue;
        }
        try {
            export_with(true);
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), c.message) << error.what();
        }
        EXPECT_EQ(last_ui.asked.size(), 1u);
        EXPECT_TRUE(fs::is_empty(dir / "out"));  // no atlas, no temporary file
    }
}

TEST_F(PdfExportTest, FailedWriteThrowsTheFileAndReasonAndOpensNothing) {
    write_png(dir / "map.png", test::map_pattern(400, 300));
    // A folder in the way of the file: the rename over it fails.
    fs::create_directories(atlas() / "kept");
    try {
        export_with(true);
        ADD_FAILURE() << "the export reported no failure";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.file(), atlas());
        EXPECT_EQ(error.reason(), std::strerror(test::kFolderInTheWay));
    }
    EXPECT_TRUE(last_ui.informed.empty());
    EXPECT_TRUE(last_ui.opened.empty());
    EXPECT_TRUE(fs::is_directory(atlas() / "kept"));
    EXPECT_EQ(fs::directory_iterator(dir / "out")->path(), atlas());  // no temporary left
}

TEST_F(PdfExportTest, PageImagesKeptInMemoryWhenNoSpoolFileCanBeMadeAreLogged) {
    write_png(dir / "map.png", test::map_pattern(400, 300));
    request.output_folder = (dir / "gone").string() + "/";
    EXPECT_THROW(export_with(true), FileWriteError);
    ASSERT_EQ(last_ui.logged.size(), 1u);
    EXPECT_NE(last_ui.logged[0].find("the page images stay in memory"), std::string::npos)
        << last_ui.logged[0];
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

}  // namespace
}  // namespace loxera
