#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace loxera::word {

// The document model of the DOCX back end: the main text as a list of items (page breaks,
// inline pictures, typed text), text boxes anchored to pages, and the page set-up, laid out into
// A4 portrait pages the way the Word export relies on and written as an OOXML package.
//
// Lengths are EMU (English metric units, 914400 per inch, 360000 per centimetre) unless named
// otherwise.

inline constexpr std::int64_t kEmuPerCm = 360000;
inline constexpr std::int64_t kEmuPerPoint = 12700;

// Formatting of typed text; unset fields keep the document's defaults.
struct RunFormat {
    std::optional<double> size_points;
    std::optional<std::uint32_t> colour;  // 0xRRGGBB
    bool bold = false;
};

struct TextRun {
    std::string text;  // UTF-8
    RunFormat format;
};

enum class Alignment { Left, Centre, Right, Justify };

// A picture in the main text, kept as a PNG file in the back end's work folder.
struct InlinePicture {
    std::filesystem::path png;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

struct BodyItem {
    enum class Kind { PageBreak, Picture, Text };
    Kind kind = Kind::Text;
    InlinePicture picture;  // Picture
    TextRun text;           // Text
};

enum class TextDirection { Horizontal, Upward, Downward };

// A text box placed on page `page` (from 1) at a position from the page's top-left corner.
struct TextBox {
    int page = 1;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Internal margins; Word's defaults are 0.1 inch left and right, 0.05 inch top and bottom.
    std::int64_t inset_left = 91440;
    std::int64_t inset_right = 91440;
    std::int64_t inset_top = 45720;
    std::int64_t inset_bottom = 45720;
    std::uint32_t fill = 0xFFFFFF;
    Alignment alignment = Alignment::Left;
    TextDirection direction = TextDirection::Horizontal;
    std::vector<TextRun> runs;
};

struct PageMargins {
    double top_cm = 2.5;
    double bottom_cm = 2.5;
    double left_cm = 2.5;
    double right_cm = 2.5;
};

class DocxDocument {
public:
    static constexpr double kPageWidthCm = 21.0;
    static constexpr double kPageHeightCm = 29.7;

    PageMargins margins;
    std::vector<BodyItem> body;
    std::vector<TextBox> boxes;

    std::int64_t printable_width() const;
    std::int64_t printable_height() const;

    // The first body item of each page, laid out as Word does for this content: a page break
    // ends its page; a picture that does not fit below what its page already holds starts the
    // next one. There is always at least one page; a page after a final break is empty (its
    // start is body.size()).
    std::vector<std::size_t> page_starts() const;
    // The page (from 1) that holds the insertion point before body item `index`; an index at the
    // end of the body lies on the last page.
    int page_of(std::size_t index) const;

    // Writes the OOXML package to `file` (a new file; the caller publishes it as
    // `published_as`). Throws FileWriteError when the disk refuses it, else std::runtime_error;
    // both name `published_as`.
    void write(const std::filesystem::path& file, const std::filesystem::path& published_as) const;
};

// Text of a margin as Word takes it: centimetres, either decimal separator, an optional "cm".
// Gives nothing when the text is no length.
std::optional<double> margin_cm_from_text(const std::string& text);

}  // namespace loxera::word
