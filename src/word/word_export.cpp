#include "word/word_export.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "base/message_ids.h"
#include "base/number_format.h"
#include "base/os.h"
#include "layout/page_grid.h"

namespace loxera {

namespace {

using word::AutomationArgument;
using word::AutomationError;
using word::AutomationObject;
using word::member_path;

// Word's constants.
constexpr std::int32_t kStoryUnit = 6;         // wdStory: the whole main text
constexpr std::int32_t kPageBreak = 7;         // wdPageBreak
constexpr std::int32_t kGoToPage = 1;          // wdGoToPage
constexpr std::int32_t kGoToAbsolute = 2;      // wdGoToAbsolute
constexpr std::int32_t kHorizontalText = 1;    // msoTextOrientationHorizontal
constexpr std::int32_t kUpwardText = 2;        // msoTextOrientationUpward
constexpr std::int32_t kDownwardText = 3;      // msoTextOrientationDownward
constexpr std::int32_t kCentred = 1;           // wdAlignParagraphCenter
constexpr std::int32_t kGrey = 13882323;       // RGB(211, 211, 211)
constexpr std::int32_t kToggle = 9999998;      // wdToggle
constexpr std::int32_t kUpwardArrow = 8593;    // U+2191
constexpr std::int32_t kDownwardArrow = 8595;  // U+2193

constexpr double kA4WidthCm = 21.0;
constexpr double kA4HeightCm = 29.7;

// Office printers leave about this strip along each page edge unprinted, cm.
constexpr double kPrintableInset = 0.5;

// The page number box, 1.0 x 0.8 cm, sits in the bottom margin with its lower edge
// kPrintableInset above the page edge, and never nearer than that to a side edge.
constexpr double kNumberBoxWidthCm = 1.0;
constexpr double kNumberBoxHeightCm = 0.8;
constexpr double kNumberBoxTopCm = kA4HeightCm - kPrintableInset - kNumberBoxHeightCm;

double points(double cm) {
    return cm * kPointsPerCm;
}

// A text box: its position and size on the A4 page. The left and right labels give their height
// as a whole number of points.
struct Box {
    double left_cm;
    double top_cm;
    double width_cm;
    double height_cm;
    bool whole_point_height = false;
};

// The neighbour labels keep kPrintableInset from the page edge they stand at.
constexpr Box kLeftLabel{kPrintableInset, 14.42, 0.7, 24, true};
constexpr Box kRightLabel{kA4WidthCm - kPrintableInset - 0.7, 14.42, 0.7, 24, true};
constexpr Box kUpperLabel{9.0, kPrintableInset, 3.0, 0.7};
constexpr Box kLowerLabel{9.0, kA4HeightCm - kPrintableInset - 0.7, 3.0, 0.7};

// The export's calls on the application object, by Word's member names.
class Word {
public:
    explicit Word(AutomationObject& word) : word_(word) {}

    void put(std::string_view path, word::AutomationValue value) {
        word_.put(member_path(path), value);
    }
    word::ObjectId call(std::string_view path, std::vector<AutomationArgument> arguments = {}) {
        return word_.invoke(member_path(path), arguments);
    }

