#include "word/word_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "image/png.h"
#include "support/recording_automation.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace loxera {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using word::RecordingAutomation;

// Runs the export on a plain map of the given size with the form defaults.
class WordExportRun : public ::testing::Test {
protected:
    void SetUp() override {
        test::write_file(dir / "jazyk.ini",
                         "[12]\nEN=Word could not be started.\n[19]\nEN=No map file.\n");
    }

    WordExportRequest request(int width, int height) {
        write_png(dir / "map.png", Bitmap(width, height));
        WordExportRequest r;
        r.map_path = (dir / "map.png").string();
        r.data_folder = dir.folder();
        r.output_folder = dir.folder();
        r.scale_bar.show = false;
        return r;
    }

    // Runs the export; gives the text of the error it ended with, empty when none.
    std::string run(const WordExportRequest& r) {
        try {
            outcome = export_word_atlas(r, rounding, ui, catalogue, word);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    // Page image files and work folders left anywhere under the folder.
    std::vector<std::string> page_image_files() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("neco_", 0) == 0 || name.rfind(".loxera-", 0) == 0) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    // The calls with the run's work folder (named by its process id and a counter) as <work>.
    std::vector<std::string> calls_in_work_folder() const {
        const std::regex work_folder(R"(\.loxera-word-[0-9]+-[0-9]+([/\\]))");
        std::vector<std::string> lines;
        for (const std::string& line : calls()) {
            lines.push_back(std::regex_replace(line, work_folder, "<work>$1"));
        }
        return lines;
    }

    const std::vector<std::string>& calls() const { return word.calls(); }
    std::size_t count(const std::string& prefix) const {
        return static_cast<std::size_t>(
            std::count_if(calls().begin(), calls().end(),
                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    TempDir dir;
    test::RecordingUi ui{true};
    MessageCatalogue catalogue{dir / "jazyk.ini", [] { return std::string("EN"); }};
    RecordingAutomation word;
    Rounding rounding{RoundingRule::Upward};
    WordExportOutcome outcome;
};

std::vector<std::string> one_page_calls(const std::string& picture, bool blank_first) {
    std::vector<std::string> lines = {
        "create Word.Application",
        "put Visible = false",
        "call Documents.Add()",
        "call WordBasic.PageSetupMargins(TopMargin:=\"1,5\", BottomMargin:=\"1,5\", "
        "LeftMargin:=\"1,5\", RightMargin:=\"1,5\")",
    };
    if (blank_first) {
        lines.push_back("call Selection.InsertNewPage()");
        lines.push_back("call Selection.EndKey(Unit:=6)");
    }
    const std::vector<std::string> page = {
        "call Selection.InlineShapes.AddPicture(FileName:=\"" + picture +
            "\", LinkToFile:=false, SaveWithDocument:=true)",
        std::string("call Selection.GoTo(What:=1, Which:=2, Name:=\"") + (blank_first ? "2" : "1") +
            "\")",
        // p = 1 is odd: the box sits flush with the right margin, 21 - 1.5 - 1 = 18.5 cm; on
        // p = 2 at the left margin, 1.5 cm. Its lower edge 0.5 cm above the page edge:
        // 29.7 - 0.5 - 0.8 = 28.4 cm down.
        std::string("call ActiveDocument.Shapes.AddTextbox(1, ") +
            (blank_first ? "42.5196" : "524.4084") + ", 805.03776, 28.3464, 22.67712) -> #1",
        "call #1.Select()",
        "call Selection.ShapeRange.TextFrame.TextRange.Select()",
        "put Selection.ShapeRange.TextFrame.MarginLeft = 0",
        "put Selection.ShapeRange.TextFrame.MarginRight = 0",
        "put Selection.ShapeRange.TextFrame.MarginTop = 0",
        "put Selection.ShapeRange.TextFrame.MarginBottom = 0",
        "put Selection.ParagraphFormat.Alignment = 1",
        "put Selection.ShapeRange.Fill.ForeColor.RGB = 13882323",
        "put Selection.Font.Size = 12",
        "put Selection.Font.Color = 0",
        "put Selection.Font.bold = 9999998",
        "call Selection.Collapse()",
        "call Selection.TypeText(Text:=\"1\")",
        "call Selection.EndKey(Unit:=6)",
        "put Visible = true",
    };
    lines.insert(lines.end(), page.begin(), page.end());
    return lines;
}

TEST_F(WordExportRun, OnePageMapWithAndWithoutTheBlankFirstPage) {
    for (const bool blank_first : {false, true}) {
        RecordingAutomation fresh;
        word = fresh;
        WordExportRequest r = request(500, 400);
        r.blank_first_page = blank_first;
        EXPECT_EQ(run(r), "");
        EXPECT_EQ(calls_in_work_folder(),
                  one_page_calls((dir / "<work>" / "neco_c0_r0.jpg").string(), blank_first));
        EXPECT_EQ(outcome.result, WordExportResult::Made);
        EXPECT_TRUE(ui.informed.empty());
        EXPECT_TRUE(page_image_files().empty());
    }
    EXPECT_EQ(ui.steps, (std::vector<std::string>{"0/1", "1/1", "0/1", "1/1"}));
}

// The page number box and the neighbour labels lie where printers print, at least 0.5 cm inside
// the A4 page, on odd and even pages, with the form's margin and with margins narrower than that
// strip.
TEST_F(WordExportRun, EveryBoxLiesAtLeastHalfACentimetreInsideThePage) {
    const double inset = 0.5 * 28.3464;
    const double page_width = 21 * 28.3464, page_height = 29.7 * 28.3464;
    for (const char* margin : {"1,5", "0,5", "0,2", "0"}) {
        for (const bool blank_first : {false, true}) {
            SCOPED_TRACE(std::string(margin) + (blank_first ? ", even page" : ", odd page"));
            RecordingAutomation fresh;
            word = fresh;
            // Three by two pages: the middle ones carry a label on every side.
            WordExportRequest r = request(2500, 2000);
            r.margin = typed_real(margin, kWordMarginField);
            r.blank_first_page = blank_first;
            ASSERT_EQ(run(r), "");
            const std::string prefix = "call ActiveDocument.Shapes.AddTextbox(1, ";
            int boxes = 0;
            for (const std::string& line : calls()) {
                if (line.rfind(prefix, 0) != 0) {
                    continue;
                }
                double left = 0, top = 0, width = 0, height = 0;
                ASSERT_EQ(std::sscanf(line.c_str() + prefix.size(), "%lf, %lf, %lf, %lf", &left,
                                      &top, &width, &height),
                          4)
                    << line;
                EXPECT_GE(left, inset - 1e-9) << line;
                EXPECT_GE(top, inset - 1e-9) << line;
                EXPECT_LE(left + width, page_width - inset + 1e-9) << line;
                EXPECT_LE(top + height, page_height - inset + 1e-9) << line;
                ++boxes;
            }
            EXPECT_GT(boxes, 6);  // page numbers and labels alike were checked
        }
    }
}

// The calls made for one map page: from its picture to the one before the next picture.
std::vector<std::string> page_calls(const std::vector<std::string>& all, int map_page) {
    std::vector<std::string> page;
    int seen = 0;
    for (const std::string& line : all) {
        seen += line.find("InlineShapes.AddPicture") != std::string::npos;
        if (seen == map_page) {
            page.push_back(line);
        }
    }
    return page;
}

TEST_F(WordExportRun, MiddlePageOfThreeByTwoGetsItsNeighbourLabels) {
    WordExportRequest r = request(2500, 2000);
    r.blank_first_page = false;
    ASSERT_EQ(run(r), "");
    ASSERT_EQ(outcome.map_pages, 6);
    const std::vector<std::string> page5 = page_calls(calls(), 5);
    const std::vector<std::string> labels(page5.begin() + 16, page5.end());
    const std::vector<std::string> expected = {
        // left label: 0.5 cm, 14.42 cm, 0.7 cm, 24 whole points; text upward
        "call ActiveDocument.Shapes.AddTextbox(1, 14.1732, 408.755088, 19.84248, 24) -> #15",
        "call #15.Select()",
        "call Selection.Collapse()",
        "put Selection.ShapeRange.TextFrame.MarginLeft = 0",
        "put Selection.ShapeRange.TextFrame.MarginRight = 0",
        "put Selection.ShapeRange.TextFrame.MarginTop = 0",
        "put Selection.ShapeRange.TextFrame.MarginBottom = 0",
        "put Selection.ParagraphFormat.Alignment = 1",
        "put Selection.Orientation = 2",
        "call Selection.TypeText(Text:=\"4\")",
        "call Selection.InsertSymbol(CharacterNumber:=8593, Unicode:=true)",
        // right label at 19.8 cm, 0.5 cm from the right edge, text downward
        "call ActiveDocument.Shapes.AddTextbox(1, 561.25872, 408.755088, 19.84248, 24) -> #16",
        "call #16.Select()",
        "call Selection.Collapse()",
        "put Selection.ShapeRange.TextFrame.MarginLeft = 0",
        "put Selection.ShapeRange.TextFrame.MarginRight = 0",
        "put Selection.ShapeRange.TextFrame.MarginTop = 0",
        "put Selection.ShapeRange.TextFrame.MarginBottom = 0",
        "put Selection.ParagraphFormat.Alignment = 1",
        "put Selection.Orientation = 3",
        "call Selection.TypeText(Text:=\"6\")",
        "call Selection.InsertSymbol(CharacterNumber:=8593, Unicode:=true)",
        // upper label: 9 cm, 0.5 cm, 3 cm x 0.7 cm, margins, fill and font left alone
        "call ActiveDocument.Shapes.AddTextbox(1, 255.1176, 14.1732, 85.0392, 19.84248) -> #17",
        "call #17.Select()",
        "call Selection.ShapeRange.TextFrame.TextRange.Select()",
        "put Selection.ParagraphFormat.Alignment = 1",
        "call Selection.Collapse()",
        "call Selection.TypeText(Text:=\"2\")",
        "call Selection.InsertSymbol(CharacterNumber:=8593, Unicode:=true)",
        "call Selection.EndKey(Unit:=6)",
        "call Selection.InsertBreak(Type:=7)",
    };
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(page5[1], "call Selection.GoTo(What:=1, Which:=2, Name:=\"5\")");
    // Page 5's box: p = 5 is odd, so at the right.
    EXPECT_EQ(page5[2].rfind("call ActiveDocument.Shapes.AddTextbox(1, 524.4084,", 0), 0u);
    // The lower label of page 2, with the downward arrow.
    const std::vector<std::string> page2 = page_calls(calls(), 2);
    EXPECT_NE(std::find(page2.begin(), page2.end(), "call Selection.TypeText(Text:=\"5\")"),
              page2.end());
    EXPECT_NE(std::find(page2.begin(), page2.end(),
                        "call Selection.InsertSymbol(CharacterNumber:=8595, Unicode:=true)"),
              page2.end());
    // Breaks after map pages 4 and 5 only.
    for (int n = 1; n <= 6; ++n) {
        const std::vector<std::string> lines = page_calls(calls(), n);
        const bool has_break = std::find(lines.begin(), lines.end(),
                                         "call Selection.InsertBreak(Type:=7)") != lines.end();
        EXPECT_EQ(has_break, n == 4 || n == 5) << n;
    }
    EXPECT_EQ(calls().back(), "put Visible = true");
}

TEST_F(WordExportRun, BlankFirstPageMovesEveryMapPageOnePageOn) {
    WordExportRequest r = request(2500, 2000);
    ASSERT_EQ(run(r), "");
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(page_calls(calls(), n)[1], "call Selection.GoTo(What:=1, Which:=2, Name:=\"" +
                                                 std::to_string(n + 1) + "\")");
    }
    // Map page 1 on document page 2: its box at the left margin.
    EXPECT_EQ(
        page_calls(calls(), 1)[2].rfind("call ActiveDocument.Shapes.AddTextbox(1, 42.5196,", 0),
        0u);
}

// The map is known by its content: a file that is no image is refused before Word is started.
TEST_F(WordExportRun, MapThatIsNoImageStartsNoWord) {
    WordExportRequest r = request(10, 10);
    test::write_file(dir / "MAP.PNG", "not an image");
    r.map_path = (dir / "MAP.PNG").string();
    EXPECT_EQ(run(r), (dir / "MAP.PNG").string() + ": the file is not a PNG, BMP or JPEG image");
    EXPECT_TRUE(calls().empty());
}

// One row of the failure table: what goes wrong, what the user sees, what follows.
struct FailureCase {
    const char* name;
    std::function<void(RecordingAutomation&, WordExportRequest&)> arrange;
    std::vector<std::string> informed;  // information boxes, in order
    std::string error;                  // the standard error box; empty for none
    bool word_started;
    std::string must_follow;  // a call that still happens after the failure; empty for none
    std::string must_not_follow;
};

TEST_F(WordExportRun, FailureTable) {
    const std::string margins = "call WordBasic.PageSetupMargins";
    const std::vector<FailureCase> table = {
        {"no map",
         [](auto&, auto& r) { r.map_path += ".gone"; },
         {"No map file."},
         "",
         false,
         "",
         "create"},
        {"margin not a number",
         [](auto&, auto& r) { r.margin = typed_real("1,5cm", kWordMarginField); },
         {},
         "The field \"Word margin\" must hold a number; it holds \"1,5cm\".",
         false,
         "",
         "create"},
        {"overlap not whole",
         [](auto&, auto& r) { r.overlap = typed_whole_overlap("1,5"); },
         {},
         "The field \"Overlap (cm)\" must hold a whole number for Word; it holds \"1,5\".",
         false,
         "",
         "create"},
        {"map cannot be decoded",
         [this](auto&, auto& r) { test::write_file(r.map_path, "not a png"); },
         {},
         "map.png",
         false,
         "",
         "create"},
        {"word cannot be started",
         [](auto& w, auto&) { w.fail_start("Class not registered"); },
         {},
         "Word could not be started.",
         false,
         "",
         "put"},
        {"hiding word fails",
         [](auto& w, auto&) { w.fail("put Visible = false", "busy"); },
         {},
         "",
         true,
         "put Visible = true",
         "call Documents.Add"},
        {"adding the document fails",
         [](auto& w, auto&) { w.fail("call Documents.Add", "x"); },
         {},
         "",
         true,
         "put Visible = true",
         margins},
        {"both ways of setting margins fail",
         [&](auto& w, auto&) {
             w.fail(margins, "no WordBasic");
             w.fail("put ActiveDocument.PageSetup.LeftMargin", "bad value");
         },
         {kMarginsFailedText},
         "",
         true,
         "call Selection.InsertNewPage",
         ""},
        {"blank first page fails both ways",
         [](auto& w, auto&) {
             w.fail("call Selection.InsertNewPage", "a");
             w.fail("call Selection.InsertBreak", "b", 1);
         },
         {kBlankPageFailedText},
         "",
         true,
         "call Selection.InlineShapes.AddPicture",
         ""},
        {"picture cannot be inserted",
         [](auto& w, auto&) { w.fail("call Selection.InlineShapes.AddPicture", "too big", 1); },
         {kPictureFailedText},
         "",
         true,
         "call Selection.TypeText(Text:=\"1\")",
         ""},
        {"end key fails",
         [](auto& w, auto&) { w.fail("call Selection.EndKey", "no", 2); },
         {kEndKeyFailedText},
         "",
         true,
         "call Selection.InsertBreak(Type:=7)",
         ""},
        {"page break fails",
         [](auto& w, auto&) { w.fail("call Selection.InsertBreak", "no"); },
         {kBreakFailedText},
         "",
         true,
         "call Selection.TypeText(Text:=\"2\")",
         ""},
        {"moving to the page fails",
         [](auto& w, auto&) {
             w.fail("call Selection.GoTo", "The requested member does not exist.");
         },
         {},
         "The requested member does not exist.",
         true,
         "put Visible = true",
         "call ActiveDocument.Shapes.AddTextbox"},
        {"a text box format fails",
         [](auto& w, auto&) { w.fail("put Selection.Font.Size", "locked", 2); },
         {},
         "locked",
         true,
         "put Visible = true",
         "call Selection.TypeText(Text:=\"2\")"},
        {"scale bar distance not a number",
         [](auto&, auto& r) {
             r.scale_bar = {true, 185, typed_real("thirty", kDistanceField), "km"};
         },
         {},
         "The field \"scale distance\" must hold a number; it holds \"thirty\".",
         true,
         "put Visible = true",
         "call Selection.InlineShapes.AddPicture"},
    };
    for (const FailureCase& c : table) {
        SCOPED_TRACE(c.name);
        word = RecordingAutomation();
        ui = test::RecordingUi(true);
        WordExportRequest r = request(1100, 800);  // two map pages in one row
        c.arrange(word, r);
        const std::string error = run(r);
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        EXPECT_EQ(ui.informed, c.informed);
        EXPECT_EQ(
            count("create Word.Application") == 1 && count("create Word.Application failed") == 0,
            c.word_started);
        if (c.word_started) {
            EXPECT_EQ(calls().back(), "put Visible = true");
        }
        // Find the failed call and look at what came after it.
        const auto failed = std::find_if(calls().begin(), calls().end(), [](const std::string& l) {
            return l.size() > 7 && l.compare(l.size() - 7, 7, " failed") == 0;
        });
        const std::vector<std::string> after(failed == calls().end() ? calls().begin() : failed,
                                             calls().end());
        const auto follows = [&](const std::string& prefix) {
            return std::any_of(after.begin(), after.end(),
                               [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        if (!c.must_follow.empty()) {
            EXPECT_TRUE(follows(c.must_follow)) << c.must_follow;
        }
        if (!c.must_not_follow.empty()) {
            EXPECT_FALSE(follows(c.must_not_follow)) << c.must_not_follow;
        }
        EXPECT_TRUE(page_image_files().empty());
    }
}

TEST_F(WordExportRun, SecondWayOfSettingMarginsWritesEachSide) {
    word.fail("call WordBasic.PageSetupMargins", "Unknown name.");
    WordExportRequest r = request(100, 100);
    r.decimal_separator = '.';
    ASSERT_EQ(run(r), "");
    const auto at = std::find(calls().begin(), calls().end(),
                              "put ActiveDocument.PageSetup.topmargin = \"1.5\"");
    ASSERT_NE(at, calls().end());
    EXPECT_EQ(std::vector<std::string>(at, at + 4),
              (std::vector<std::string>{"put ActiveDocument.PageSetup.topmargin = \"1.5\"",
                                        "put ActiveDocument.PageSetup.BottomMargin = \"1.5\"",
                                        "put ActiveDocument.PageSetup.LeftMargin = \"1.5\"",
                                        "put ActiveDocument.PageSetup.RightMargin = \"1.5\""}));
    EXPECT_TRUE(ui.informed.empty());
}

TEST_F(WordExportRun, FailureToShowWordAfterAnErrorIsToldAsWell) {
    word.fail("call Selection.GoTo", "gone");
    word.fail("put Visible = true", "cannot save");
    EXPECT_EQ(run(request(100, 100)), "gone");
    EXPECT_EQ(ui.informed, (std::vector<std::string>{"cannot save"}));
}

}  // namespace
}  // namespace loxera
