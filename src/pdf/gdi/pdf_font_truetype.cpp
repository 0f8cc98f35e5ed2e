#include "pdf/gdi/pdf_font_truetype.h"

#include <strings.h>
#include <algorithm>

#include "base/codepage.h"
#include "pdf/gdi/pdf_document_gdi.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_errors.h"
#include "pdf/fonts/utf16.h"

namespace loxera::pdf {
namespace {

constexpr int kFontHeight = -1000;  // one pixel is one thousandth of an em
constexpr std::size_t kToUnicodeBlock = 100;

// A character written with the single-byte font: one that code page 1252 holds, except the C1
// controls U+0080..U+009F, which the code page's bytes 0x80..0x9F do not stand for.
std::optional<std::uint8_t> SingleByteCode(char16_t character) {
    if (character >= 0x80 && character <= 0x9F) {
        return std::nullopt;
    }
    return unicode_to_codepage(character, CodePage::Windows1252);
}

bool IsSpace(char16_t character) {
    return character == 0x20 || character == 0xA0;
}

std::uint8_t StyleOf(const fonts::LogicalFont& font) {
    std::uint8_t style = 0;
    if (font.weight >= 600) {
        style |= kFontBold;
    }
    if (font.italic != 0) {
        style |= kFontItalic;
    }
    if (font.underline != 0) {
        style |= kFontUnderline;
    }
    if (font.strike_out != 0) {
        style |= kFontStrikeOut;
    }
    return style;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

TPdfFontTrueType* TrueType(TPdfFont* font) {
    return dynamic_cast<TPdfFontTrueType*>(font);
}

// Index in the family list (case-insensitive), or -1.
int FindFamily(const std::vector<std::string>& families, const std::string& name) {
    const auto found = std::find_if(families.begin(), families.end(), [&](const std::string& f) {
        return EqualIgnoringCase(f, name);
    });
    return found == families.end() ? -1 : static_cast<int>(found - families.begin());
}

// The last resort for a face that is not installed: Arial when it is listed under that exact
// name, or else the family the system substitutes for it (Liberation Sans on Linux); -1 when
// neither is listed.
int FindArial(const TPdfDocumentGDI& document) {
    const auto& families = document.FamilyNames();
    const auto exact = std::find(families.begin(), families.end(), "Arial");
    if (exact != families.end()) {
        return static_cast<int>(exact - families.begin());
    }
    const std::string substitute = document.FontDevice().substitute("Arial");
    const auto found = std::find(families.begin(), families.end(), substitute);
    return found == families.end() ? -1 : static_cast<int>(found - families.begin());
}

int ResolveFamily(const TPdfDocumentGDI& document, const std::string& name) {
    int index = FindFamily(document.FamilyNames(), name);
    if (index < 0) {
        // The standard PDF names stand for their TrueType families when those are installed.
        static const std::pair<const char*, const char*> kStandard[] = {
            {"Helvetica", "Arial"}, {"Courier", "Courier New"}, {"Times", "Times New Roman"}};
        for (const auto& [standard, replacement] : kStandard) {
            if (name == standard) {
                index = FindFamily(document.FamilyNames(), replacement);
            }
        }
    }
    if (index < 0) {
        index = FindArial(document);
    }
    if (index < 0) {
        throw EPdfInvalidValue("SetFont " + name);
    }
    return index;
}

TPdfDictionary& RegisterDictionary(TPdfDocumentGDI& document) {
    return document.Xref().Register(std::make_unique<TPdfDictionary>(&document.Xref()));
}

std::unique_ptr<TPdfNumber> Number(int value) {
    return std::make_unique<TPdfNumber>(value);
}
std::unique_ptr<TPdfName> Name(std::string value) {
    return std::make_unique<TPdfName>(std::move(value));
}

}  // namespace

std::string TrueTypeBaseName(const std::string& family, std::uint8_t style,
                             const std::optional<std::string>& postscript_name) {
    const bool non_ascii = std::any_of(family.begin(), family.end(),
                                       [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (non_ascii && postscript_name) {
        return *postscript_name;
    }
    std::string base;
    for (char c : family) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 33 && byte <= 126) {
            base.push_back(c);
        }
    }
    switch (style & (kFontBold | kFontItalic)) {
        case kFontBold:
            return base + ",Bold";
        case kFontItalic:
            return base + ",Italic";
        case kFontBold | kFontItalic:
            return base + ",BoldItalic";
        default:
            return base;
    }
}

TPdfFontTrueType::TPdfFontTrueType(Tag, TPdfDictionary& dictionary, TPdfDocumentGDI& document,
                                   const fonts::LogicalFont& font, int family_index,
                                   std::uint8_t style, std::string base_name)
    : TPdfFont(&dictionary),
      document_(document),
      logical_font_(font),
      family_index_(family_index),
      style_(style),
      base_name_(std::move(base_name)) {}

TPdfFontTrueType::~TPdfFontTrueType() = default;

std::unique_ptr<TPdfFontTrueType> TPdfFontTrueType::Create(TPdfDocumentGDI& document,
                                                           const fonts::LogicalFont& font,
                                                           int family_index, std::uint8_t style,
                                                           const std::string& family) {
    // The face is realised first: a non-ASCII family takes its base name from the face.
    auto face = document.FontDevice().realize(font);
    std::string base_name =
        TrueTypeBaseName(family, style, gdi::read_postscript_name(face->freetype_face()));
    TPdfDictionary& dictionary = RegisterDictionary(document);
    auto made = std::make_unique<TPdfFontTrueType>(Tag{}, dictionary, document, font, family_index,
                                                   style, std::move(base_name));
    made->face_ = std::move(face);
    made->MakeSingleByte();
    return made;
}

void TPdfFontTrueType::MakeSingleByte() {
    TPdfDictionary& dictionary = Data();
    dictionary.AddItem("Type", Name("Font"));
    dictionary.AddItem("BaseFont", Name(base_name_));
    dictionary.AddItem("Subtype", Name("TrueType"));
    dictionary.AddItem("Encoding", Name("WinAnsiEncoding"));

    const fonts::TextMetrics& text = face_->text_metrics();
    const fonts::OutlineMetrics& outline = face_->outline_metrics();
    default_width_ = static_cast<std::uint16_t>(face_->advance(U' '));
    for (int code = 32; code < 256; ++code) {
        const char32_t character =
            codepage_to_unicode(static_cast<unsigned char>(code), CodePage::Windows1252);
        widths_[static_cast<std::size_t>(code - 32)] =
            text.variable_pitch ? static_cast<std::uint16_t>(face_->advance(character))
                                : default_width_;
    }

    TPdfDictionary& descriptor = RegisterDictionary(document_);
    descriptor.AddItem("Type", Name("FontDescriptor"));
    descriptor.AddItem("FontName", Name(base_name_));
    descriptor.AddItem("Ascent", Number(outline.ascent));
    descriptor.AddItem("CapHeight", Number(666));
    descriptor.AddItem("Descent", Number(outline.descent));
    descriptor.AddItem("ItalicAngle", Number(outline.italic_angle));
    descriptor.AddItem("StemV", Number(87));
    descriptor.AddItem("Flags", Number(32));  // non-symbolic
    auto& box = descriptor.AddItem("FontBBox", std::make_unique<TPdfArray>());
    for (int value : {outline.font_box.left, outline.font_box.bottom, outline.font_box.right,
                      outline.font_box.top}) {
        box.AddItem(Number(value));
    }
    dictionary.AddItem("FontDescriptor", descriptor);
    descriptor_ = &descriptor;
}

TPdfFontTrueType& TPdfFontTrueType::Companion() {
    if (companion_ == nullptr) {
        TPdfDictionary& dictionary = RegisterDictionary(document_);
        auto companion = std::make_unique<TPdfFontTrueType>(
            Tag{}, dictionary, document_, logical_font_, family_index_, style_, base_name_);
        companion->MakeCompanionOf(*this);
        companion_ = companion.get();
        document_.AddFont(std::move(companion));
    }
    return *companion_;
}

void TPdfFontTrueType::MakeCompanionOf(TPdfFontTrueType& single_byte) {
    single_byte_ = &single_byte;
    TPdfDictionary& dictionary = Data();
    dictionary.AddItem("Type", Name("Font"));
    dictionary.AddItem("BaseFont", Name(base_name_));
    dictionary.AddItem("Subtype", Name("Type0"));
    dictionary.AddItem("Encoding", Name("Identity-H"));

    all_wide_ = gdi::read_character_map(single_byte.face_->freetype_face());
}

int TPdfFontTrueType::CodeWidth(std::uint8_t code) const {
    return code < 32 ? single_byte_->default_width_ : single_byte_->widths_[code - 32u];
}

const gdi::WideChar& TPdfFontTrueType::UsedWide(char16_t character) {
    TPdfFontTrueType& font = *single_byte_;
    auto [entry, added] = font.used_wide_.try_emplace(character);
    if (added) {
        const std::vector<gdi::WideChar>& all = font.Companion().all_wide_;
        const auto found =
            std::lower_bound(all.begin(), all.end(), character,
                             [](const gdi::WideChar& c, char16_t code) { return c.code < code; });
        entry->second = {character, 0, 0};
        if (found != all.end() && found->code == character) {
            entry->second = *found;
        }
    }
    return entry->second;
}

std::uint16_t TPdfFontTrueType::WideGlyph(char16_t character) {
    return UsedWide(character).glyph;
}

int TPdfFontTrueType::WideWidth(char16_t character) {
    return UsedWide(character).width;
}

void TPdfFontTrueType::Complete() {
    if (IsUnicode()) {
        CompleteCompanion();
    } else {
        CompleteSingleByte();
    }
}

void TPdfFontTrueType::CompleteSingleByte() {
    int first = -1;
    int last = -1;
    for (int code = 32; code < 256; ++code) {
        if (used_codes_.test(static_cast<std::size_t>(code))) {
            first = first < 0 ? code : first;
            last = code;
        }
    }
    if (first < 0) {
        return;
    }
    TPdfDictionary& dictionary = Data();
    dictionary.AddItem("FirstChar", Number(first));
    dictionary.AddItem("LastChar", Number(last));
    std::string widths = "[";
    for (int code = first; code <= last; ++code) {
        widths += used_codes_.test(static_cast<std::size_t>(code))
                      ? std::to_string(widths_[static_cast<std::size_t>(code - 32)]) + " "
                      : "0 ";
    }
    dictionary.AddItem("Widths", std::make_unique<TPdfRawText>(widths + "]"));
}

std::string TPdfFontTrueType::WArray() const {
    std::string w = "[";
    for (const auto& [code, character] : single_byte_->used_wide_) {
        if (character.width != 0 || character.glyph != 0) {
            w += std::to_string(character.glyph) + "[" + std::to_string(character.width) + "]";
        }
    }
    return w + "]";
}

void TPdfFontTrueType::CompleteCompanion() {
    auto descendant = std::make_unique<TPdfDictionary>(&document_.Xref());
    descendant->AddItem("Type", Name("Font"));
    descendant->AddItem("Subtype", Name("CIDFontType2"));
    descendant->AddItem("BaseFont", Name(base_name_));
    descendant->AddItem(
        "CIDSystemInfo",
        std::make_unique<TPdfRawText>("<<\n/Ordering(Identity)/Registry(Adobe)/Supplement 0\n>>"));
    descendant->AddItem("DW", Number(single_byte_->default_width_));
    descendant->AddItem("W", std::make_unique<TPdfRawText>(WArray()));
    descendant->AddItem("FontDescriptor", *single_byte_->descriptor_);
    TPdfDictionary& registered = document_.Xref().Register(std::move(descendant));
    auto& descendants = Data().AddItem("DescendantFonts", std::make_unique<TPdfArray>());
    descendants.AddItem(registered);
    AddToUnicodeMap();
}

// The map from glyph numbers back to code points. Its code space is the whole two-byte range of
// Identity-H, so that every glyph number written in the content lies inside it.
void TPdfFontTrueType::AddToUnicodeMap() {
    TPdfStream& stream = document_.Xref().Register(document_.CreateStream());
    TPdfWrite& out = stream.Writer();
    out.Add("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<<\n");
    out.Add("/Registry (").Add(ShortName()).Add("+0)\n");
    out.Add("/Ordering (UCS)\n/Supplement 0\n>> def\n");
    out.Add("/CMapName /").Add(ShortName()).Add("+0 def\n");
    out.Add("/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");

    std::vector<gdi::WideChar> used;
    for (const auto& [code, character] : single_byte_->used_wide_) {
        used.push_back(character);
    }
    for (std::size_t start = 0; start < used.size(); start += kToUnicodeBlock) {
        const auto begin = used.begin() + static_cast<std::ptrdiff_t>(start);
        const auto end = used.begin() + static_cast<std::ptrdiff_t>(
                                            std::min(used.size(), start + kToUnicodeBlock));
        const auto mapped = [](const gdi::WideChar& c) { return c.width != 0 || c.glyph != 0; };
        out.Add(static_cast<std::int32_t>(std::count_if(begin, end, mapped))).Add(" beginbfchar\n");
        for (auto character = begin; character != end; ++character) {
            if (mapped(*character)) {
                out.Add('<').AddHex4(character->glyph).Add("> <").AddHex4(character->code);
                out.Add(">\n");
            }
        }
        out.Add("endbfchar\n");
    }
    out.Add("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend");
    Data().AddItem("ToUnicode", stream);
}

void SetFont(TPdfCanvas& canvas, const fonts::LogicalFont& font, float size) {
    TPdfDocumentGDI& document = GdiDocument(canvas);
    for (const auto& existing : document.Fonts()) {
        TPdfFontTrueType* candidate = TrueType(existing.get());
        if (candidate != nullptr && !candidate->IsUnicode() &&
            candidate->LogicalFont().weight == font.weight &&
            candidate->LogicalFont().italic == font.italic &&
            EqualIgnoringCase(fonts::utf16_to_utf8(candidate->LogicalFont().face_name),
                              fonts::utf16_to_utf8(font.face_name))) {
            canvas.SetPDFFont(candidate, size);
            return;
        }
    }
    SetFont(canvas, fonts::utf16_to_utf8(font.face_name), StyleOf(font), font.char_set, size);
}

void SetFont(TPdfCanvas& canvas, const std::string& family, std::uint8_t style,
             std::uint8_t char_set, float size) {
    TPdfDocumentGDI& document = GdiDocument(canvas);
    const int index = ResolveFamily(document, family);
    const int family_index = index + 1;

    TPdfFontTrueType* chosen = nullptr;
    for (const auto& existing : document.Fonts()) {
        TPdfFontTrueType* candidate = TrueType(existing.get());
        if (candidate != nullptr && !candidate->IsUnicode() &&
            candidate->FamilyIndex() == family_index && candidate->Style() == style &&
            candidate->LogicalFont().char_set == char_set) {
            chosen = candidate;
            break;
        }
    }
    if (chosen == nullptr) {
        const std::string& name = document.FamilyNames()[static_cast<std::size_t>(index)];
        fonts::LogicalFont logical;
        logical.height = kFontHeight;
        logical.weight = style & kFontBold ? 700 : 400;
        logical.italic = style & kFontItalic ? 1 : 0;
        logical.underline = style & kFontUnderline ? 1 : 0;
        logical.strike_out = style & kFontStrikeOut ? 1 : 0;
        logical.char_set = char_set;
        logical.set_face_name(fonts::utf8_to_utf16(name));
        chosen = static_cast<TPdfFontTrueType*>(&document.AddFont(
            TPdfFontTrueType::Create(document, logical, family_index, style, name)));
    }
    canvas.SetPDFFont(chosen, size);
}

void ShowText(TPdfCanvas& canvas, std::u16string_view text) {
    TPdfWrite* out = canvas.ContentWriter();
    TPdfPage& page = canvas.GetPage();
    TPdfFontTrueType* current = TrueType(page.CurrentFont());
    if (out == nullptr || current == nullptr) {
        return;
    }
    TPdfFontTrueType& font = current->SingleByteFont();
    const float size = page.CurrentFontSize();

    for (std::size_t i = 0; i < text.size();) {
        if (SingleByteCode(text[i])) {
            if (page.CurrentFont() != &font) {
                canvas.SetPDFFont(&font, size);
            }
            out->Add('(');
            for (; i < text.size(); ++i) {
                std::optional<std::uint8_t> code = SingleByteCode(text[i]);
                if (!code) {
                    break;
                }
                if (*code == 0xA0) {
                    code = 0x20;
                }
                if (*code == '(' || *code == ')' || *code == '\\') {
                    out->Add('\\');
                }
                out->Add(static_cast<char>(*code));
                font.MarkUsed(*code);
            }
            out->Add(") Tj\n");
        } else {
            TPdfFontTrueType& companion = font.Companion();
            if (page.CurrentFont() != &companion) {
                canvas.SetPDFFont(&companion, size);
            }
            out->Add('<');
            for (; i < text.size() && (!SingleByteCode(text[i]) || IsSpace(text[i])); ++i) {
                out->AddHex4(font.WideGlyph(text[i]));
            }
            out->Add("> Tj\n");
        }
    }
}

float TextWidth(TPdfCanvas& canvas, std::u16string_view text) {
    TPdfPage& page = canvas.GetPage();
    TPdfFontTrueType* current = TrueType(page.CurrentFont());
    if (current == nullptr) {
        return 0;
    }
    TPdfFontTrueType& font = current->SingleByteFont();
    long long thousandths = 0;
    for (char16_t character : text) {
        const std::optional<std::uint8_t> code = SingleByteCode(character);
        thousandths += code ? font.CodeWidth(*code) : font.WideWidth(character);
    }
    return static_cast<float>(thousandths) * page.CurrentFontSize() / 1000.0f;
}

}  // namespace loxera::pdf