    word::ObjectId add_textbox(const Box& box) {
        const word::AutomationValue height =
            box.whole_point_height ? word::AutomationValue(static_cast<std::int32_t>(box.height_cm))
                                   : word::AutomationValue(points(box.height_cm));
        return call("ActiveDocument.Shapes.AddTextbox", {{"", kHorizontalText},
                                                         {"", points(box.left_cm)},
                                                         {"", points(box.top_cm)},
                                                         {"", points(box.width_cm)},
                                                         {"", height}});
    }
    void select(word::ObjectId shape) { word_.invoke({shape, {"Select"}}); }
    void zero_text_frame_margins() {
        for (const char* side : {"MarginLeft", "MarginRight", "MarginTop", "MarginBottom"}) {
            put(std::string("Selection.ShapeRange.TextFrame.") + side, std::int32_t{0});
        }
    }
    void type_text(const std::string& text) { call("Selection.TypeText", {{"Text", text}}); }
    void insert_symbol(std::int32_t code) {
        call("Selection.InsertSymbol", {{"CharacterNumber", code}, {"Unicode", true}});
    }

private:
    AutomationObject& word_;
};

// A page image file, deleted when this goes out of scope, whatever happened in between.
class PageImageFile {
public:
    explicit PageImageFile(std::string path) : path_(std::move(path)) {}
    ~PageImageFile() { WordPages::delete_page_image_file(path_); }
    PageImageFile(const PageImageFile&) = delete;
    PageImageFile& operator=(const PageImageFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs `step`; when it fails, shows `text` and goes on.
template <typename Step>
void or_inform(UserInterface& ui, const char* text, Step&& step) {
    try {
        step();
    } catch (const AutomationError&) {
        ui.inform(text);
    }
}

void set_margins(Word& word, const std::string& margin, UserInterface& ui) {
    try {
        word.call("WordBasic.PageSetupMargins", {{"TopMargin", margin},
                                                 {"BottomMargin", margin},
                                                 {"LeftMargin", margin},
                                                 {"RightMargin", margin}});
    } catch (const AutomationError&) {
        or_inform(ui, kMarginsFailedText, [&] {
            for (const char* side : {"topmargin", "BottomMargin", "LeftMargin", "RightMargin"}) {
                word.put(std::string("ActiveDocument.PageSetup.") + side, margin);
            }
        });
    }
}

void insert_blank_first_page(Word& word, UserInterface& ui) {
    try {
        word.call("Selection.InsertNewPage");
        word.call("Selection.EndKey", {{"Unit", kStoryUnit}});
    } catch (const AutomationError&) {
        or_inform(ui, kBlankPageFailedText, [&] {
            word.call("Selection.InsertBreak", {{"Type", kPageBreak}});
        });
    }
}

void add_page_number_box(Word& word, int n, int document_page, double margin_cm) {
    // Flush with the left margin on even pages, with the right margin on odd ones.
    const double inset_cm = std::max(margin_cm, kPrintableInset);
    const double left_cm =
        document_page % 2 == 0 ? inset_cm : kA4WidthCm - inset_cm - kNumberBoxWidthCm;
    const word::ObjectId box =
        word.add_textbox({left_cm, kNumberBoxTopCm, kNumberBoxWidthCm, kNumberBoxHeightCm});
    word.select(box);
    word.call("Selection.ShapeRange.TextFrame.TextRange.Select");
    word.zero_text_frame_margins();
    word.put("Selection.ParagraphFormat.Alignment", kCentred);
    word.put("Selection.ShapeRange.Fill.ForeColor.RGB", kGrey);
    word.put("Selection.Font.Size", std::int32_t{12});
    word.put("Selection.Font.Color", std::int32_t{0});
    word.put("Selection.Font.bold", kToggle);
    word.call("Selection.Collapse");
    word.type_text(std::to_string(n));
}

void add_side_label(Word& word, const Box& box, std::int32_t orientation, int number) {
    word.select(word.add_textbox(box));
    word.call("Selection.Collapse");
    word.zero_text_frame_margins();
    word.put("Selection.ParagraphFormat.Alignment", kCentred);
    word.put("Selection.Orientation", orientation);
    word.type_text(std::to_string(number));
    word.insert_symbol(kUpwardArrow);
}

void add_edge_label(Word& word, const Box& box, int number, std::int32_t arrow) {
    word.select(word.add_textbox(box));
    word.call("Selection.ShapeRange.TextFrame.TextRange.Select");
    word.put("Selection.ParagraphFormat.Alignment", kCentred);
    word.call("Selection.Collapse");
    word.type_text(std::to_string(number));
    word.insert_symbol(arrow);
}

void add_map_pages(Word& word, WordPages& pages, const WordExportRequest& request,
                   UserInterface& ui) {
    const bool blank_first_page = request.blank_first_page;
    const PageGrid& grid = pages.grid();
    const int columns = grid.column_count();
    const int rows = grid.row_count();
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            throw_if_cancelled(request.cancel);
            ++n;
            const int p = blank_first_page ? n + 1 : n;
            {
                const PageImageFile image(pages.make_page_image_file(r, c, ui));
                or_inform(ui, kPictureFailedText, [&] {
                    word.call("Selection.InlineShapes.AddPicture", {{"FileName", image.path()},
                                                                    {"LinkToFile", false},
                                                                    {"SaveWithDocument", true}});
                });
            }
            word.call("Selection.GoTo",
                      {{"What", kGoToPage}, {"Which", kGoToAbsolute}, {"Name", std::to_string(p)}});
            add_page_number_box(word, n, p, pages.inputs().margin_cm);
            if (c > 0) {
                add_side_label(word, kLeftLabel, kUpwardText, n - 1);
            }
            if (c < columns - 1) {
                add_side_label(word, kRightLabel, kDownwardText, n + 1);
            }
            if (r > 0) {
                add_edge_label(word, kUpperLabel, n - columns, kUpwardArrow);
            }
            if (r < rows - 1) {
                add_edge_label(word, kLowerLabel, n + columns, kDownwardArrow);
            }
            ui.progress(n, grid.page_count());
            or_inform(ui, kEndKeyFailedText, [&] {
                word.call("Selection.EndKey", {{"Unit", kStoryUnit}});
            });
            if (r == rows - 1 && c != columns - 1) {
                or_inform(ui, kBreakFailedText, [&] {
                    word.call("Selection.InsertBreak", {{"Type", kPageBreak}});
                });
            }
        }
    }
}

// Builds the document in a started application. Gives false when the document could not be set
// up (the run ends without a message).
bool build_document(AutomationObject& application, WordPages& pages,
                    const WordExportRequest& request, UserInterface& ui) {
    Word word(application);
    try {
        word.put("Visible", false);
        word.call("Documents.Add");
    } catch (const AutomationError&) {
        return false;
    }
    set_margins(word, format_general(pages.inputs().margin_cm, request.decimal_separator), ui);
    if (request.blank_first_page) {
        insert_blank_first_page(word, ui);
    }
    add_map_pages(word, pages, request, ui);
    // Showing the application saves the document with some back ends: not when cancelled.
    throw_if_cancelled(request.cancel);
    return true;
}

}  // namespace

WordExportOutcome export_word_atlas(const WordExportRequest& request, Rounding& rounding,
                                    UserInterface& ui, const MessageCatalogue& catalogue,
                                    word::Automation& automation) {
    WordExportOutcome outcome;
    if (!std::filesystem::exists(os::path_of(request.map_path))) {
        ui.inform(catalogue.text(msg::kMergedMapMissing));
        return outcome;
    }
    WordPages pages(request, rounding);
    pages.hand_page_images_to(automation.page_image_hand_off());
    outcome.map_pages = pages.grid().page_count();
    ui.progress(0, outcome.map_pages);

    throw_if_cancelled(request.cancel);
    std::unique_ptr<AutomationObject> application;
    try {
        application = automation.create(kWordClassName);
    } catch (const AutomationError&) {
        throw std::runtime_error(catalogue.text(msg::kWordNotStarted));
    }

    bool made = false;
    try {
        made = build_document(*application, pages, request, ui);
    } catch (const Cancelled&) {
        // The user wants nothing of this run: the document is left unshown.
        throw;
    } catch (...) {
        // The run ends with the first error; Word is shown with the pages made so far. A failure
        // to show it is told first, so that neither error is lost.
        application->run_failed();
        try {
            application->put(member_path("Visible"), true);
        } catch (const std::exception& error) {
            ui.inform(error.what());
        }
        throw;
    }
    application->put(member_path("Visible"), true);
    outcome.result = made ? WordExportResult::Made : WordExportResult::SetupFailed;
    return outcome;
}

}  // namespace loxera
