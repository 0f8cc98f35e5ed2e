#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

#include "pdf/fonts/font_catalogue.h"

namespace loxera::fonts {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fc_text(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string pattern_string(const FcPattern* pattern, const char* object, int index = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

// The system's font configuration: its fonts and its substitutions (metric aliases such as
// Arial -> Liberation Sans, the generic families for names it does not know).
class FontconfigCatalogue final : public FontCatalogue {
public:
    FontconfigCatalogue() : config_(FcInitLoadConfigAndFonts()) {
        if (config_ == nullptr) {
            throw std::runtime_error("The font configuration (fontconfig) cannot be loaded.");
        }
    }

    std::vector<std::string> truetype_families() const override {
        PatternPtr pattern(FcPatternCreate());
        FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
        std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
            FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr));
        std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
            FcFontList(config_.get(), pattern.get(), objects.get()));

        std::vector<std::string> families;
        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
            const FcPattern* font = fonts->fonts[i];
            if (pattern_string(font, FC_FONTFORMAT) != "TrueType") {
                continue;  // CFF (PostScript outline) and bitmap formats are not TrueType families
            }
            // A face can carry several family names (the typographic family and the legacy one,
            // such as "DejaVu Sans" and "DejaVu Sans Condensed"); each is a family of its own.
            for (int n = 0;; ++n) {
                std::string name = pattern_string(font, FC_FAMILY, n);
                if (name.empty()) {
                    break;
                }
                families.push_back(std::move(name));
            }
        }
        sort_family_list(families);
        return families;
    }

    std::optional<FaceLocation> best_face(std::string_view family, int weight,
                                          bool italic) const override {
        PatternPtr pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(std::string(family)));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        const PatternPtr found(FcFontMatch(config_.get(), pattern.get(), &result));
        if (found == nullptr || result != FcResultMatch) {
            return std::nullopt;
        }
        FaceLocation face;
        face.file = pattern_string(found.get(), FC_FILE);
        int index = 0;
        FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
        face.index = index;
        face.family = pattern_string(found.get(), FC_FAMILY);
        return face;
    }

private:
    std::unique_ptr<FcConfig, ConfigDeleter> config_;
};

}  // namespace

std::shared_ptr<const FontCatalogue> installed_fonts() {
    return std::make_shared<FontconfigCatalogue>();
}

}  // namespace loxera::fonts
