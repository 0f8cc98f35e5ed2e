#pragma once

#include <cstdint>
#include <string>

namespace loxera::fonts {

// A logical font as GDI describes it (LOGFONTW, 92 bytes on Windows): the request from which a
// face is realised. Heights are device pixels: a negative height asks for that em height, a
// positive one for that cell height (ascent + descent), 0 for the default size.
struct LogicalFont {
    static constexpr int kFaceNameCapacity = 32;  // UTF-16 units, the terminating zero included

    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;   // tenths of a degree
    std::int32_t orientation = 0;  // tenths of a degree
    std::int32_t weight = 0;       // 0 = don't care, 400 = normal, 700 = bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    // At most kFaceNameCapacity - 1 units; set_face_name cuts longer names as GDI does.
    std::u16string face_name;

    void set_face_name(std::u16string name) {
        if (name.size() >= kFaceNameCapacity) {
            name.resize(kFaceNameCapacity - 1);
        }
        face_name = std::move(name);
    }

    friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

// The font a fresh drawing surface selects, and the one the page pictures' texts use: 8 points
// at 96 pixels per inch.
inline constexpr const char* kDefaultFace = "Liberation Sans";
inline constexpr int kDefaultFontHeight = -11;

}  // namespace loxera::fonts
