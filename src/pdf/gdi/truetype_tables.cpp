#include "pdf/gdi/truetype_tables.h"

#include <algorithm>

namespace loxera::pdf::gdi {
namespace {

// Big-endian reads that answer none past the end of the table.
std::optional<std::uint16_t> u16(std::string_view table, std::size_t offset) {
    if (offset + 2 > table.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>((static_cast<unsigned char>(table[offset]) << 8) |
                                      static_cast<unsigned char>(table[offset + 1]));
}

std::optional<std::uint32_t> u32(std::string_view table, std::size_t offset) {
    const auto high = u16(table, offset);
    const auto low = u16(table, offset + 2);
    if (!high || !low) {
        return std::nullopt;
    }
    return (static_cast<std::uint32_t>(*high) << 16) | *low;
}

// The offset of the format-4 Unicode subtable, or none.
std::optional<std::size_t> unicode_subtable(std::string_view cmap) {
    const auto count = u16(cmap, 2);
    if (!count) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> symbol;
    std::optional<std::uint32_t> unicode;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t record = 4 + 8 * i;
        const auto platform = u16(cmap, record);
        const auto encoding = u16(cmap, record + 2);
        const auto offset = u32(cmap, record + 4);
        if (!platform || !encoding || !offset) {
            return std::nullopt;
        }
        if (*platform == 3 && *encoding == 1 && !unicode) {
            unicode = offset;
        } else if (*platform == 3 && *encoding == 0 && !symbol) {
            symbol = offset;
        }
    }
    const std::optional<std::uint32_t> chosen = unicode ? unicode : symbol;
    if (!chosen || *chosen % 2 != 0 || *chosen >= cmap.size() || u16(cmap, *chosen) != 4) {
        return std::nullopt;
    }
    return *chosen;
}

}  // namespace

std::vector<WideChar> read_character_map(std::string_view cmap) {
    const auto subtable = unicode_subtable(cmap);
    if (!subtable) {
        return {};
    }
    const std::size_t base = *subtable;
    const auto seg_count_x2 = u16(cmap, base + 6);
    if (!seg_count_x2) {
        return {};
    }
    const std::size_t segments = *seg_count_x2 / 2;
    const std::size_t ends = base + 14;
    const std::size_t starts = ends + 2 * segments + 2;  // after the reserved pad
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t range_offsets = deltas + 2 * segments;

    std::vector<WideChar> characters;
    for (std::size_t s = 0; s < segments; ++s) {
        const auto end = u16(cmap, ends + 2 * s);
        const auto start = u16(cmap, starts + 2 * s);
        const auto delta = u16(cmap, deltas + 2 * s);
        const std::size_t range_offset_at = range_offsets + 2 * s;
        const auto range_offset = u16(cmap, range_offset_at);
        if (!end || !start || !delta || !range_offset) {
            break;
        }
        for (std::uint32_t c = *start; c <= *end; ++c) {
            std::uint16_t glyph = 0;
            if (*range_offset == 0) {
                glyph = static_cast<std::uint16_t>(c + *delta);
            } else {
                // The glyph index array entry, addressed relative to the range offset itself.
                const auto entry = u16(cmap, range_offset_at + *range_offset + 2 * (c - *start));
                if (entry && *entry != 0) {
                    glyph = static_cast<std::uint16_t>(*entry + *delta);
                }
            }
            characters.push_back({static_cast<std::uint16_t>(c), 0, glyph});
        }
    }
    std::stable_sort(characters.begin(), characters.end(),
                     [](const WideChar& a, const WideChar& b) { return a.code < b.code; });
    return characters;
}

void read_widths(std::vector<WideChar>& characters, std::string_view head, std::string_view hhea,
                 std::string_view hmtx) {
    const auto units_per_em = u16(head, 18);
    const auto metrics_count = u16(hhea, 34);
    // A units per em without any of the bits 4 to 14 (below 16, or 32768 alone) gives no widths.
    if (!units_per_em || (*units_per_em & 0x7FF0) == 0 || !metrics_count || *metrics_count == 0) {
        return;
    }
    for (WideChar& character : characters) {
        if (character.glyph == 0) {
            continue;
        }
        const std::size_t metric = std::min<std::size_t>(character.glyph, *metrics_count - 1);
        const auto advance = u16(hmtx, 4 * metric);
        if (advance) {
            // Rounded to the nearest thousandth of an em.
            character.width = static_cast<std::uint16_t>(
                (static_cast<std::uint32_t>(*advance) * 1000 + *units_per_em / 2) / *units_per_em);
        }
    }
}

std::optional<std::string> read_postscript_name(std::string_view name) {
    const auto count = u16(name, 2);
    const auto strings = u16(name, 4);
    if (!count || !strings) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t record = 6 + 12 * i;
        const auto platform = u16(name, record);
        const auto name_id = u16(name, record + 6);
        const auto length = u16(name, record + 8);
        const auto offset = u16(name, record + 10);
        if (!platform || !name_id || !length || !offset) {
            return std::nullopt;
        }
        const std::size_t start = std::size_t{*strings} + *offset;
        if (*name_id != 6 || start + *length > name.size()) {
            continue;
        }
        const std::string_view bytes = name.substr(start, *length);
        std::string text;
        if (*platform == 3 || *platform == 0) {
            // UTF-16BE; a PostScript name is printable ASCII.
            for (std::size_t k = 1; k < bytes.size(); k += 2) {
                if (bytes[k - 1] == 0) {
                    text.push_back(bytes[k]);
                }
            }
        } else {
            text.assign(bytes);
        }
        if (!text.empty()) {
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace loxera::pdf::gdi
