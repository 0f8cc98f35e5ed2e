#include "word/docx_automation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "base/message_ids.h"
#include "base/number_format.h"
#include "base/os.h"
#include "base/safe_file.h"
#include "base/scratch.h"
#include "base/units.h"
#include "base/worker_pool.h"
#include "image/image_file.h"
#include "image/png.h"
#include "pdf/fonts/utf16.h"
#include "word/docx_document.h"

namespace loxera::word {

namespace fs = std::filesystem;

namespace {

// Word's values.
constexpr std::int32_t kStoryUnit = 6;
constexpr std::int32_t kPageBreak = 7;
constexpr std::int32_t kGoToPage = 1;
constexpr std::int32_t kToggle = 9999998;
constexpr std::int32_t kTrue = -1;
// Word takes a picture without a resolution as one of the screen's resolution: 3780 per metre.
constexpr int kDefaultPixelsPerMetre =
    static_cast<int>(kScreenPixelsPerInch * 100 / kCmPerInch + 0.5);

[[noreturn]] void fail(const std::string& description) {
    throw AutomationError(description);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The arguments of one call, by name (as Word matches them, without regard to case) or by
// position.
class Arguments {
public:
    explicit Arguments(const std::vector<AutomationArgument>& arguments) : arguments_(arguments) {}

    const AutomationValue* find(const char* name, std::size_t position) const {
        for (const AutomationArgument& argument : arguments_) {
            if (!argument.name.empty() && lower(argument.name) == lower(name)) {
                return &argument.value;
            }
        }
        if (position < arguments_.size() && arguments_[position].name.empty()) {
            return &arguments_[position].value;
        }
        return nullptr;
    }

    const AutomationValue& required(const char* name, std::size_t position) const {
        const AutomationValue* value = find(name, position);
        if (value == nullptr) {
            fail(std::string("Argument not optional: ") + name);
        }
        return *value;
    }

    double number(const char* name, std::size_t position) const {
        return number_of(required(name, position), name);
    }
    std::int32_t whole(const char* name, std::size_t position) const {
        return static_cast<std::int32_t>(std::lround(number(name, position)));
    }
    std::string text(const char* name, std::size_t position) const {
        const AutomationValue& value = required(name, position);
        if (const auto* string = std::get_if<std::string>(&value)) {
            return *string;
        }
        return value_text(value);
    }
    bool flag(const char* name, std::size_t position, bool otherwise) const {
        const AutomationValue* value = find(name, position);
        return value == nullptr ? otherwise : number_of(*value, name) != 0;
    }

    static double number_of(const AutomationValue& value, const char* name) {
        if (const auto* whole = std::get_if<std::int32_t>(&value)) {
            return *whole;
        }
        if (const auto* real = std::get_if<double>(&value)) {
            return *real;
        }
        if (const auto* flag = std::get_if<bool>(&value)) {
            return *flag ? kTrue : 0;
        }
        fail(std::string("Type mismatch: ") + name);
    }

private:
    const std::vector<AutomationArgument>& arguments_;
};

std::int64_t points_to_emu(double points) {
    return std::llround(points * kEmuPerPoint);
}

// Writes the document in place in `folder` and publishes it under the first free name of `stem`,
// `stem`0, `stem`1, ... with `extension`, never replacing a file, even one that appears meanwhile;
// gives the name used. Until then it stands under a hidden temporary name, removed on failure.
// Throws FileWriteError naming the document when the folder cannot take it.
std::string publish_under_free_name(const DocxDocument& document, const fs::path& folder,
                                    const std::string& stem, const std::string& extension) {
    SafeFileAtPath file(folder / os::path_of(stem + extension));
    document.write(file.path(), file.target());
    for (long long n = -1;; ++n) {
        const fs::path target =
            folder / os::path_of(stem + (n < 0 ? std::string() : std::to_string(n)) + extension);
        if (file.commit_new(target)) {
            return target.string();
        }
    }
}

// What the selection is on.
enum class Place { Body, Shape, ShapeText };

class DocxApplication : public AutomationObject {
public:
    DocxApplication(DocxAutomation::Options options,
                    std::shared_ptr<std::vector<std::string>> saved,
                    std::shared_ptr<PageImageHandOff> hand_off)
        : options_(std::move(options)),
          saved_(std::move(saved)),
          hand_off_(std::move(hand_off)),
          work_parent_(options_.work_parent.empty() ? temporary_folder() : options_.work_parent),
          work_(work_parent_, "docx"),
          encoders_(options_.threads > 0 ? options_.threads : default_worker_count()) {}

    void run_failed() override { run_failed_ = true; }

    void put(const MemberPath& path, const AutomationValue& value) override {
        if (path.object != kApplicationObject) {
            fail("Unknown name: " + joined(path));
        }
        const std::string member = lower(joined(path));
        if (member == "visible") {
            set_visible(Arguments::number_of(value, "Visible") != 0);
            return;
        }
        static const std::map<std::string, double PageMargins::*> margins = {
            {"activedocument.pagesetup.topmargin", &PageMargins::top_cm},
            {"activedocument.pagesetup.bottommargin", &PageMargins::bottom_cm},
            {"activedocument.pagesetup.leftmargin", &PageMargins::left_cm},
            {"activedocument.pagesetup.rightmargin", &PageMargins::right_cm},
        };
        if (const auto side = margins.find(member); side != margins.end()) {
            document().margins.*(side->second) = margin(value);
            changed();
            return;
        }
        static const std::map<std::string, std::int64_t TextBox::*> insets = {
            {"selection.shaperange.textframe.marginleft", &TextBox::inset_left},
            {"selection.shaperange.textframe.marginright", &TextBox::inset_right},
            {"selection.shaperange.textframe.margintop", &TextBox::inset_top},
            {"selection.shaperange.textframe.marginbottom", &TextBox::inset_bottom},
        };
        if (const auto side = insets.find(member); side != insets.end()) {
            selected_box().*(side->second) = points_to_emu(Arguments::number_of(value, "Margin"));
        } else if (member == "selection.shaperange.fill.forecolor.rgb") {
            selected_box().fill = bgr_to_rgb(value);
        } else if (member == "selection.paragraphformat.alignment") {
            selected_box().alignment = alignment(value);
        } else if (member == "selection.orientation") {
            selected_box().direction = direction(value);
        } else if (member == "selection.font.size") {
            format().size_points = Arguments::number_of(value, "Size");
        } else if (member == "selection.font.color") {
            format().colour = bgr_to_rgb(value);
        } else if (member == "selection.font.bold") {
            const auto set = static_cast<std::int32_t>(Arguments::number_of(value, "Bold"));
            format().bold = set == kToggle ? !format().bold : set != 0;
        } else {
            fail("Unknown name: " + joined(path));
        }
        changed();
    }

    ObjectId invoke(const MemberPath& path,
                    const std::vector<AutomationArgument>& arguments) override {
        const Arguments args(arguments);
        if (path.object != kApplicationObject) {
            if (path.members.size() != 1 || lower(path.members[0]) != "select") {
                fail("Unknown name: " + joined(path));
            }
            select_shape(path.object);
            return 0;
        }
        const std::string member = lower(joined(path));
        if (member == "documents.add") {
            document_ = std::make_unique<DocxDocument>();
            place_ = Place::Body;
            cursor_ = 0;
            changed();
            return 0;
        }
        if (member == "wordbasic.pagesetupmargins") {
            PageMargins m = document().margins;
            const std::pair<const char*, double PageMargins::*> sides[] = {
                {"TopMargin", &PageMargins::top_cm},
                {"BottomMargin", &PageMargins::bottom_cm},
                {"LeftMargin", &PageMargins::left_cm},
                {"RightMargin", &PageMargins::right_cm}};
            for (std::size_t i = 0; i < 4; ++i) {
                if (const AutomationValue* value = args.find(sides[i].first, i)) {
                    m.*(sides[i].second) = margin(*value);
                }
            }
            document().margins = m;
        } else if (member == "activedocument.shapes.addtextbox") {
            return add_textbox(args);
        } else if (member == "selection.insertnewpage" ||
                   (member == "selection.insertbreak" &&
                    (args.find("Type", 0) == nullptr || args.whole("Type", 0) == kPageBreak))) {
            insert({BodyItem::Kind::PageBreak, {}, {}});
        } else if (member == "selection.endkey") {
            if (args.find("Unit", 0) != nullptr && args.whole("Unit", 0) != kStoryUnit) {
                fail("This unit is not supported.");
            }
            leave_shape();
            cursor_ = document().body.size();
        } else if (member == "selection.inlineshapes.addpicture") {
            add_picture(args.text("FileName", 0));
        } else if (member == "selection.goto") {
            go_to(args);
        } else if (member == "selection.shaperange.textframe.textrange.select") {
            selected_box();
            place_ = Place::ShapeText;
        } else if (member == "selection.collapse") {
            if (place_ == Place::Shape) {
                place_ = Place::ShapeText;
            }
        } else if (member == "selection.typetext") {
            type(args.text("Text", 0));
        } else if (member == "selection.insertsymbol") {
            const auto code = static_cast<char32_t>(args.whole("CharacterNumber", 0));
            const std::u16string unit(1, static_cast<char16_t>(code));
            type(fonts::utf16_to_utf8(unit));
        } else {
            fail("Unknown name: " + joined(path));
        }
        changed();
        return 0;
    }

private:
    static std::string joined(const MemberPath& path) {
        std::string text;
        for (const std::string& member : path.members) {
            text += (text.empty() ? "" : ".") + member;
        }
        return text;
    }

    DocxDocument& document() {
        if (document_ == nullptr) {
            fail("This command is not available because no document is open.");
        }
        return *document_;
    }

    static double margin(const AutomationValue& value) {
        const std::optional<double> cm =
            std::holds_alternative<std::string>(value)
                ? margin_cm_from_text(std::get<std::string>(value))
                : std::optional<double>(Arguments::number_of(value, "Margin") / kExactPointsPerCm);
        if (!cm || *cm < 0 || *cm >= DocxDocument::kPageWidthCm / 2) {
            fail("The margin " + value_text(value) + " is not a valid measurement.");
        }
        return *cm;
    }

    static std::uint32_t bgr_to_rgb(const AutomationValue& value) {
        const auto bgr = static_cast<std::uint32_t>(Arguments::number_of(value, "RGB"));
        return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    }

    static Alignment alignment(const AutomationValue& value) {
        switch (static_cast<int>(Arguments::number_of(value, "Alignment"))) {
            case 0:
                return Alignment::Left;
            case 1:
                return Alignment::Centre;
            case 2:
                return Alignment::Right;
            case 3:
                return Alignment::Justify;
            default:
                fail("The value is out of range.");
        }
    }

    static TextDirection direction(const AutomationValue& value) {
        switch (static_cast<int>(Arguments::number_of(value, "Orientation"))) {
            case 0:
            case 1:
                return TextDirection::Horizontal;
            case 2:
            case 5:
                return TextDirection::Upward;
            case 3:
            case 6:
                return TextDirection::Downward;
            default:
                fail("The value is out of range.");
        }
    }

    TextBox& box(ObjectId id) {
        if (id < 1 || static_cast<std::size_t>(id) > document().boxes.size()) {
            fail("The object does not exist.");
        }
        return document().boxes[static_cast<std::size_t>(id) - 1];
    }

    TextBox& selected_box() {
        if (place_ == Place::Body) {
            fail("This member can only be used with a text box selected.");
        }
        return box(selected_);
    }

    RunFormat& format() { return place_ == Place::Body ? body_format_ : box_format_; }

    void select_shape(ObjectId id) {
        box(id);
        place_ = Place::Shape;
        selected_ = id;
        box_format_ = {};
    }

    void leave_shape() { place_ = Place::Body; }

    ObjectId add_textbox(const Arguments& args) {
        DocxDocument& d = document();
        TextBox added;
        added.direction = direction(args.required("Orientation", 0));
        added.left = points_to_emu(args.number("Left", 1));
        added.top = points_to_emu(args.number("Top", 2));
        added.width = points_to_emu(args.number("Width", 3));
        added.height = points_to_emu(args.number("Height", 4));
        added.page = place_ == Place::Body ? d.page_of(cursor_) : box(selected_).page;
        d.boxes.push_back(added);
        return static_cast<ObjectId>(d.boxes.size());
    }

    void insert(BodyItem item) {
        if (place_ != Place::Body) {
            fail("This command is not available in a text box.");
        }
        DocxDocument& d = document();
        cursor_ = std::min(cursor_, d.body.size());
        d.body.insert(d.body.begin() + static_cast<std::ptrdiff_t>(cursor_), std::move(item));
        ++cursor_;
    }

    void type(const std::string& text) {
        if (place_ == Place::Body) {
            insert({BodyItem::Kind::Text, {}, {text, body_format_}});
            return;
        }
        place_ = Place::ShapeText;
        selected_box().runs.push_back({text, box_format_});
    }

    // The picture is kept losslessly as PNG with its resolution, and shown at the size that
    // resolution gives, shrunk to the printable area when larger, as Word does.
    void add_picture(const std::string& file) {
        DocxDocument& d = document();
        if (place_ != Place::Body) {
            fail("This command is not available in a text box.");
        }
        Bitmap picture;
        if (std::optional<Bitmap> handed = hand_off_->take(file)) {
            picture = std::move(*handed);
        } else {
            try {
                picture = read_image(os::path_of(file));  // by its content, as Word reads it
            } catch (const std::exception& error) {
                fail(error.what());
            }
        }
        const int x_ppm =
            picture.x_pixels_per_metre > 0 ? picture.x_pixels_per_metre : kDefaultPixelsPerMetre;
        const int y_ppm =
            picture.y_pixels_per_metre > 0 ? picture.y_pixels_per_metre : kDefaultPixelsPerMetre;
        InlinePicture inline_picture;
        inline_picture.png =
            work_.path() / os::path_of("image" + std::to_string(++pictures_) + ".png");
        PngOptions options = document_png_options();
        options.x_pixels_per_metre = x_ppm;
        options.y_pixels_per_metre = y_ppm;
        const double width = picture.width() * 100.0 * kEmuPerCm / x_ppm;
        const double height = picture.height() * 100.0 * kEmuPerCm / y_ppm;
        const double shrink = std::min({1.0, static_cast<double>(d.printable_width()) / width,
                                        static_cast<double>(d.printable_height()) / height});
        inline_picture.width = static_cast<std::int64_t>(width * shrink);
        inline_picture.height = static_cast<std::int64_t>(height * shrink);
        encode_picture(std::move(picture), inline_picture.png, options);
        insert({BodyItem::Kind::Picture, std::move(inline_picture), {}});
    }

    // The PNG file of a picture is compressed on a worker thread while the next pages are made;
    // a few pictures at most are waiting. A picture that cannot be stored is told for its own
    // page, by the next picture or the save, and ends the run: the document would refer to it.
    void encode_picture(Bitmap picture, const fs::path& png, const PngOptions& options) {
        while (encoding_.size() >= 2 * static_cast<std::size_t>(encoders_.worker_count())) {
            finish_oldest_picture();
        }
        const int page = document().page_of(cursor_);
        encoding_.push_back({page, encoders_.submit([picture = std::move(picture), png, options] {
                                 write_png(png, picture, options);
                             })});
    }

    void finish_oldest_picture() {
        Encoding oldest = std::move(encoding_.front());
        encoding_.pop_front();
        try {
            oldest.done.get();
        } catch (const std::exception& error) {
            throw_picture_not_stored(oldest.page, error);
        }
    }

    [[noreturn]] void throw_picture_not_stored(int page, const std::exception& error) const {
        const auto* known = dynamic_cast<const UserError*>(&error);
        const int reason = known != nullptr ? known->system_error() : 0;
        std::vector<std::string> values{std::to_string(page), work_parent_.string()};
        if (reason == 0) {
            values.emplace_back(error.what());
        }
        UserError failure(msg::kPictureNotStored,
                          "The picture of page " + values[0] +
                              " of the document cannot be stored in the temporary folder " +
                              values[1] + ": " +
                              (reason != 0 ? system_reason(reason) : std::string(error.what())) +
                              ". No document was written.",
                          values);
        if (reason != 0) {
            failure.add_system_reason(reason);
        }
        throw failure;
    }

    void finish_pictures() {
        while (!encoding_.empty()) {
            finish_oldest_picture();
        }
    }

    void go_to(const Arguments& args) {
        if (args.whole("What", 0) != kGoToPage) {
            fail("Only pages can be gone to.");
        }
        const std::optional<int> page = parse_int(args.text("Name", 2));
        if (!page || *page < 1) {
            fail("The page " + args.text("Name", 2) + " does not exist.");
        }
        DocxDocument& d = document();
        const std::vector<std::size_t> starts = d.page_starts();
        // Past the last page, Word goes to the last page.
        cursor_ = starts[std::min<std::size_t>(static_cast<std::size_t>(*page), starts.size()) - 1];
        leave_shape();
    }

    void changed() { saved_state_ = false; }

    // Showing the application shows the document: it is saved when it changed since, unless the
    // run that made it failed.
    void set_visible(bool visible) {
        if (!visible || document_ == nullptr || saved_state_ || run_failed_) {
            return;
        }
        // Written in place in the output folder and published without replacing anything. A file
        // that cannot be written there is the user's error, told in their language.
        finish_pictures();
        try {
            saved_->push_back(publish_under_free_name(*document_, options_.output_folder,
                                                      kWordDocumentName, ".docx"));
        } catch (const FileWriteError&) {
            throw;
        } catch (const std::runtime_error& error) {
            fail(error.what());
        }
        saved_state_ = true;
        if (options_.open) {
            options_.open(saved_->back());
        }
    }

    DocxAutomation::Options options_;
    std::shared_ptr<std::vector<std::string>> saved_;
    std::shared_ptr<PageImageHandOff> hand_off_;
    fs::path work_parent_;
    ScratchFolder work_;
    std::unique_ptr<DocxDocument> document_;
    bool saved_state_ = false;
    Place place_ = Place::Body;
    std::size_t cursor_ = 0;
    ObjectId selected_ = 0;
    RunFormat body_format_;
    RunFormat box_format_;
    int pictures_ = 0;
    bool run_failed_ = false;
    // Destroyed before the work folder: the encoders write into it.
    WorkerPool encoders_;
    struct Encoding {
        int page;  // of the document, from 1
        std::future<void> done;
    };
    std::deque<Encoding> encoding_;
};

}  // namespace

DocxAutomation::DocxAutomation(Options options) : options_(std::move(options)) {}

std::unique_ptr<AutomationObject> DocxAutomation::create(const std::string& class_name) {
    if (lower(class_name) != "word.application") {
        fail("Invalid class string: " + class_name);
    }
    return std::make_unique<DocxApplication>(options_, saved_, hand_off_);
}

}  // namespace loxera::word
