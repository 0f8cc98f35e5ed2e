#include "pdf/fonts/font_system.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "pdf/fonts/font_catalogue.h"
#include "pdf/fonts/font_file.h"
#include "pdf/fonts/utf16.h"

namespace loxera::fonts {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using LibraryPtr = std::shared_ptr<FT_LibraryRec_>;

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// The vertical metrics that GDI derives its text metrics from: the Windows ascent and descent
// of the OS/2 table, or the horizontal header's when the face has no OS/2 table.
struct VerticalMetrics {
    int win_ascent;
    int win_descent;
    int typo_ascent;
    int typo_descent;
};

VerticalMetrics vertical_metrics(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        return {os2->usWinAscent, os2->usWinDescent, os2->sTypoAscender, os2->sTypoDescender};
    }
    return {face->ascender, -face->descender, face->ascender, face->descender};
}

// The em height in pixels for a GDI height: negative = em height, positive = cell height.
double em_pixels(std::int32_t height, const VerticalMetrics& metrics, int units_per_em) {
    constexpr double kDefaultEmPixels = 12.0 * kScreenPixelsPerInch / kPointsPerInch;  // 12 points
    if (height < 0) {
        return -static_cast<double>(height);
    }
    if (height == 0) {
        return kDefaultEmPixels;
    }
    return static_cast<double>(height) * units_per_em /
           std::max(1, metrics.win_ascent + metrics.win_descent);
}

FT_ULong sfnt_tag(std::string_view tag) {
    FT_ULong value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char c = i < tag.size() ? static_cast<unsigned char>(tag[i]) : ' ';
        value = (value << 8) | c;
    }
    return value;
}

}  // namespace

struct RealizedFont::Impl {
    LibraryPtr library;  // declared first so that the face is released before the library
    FacePtr face;
    std::string family;
    double scale = 0;  // pixels per font unit
    double em = 0;     // em height in pixels
    TextMetrics text;
    OutlineMetrics outline;

    int pixels(double units) const { return static_cast<int>(std::lround(units * scale)); }
};

RealizedFont::RealizedFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RealizedFont::~RealizedFont() = default;

const std::string& RealizedFont::family() const {
    return impl_->family;
}
const TextMetrics& RealizedFont::text_metrics() const {
    return impl_->text;
}
const OutlineMetrics& RealizedFont::outline_metrics() const {
    return impl_->outline;
}

int RealizedFont::advance(char32_t code) const {
    FT_Face face = impl_->face.get();
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (glyph == 0) {
        return 0;
    }
    // Unscaled, unhinted advance: the design width, scaled and rounded once.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        return 0;
    }
    return impl_->pixels(static_cast<double>(face->glyph->advance.x));
}

GlyphImage RealizedFont::render(char32_t code) const {
    FT_Face face = impl_->face.get();
    GlyphImage image;
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    // At 72 dots per inch a size in points is a size in pixels; FreeType takes 1/64 units.
    if (glyph == 0 ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(impl_->em * 64)), 72, 72) !=
            0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return image;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.rows);
    for (int y = 0; y < image.rows; ++y) {
        // A negative pitch means the rows are stored bottom-up.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        if (bitmap.pitch < 0) {
            row = bitmap.buffer + static_cast<std::ptrdiff_t>(image.rows - 1 - y) * -bitmap.pitch;
        }
        std::copy_n(row, image.width,
                    image.coverage.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    }
    return image;
}

std::string RealizedFont::table(std::string_view tag) const {
    FT_Face face = impl_->face.get();
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, sfnt_tag(tag), 0, nullptr, &length) != 0 || length == 0) {
        return {};
    }
    std::string bytes(length, '\0');
    if (FT_Load_Sfnt_Table(face, sfnt_tag(tag), 0, reinterpret_cast<FT_Byte*>(bytes.data()),
                           &length) != 0) {
        return {};
    }
    return bytes;
}

FT_FaceRec_* RealizedFont::freetype_face() const {
    return impl_->face.get();
}

struct FontSystem::State {
    std::shared_ptr<const FontCatalogue> catalogue;
    LibraryPtr library;
};

FontSystem::FontSystem() : FontSystem(installed_fonts()) {}

FontSystem::FontSystem(std::shared_ptr<const FontCatalogue> catalogue)
    : state_(std::make_unique<State>()) {
    state_->catalogue = std::move(catalogue);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("The font library (FreeType) cannot be initialised.");
    }
    state_->library = LibraryPtr(library, LibraryDeleter{});
}

FontSystem::~FontSystem() = default;

std::vector<std::string> FontSystem::truetype_families() const {
    return state_->catalogue->truetype_families();
}

std::string FontSystem::substitute(std::string_view family) const {
    return state_->catalogue->substitute(family);
}

std::unique_ptr<RealizedFont> FontSystem::realize(const LogicalFont& font) const {
    const std::string face_name = utf16_to_utf8(font.face_name);
    const int weight = font.weight == 0 ? 400 : font.weight;
    const std::optional<FaceLocation> found =
        state_->catalogue->best_face(face_name, weight, font.italic != 0);
    FT_Face raw_face = nullptr;
    if (!found || found->file.empty() ||
        open_font_file(state_->library.get(), found->file, found->index, &raw_face) != 0) {
        throw std::runtime_error("The font \"" + face_name + "\" cannot be loaded.");
    }

    auto impl = std::make_unique<RealizedFont::Impl>();
    impl->library = state_->library;
    impl->face.reset(raw_face);
    impl->family = found->family;

    const FT_Face face = impl->face.get();
    const int units_per_em = std::max<int>(1, face->units_per_EM);
    const VerticalMetrics vertical = vertical_metrics(face);
    const double em = em_pixels(font.height, vertical, units_per_em);
    impl->scale = em / units_per_em;
    impl->em = em;

    TextMetrics& text = impl->text;
    text.ascent = impl->pixels(vertical.win_ascent);
    text.descent = impl->pixels(vertical.win_descent);
    text.height = text.ascent + text.descent;
    text.internal_leading = text.height - static_cast<int>(std::lround(em));
    text.variable_pitch = !FT_IS_FIXED_WIDTH(face);

    OutlineMetrics& outline = impl->outline;
    outline.ascent = impl->pixels(vertical.typo_ascent);
    outline.descent = impl->pixels(vertical.typo_descent);
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    if (post != nullptr) {
        outline.italic_angle = static_cast<int>(std::lround(post->italicAngle / 65536.0));
    }
    outline.font_box = {impl->pixels(face->bbox.xMin), impl->pixels(face->bbox.yMin),
                        impl->pixels(face->bbox.xMax), impl->pixels(face->bbox.yMax)};
    return std::make_unique<RealizedFont>(std::move(impl));
}

}  // namespace loxera::fonts
