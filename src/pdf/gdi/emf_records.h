#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "pdf/fonts/logical_font.h"

// The records of a page drawing surface. They carry the numbers and the fields of the enhanced
// metafile (EMF) records of the same name, so that the playback reads like one over a real EMF;
// they are kept as typed values in memory rather than as bytes. Coordinates are surface units
// (pixels of the screen-compatible device), origin top-left, y downward.
namespace loxera::pdf::gdi {

// 0x00BBGGRR, as GDI's COLORREF.
using ColourRef = std::uint32_t;

constexpr ColourRef rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<ColourRef>(red) | (static_cast<ColourRef>(green) << 8) |
           (static_cast<ColourRef>(blue) << 16);
}

struct PointL {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PointL&, const PointL&) = default;
};

struct SizeL {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const SizeL&, const SizeL&) = default;
};

// GDI rectangles: right and bottom exclusive for drawing calls; record bounds are inclusive.
struct RectL {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const RectL&, const RectL&) = default;
};

struct XForm {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// Pen styles (PS_*), brush styles (BS_*), text alignment (TA_*), ext-text-out options (ETO_*),
// background modes, and the high bit that marks a stock object handle.
enum PenStyle : std::uint32_t {
    kPsSolid = 0,
    kPsDash = 1,
    kPsDot = 2,
    kPsDashDot = 3,
    kPsDashDotDot = 4,
    kPsNull = 5
};
enum BrushStyle : std::uint32_t { kBsSolid = 0, kBsNull = 1 };
enum TextAlign : std::uint32_t {
    kTaTop = 0,
    kTaLeft = 0,
    kTaRight = 2,
    kTaCenter = 6,
    kTaBottom = 8,
    kTaBaseline = 24
};
enum TextOptions : std::uint32_t { kEtoOpaque = 2, kEtoClipped = 4 };
enum BackgroundMode : std::uint32_t { kTransparent = 1, kOpaque = 2 };
constexpr std::uint32_t kStockObject = 0x80000000u;

struct EmrHeader {
    static constexpr std::uint32_t kType = 1;
    SizeL device_pixels;        // the surface's width and height
    std::uint32_t handles = 1;  // entries of the object table, the unused entry 0 included
};

template <std::uint32_t Type>
struct EmrPoints {
    static constexpr std::uint32_t kType = Type;
    RectL bounds;  // inclusive
    std::vector<PointL> points;
};
using EmrPolygon = EmrPoints<3>;
using EmrPolyline = EmrPoints<4>;
using EmrPolygon16 = EmrPoints<86>;  // points that fit in 16 bits
using EmrPolyline16 = EmrPoints<87>;

template <std::uint32_t Type>
struct EmrExtent {
    static constexpr std::uint32_t kType = Type;
    SizeL extent;
};
using EmrSetWindowExtEx = EmrExtent<9>;
using EmrSetViewportExtEx = EmrExtent<11>;

template <std::uint32_t Type>
struct EmrOrigin {
    static constexpr std::uint32_t kType = Type;
    PointL origin;
};
using EmrSetWindowOrgEx = EmrOrigin<10>;
using EmrSetViewportOrgEx = EmrOrigin<12>;

struct EmrEof {
    static constexpr std::uint32_t kType = 14;
};

template <std::uint32_t Type>
struct EmrMode {
    static constexpr std::uint32_t kType = Type;
    std::uint32_t mode = 0;
};
using EmrSetBkMode = EmrMode<18>;
using EmrSetTextAlign = EmrMode<22>;

template <std::uint32_t Type>
struct EmrColour {
    static constexpr std::uint32_t kType = Type;
    ColourRef colour = 0;
};
using EmrSetTextColor = EmrColour<24>;
using EmrSetBkColor = EmrColour<25>;

struct EmrMoveToEx {
    static constexpr std::uint32_t kType = 27;
    PointL point;
};

struct EmrSaveDC {
    static constexpr std::uint32_t kType = 33;
};

struct EmrRestoreDC {
    static constexpr std::uint32_t kType = 34;
    std::int32_t relative = -1;
};

struct EmrSetWorldTransform {
    static constexpr std::uint32_t kType = 35;
    XForm xform;
};

template <std::uint32_t Type>
struct EmrHandle {
    static constexpr std::uint32_t kType = Type;
    std::uint32_t handle = 0;
};
using EmrSelectObject = EmrHandle<37>;
using EmrDeleteObject = EmrHandle<40>;

struct EmrCreatePen {
    static constexpr std::uint32_t kType = 38;
    std::uint32_t handle = 0;
    std::uint32_t style = kPsSolid;
    PointL width;  // only x is used
    ColourRef colour = 0;
};

struct EmrCreateBrushIndirect {
    static constexpr std::uint32_t kType = 39;
    std::uint32_t handle = 0;
    std::uint32_t style = kBsSolid;
    ColourRef colour = 0;
    std::uint32_t hatch = 0;
};

template <std::uint32_t Type>
struct EmrBox {
    static constexpr std::uint32_t kType = Type;
    RectL box;  // right and bottom exclusive
};
using EmrEllipse = EmrBox<42>;
using EmrRectangle = EmrBox<43>;

struct EmrRoundRect {
    static constexpr std::uint32_t kType = 44;
    RectL box;
    SizeL corner;
};

struct EmrLineTo {
    static constexpr std::uint32_t kType = 54;
    PointL point;
};

struct EmrExtCreateFontIndirectW {
    static constexpr std::uint32_t kType = 82;
    std::uint32_t handle = 0;
    fonts::LogicalFont font;
};

struct EmrExtTextOutW {
    static constexpr std::uint32_t kType = 84;
    RectL bounds;  // inclusive bounds of what the record paints
    PointL reference;
    std::uint32_t options = 0;
    RectL rectangle;  // the opaque / clip rectangle; {0, 0, -1, -1} when there is none
    std::u16string text;
    std::vector<std::int32_t> advances;  // one per UTF-16 unit, surface units
};

using Record =
    std::variant<EmrHeader, EmrPolygon, EmrPolyline, EmrPolygon16, EmrPolyline16, EmrSetWindowExtEx,
                 EmrSetViewportExtEx, EmrSetWindowOrgEx, EmrSetViewportOrgEx, EmrEof, EmrSetBkMode,
                 EmrSetTextAlign, EmrSetTextColor, EmrSetBkColor, EmrMoveToEx, EmrSaveDC,
                 EmrRestoreDC, EmrSetWorldTransform, EmrSelectObject, EmrDeleteObject, EmrCreatePen,
                 EmrCreateBrushIndirect, EmrEllipse, EmrRectangle, EmrRoundRect, EmrLineTo,
                 EmrExtCreateFontIndirectW, EmrExtTextOutW>;

// The EMR_* number of a record.
inline std::uint32_t record_type(const Record& record) {
    return std::visit([](const auto& r) { return r.kType; }, record);
}

}  // namespace loxera::pdf::gdi
