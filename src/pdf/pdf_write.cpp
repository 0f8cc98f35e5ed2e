#include "pdf/pdf_write.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "pdf/pdf_output.h"

namespace loxera::pdf {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// "00" "01" ... "99": the two digits of every number below 100.
constexpr std::array<char, 200> MakeTwoDigitTable() {
    std::array<char, 200> table{};
    for (int i = 0; i < 100; ++i) {
        table[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        table[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return table;
}
constexpr std::array<char, 200> kTwoDigits = MakeTwoDigitTable();

// Writes the decimal digits of `value` right-aligned ending just before `end`; returns the first.
char* FormatDigits(std::uint64_t value, char* end) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

bool IsNameEscaped(unsigned char byte) {
    if (byte <= 0x20 || byte >= 0x7F) {
        return true;
    }
    return std::strchr("#%()/<>[]{}", byte) != nullptr;
}

// The Windows default colour scheme, indexed by system colour number (COLOR_SCROLLBAR = 0 ...
// COLOR_MENUBAR = 30), as 0x00BBGGRR.
constexpr std::array<PdfColor, 31> kSystemColors = {
    PdfRGB(200, 200, 200), PdfRGB(0, 0, 0),       PdfRGB(153, 180, 209), PdfRGB(191, 205, 219),
    PdfRGB(240, 240, 240), PdfRGB(255, 255, 255), PdfRGB(100, 100, 100), PdfRGB(0, 0, 0),
    PdfRGB(0, 0, 0),       PdfRGB(0, 0, 0),       PdfRGB(180, 180, 180), PdfRGB(244, 247, 252),
    PdfRGB(171, 171, 171), PdfRGB(0, 120, 215),   PdfRGB(255, 255, 255), PdfRGB(240, 240, 240),
    PdfRGB(160, 160, 160), PdfRGB(109, 109, 109), PdfRGB(0, 0, 0),       PdfRGB(0, 0, 0),
    PdfRGB(255, 255, 255), PdfRGB(105, 105, 105), PdfRGB(227, 227, 227), PdfRGB(0, 0, 0),
    PdfRGB(255, 255, 225), PdfRGB(0, 0, 0),       PdfRGB(0, 102, 204),   PdfRGB(185, 209, 234),
    PdfRGB(215, 228, 242), PdfRGB(0, 120, 215),   PdfRGB(240, 240, 240)};

}  // namespace

PdfColor PdfSystemColor(int index) {
    if (index < 0 || index >= static_cast<int>(kSystemColors.size())) {
        return PdfRGB(0, 0, 0);
    }
    return kSystemColors[static_cast<std::size_t>(index)];
}

TPdfWrite::TPdfWrite(PdfOutputStream& destination, CodePage code_page)
    : destination_(destination), code_page_(code_page), base_position_(destination.Size()) {}

TPdfWrite& TPdfWrite::Add(char byte) {
    if (fill_ == kBufferSize) {
        Flush();
    }
    buffer_[fill_++] = byte;
    return *this;
}

TPdfWrite& TPdfWrite::Add(std::string_view text) {
    return Add(text.data(), text.size());
}

TPdfWrite& TPdfWrite::Add(const void* bytes, std::size_t count) {
    if (count <= kBufferSize - fill_) {
        std::memcpy(buffer_ + fill_, bytes, count);
        fill_ += count;
        return *this;
    }
    Flush();
    destination_.Write(static_cast<const char*>(bytes), count);
    moved_ += static_cast<std::int64_t>(count);
    return *this;
}

TPdfWrite& TPdfWrite::Add(std::int32_t value) {
    return Add(static_cast<std::int64_t>(value));
}

TPdfWrite& TPdfWrite::Add(std::int64_t value) {
    const bool negative = value < 0;
    // Negate in unsigned arithmetic so that the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    AddDigits(magnitude, negative);
    return *this;
}

void TPdfWrite::AddDigits(std::uint64_t magnitude, bool negative) {
    if (!negative && magnitude < 10) {
        Add(static_cast<char>('0' + magnitude));
    } else if (!negative && magnitude < 100) {
        Add(&kTwoDigits[static_cast<std::size_t>(2 * magnitude)], 2);
    } else {
        char scratch[24];
        char* const end = scratch + sizeof scratch;
        char* first = FormatDigits(magnitude, end);
        if (negative) {
            *--first = '-';
        }
        Add(first, static_cast<std::size_t>(end - first));
    }
}

TPdfWrite& TPdfWrite::AddWithSpace(std::int32_t value) {
    return Add(value).Add(' ');
}

TPdfWrite& TPdfWrite::AddWithSpace(long double value) {
    if (!std::isfinite(value) || std::fabs(value) < 0.01L) {
        return Add("0 ");
    }
    // Step one: 18 significant digits, correctly rounded (ties to even), as d.ddd...e+x.
    char text[48];
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
    char digits[20];  // the 18 significant digits, one spare in front for a carry
    digits[0] = '0';
    digits[1] = text[0];
    std::memcpy(digits + 2, text + 2, 17);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);

    // Step two: the value times 100, rounded half away from zero, is the digits up to index
    // `last` (digit i of `digits` weighs 10^(exponent - i + 1)).
    const int last = exponent + 3;  // >= 1, since the magnitude is at least 0.01
    int kept = 19;
    int zeros = 0;
    if (last < 18) {
        kept = last + 1;
        if (digits[kept] >= '5') {
            int i = last;
            while (digits[i] == '9') {
                digits[i--] = '0';
            }
            ++digits[i];
        }
    } else {
        zeros = last - 18;
    }
    const char* number = digits[0] == '0' ? digits + 1 : digits;
    const int length = static_cast<int>(digits + kept - number) + zeros;
    auto digit_at = [&](int i) { return i < length - zeros ? number[i] : '0'; };

    if (value < 0) {
        Add('-');
    }
    if (length <= 2) {
        Add('0');
    }
    for (int i = 0; i < length - 2; ++i) {
        Add(digit_at(i));
    }
    const char tenths = length >= 2 ? digit_at(length - 2) : '0';
    const char hundredths = digit_at(length - 1);
    if (hundredths != '0') {
        Add('.').Add(tenths).Add(hundredths);
    } else if (tenths != '0') {
        Add('.').Add(tenths);
    }
    return Add(' ');
}

TPdfWrite& TPdfWrite::AddPadded(std::int64_t value, int digits) {
    char scratch[24];
    char* const end = scratch + sizeof scratch;
    char* first = FormatDigits(value < 0 ? 0 : static_cast<std::uint64_t>(value), end);
    const int width = digits > 15 ? 15 : digits;
    while (end - first < width) {
        *--first = '0';
    }
    return Add(first, static_cast<std::size_t>(end - first)).Add(' ');
}

TPdfWrite& TPdfWrite::AddEscapedText(std::string_view text) {
    for (char byte : text) {
        switch (byte) {
            case '\0':
                return *this;
            case '\b':
                Add("\\b");
                break;
            case '\t':
                Add("\\t");
                break;
            case '\n':
                Add("\\n");
                break;
            case '\f':
                Add("\\f");
                break;
            case '\r':
                break;
            case '(':
            case ')':
            case '\\':
                Add('\\').Add(byte);
                break;
            default:
                Add(byte);
        }
    }
    return *this;
}

TPdfWrite& TPdfWrite::AddEscapedName(std::string_view name) {
    for (char byte : name) {
        const auto code = static_cast<unsigned char>(byte);
        if (code == 0) {
            break;
        }
        if (IsNameEscaped(code)) {
            Add('#').Add(kHexDigits[code >> 4]).Add(kHexDigits[code & 0x0F]);
        } else {
            Add(byte);
        }
    }
    return *this;
}

TPdfWrite& TPdfWrite::AddHex4(std::uint32_t value) {
    const char digits[4] = {kHexDigits[(value >> 12) & 0x0F], kHexDigits[(value >> 8) & 0x0F],
                            kHexDigits[(value >> 4) & 0x0F], kHexDigits[value & 0x0F]};
    return Add(digits, 4);
}

TPdfWrite& TPdfWrite::AddRGB(PdfColor colour) {
    if (colour < 0) {
        colour = PdfSystemColor(colour & 0xFF);
    }
    AddWithSpace(static_cast<long double>(colour & 0xFF) / 255.0L);
    AddWithSpace(static_cast<long double>((colour >> 8) & 0xFF) / 255.0L);
    return AddWithSpace(static_cast<long double>((colour >> 16) & 0xFF) / 255.0L);
}

TPdfWrite& TPdfWrite::AddUnicodeHex(std::string_view text) {
    // Both supported code pages map every byte into the Basic Multilingual Plane, so each
    // character is one UTF-16 code unit.
    for (char byte : text) {
        AddHex4(static_cast<std::uint32_t>(
            codepage_to_unicode(static_cast<unsigned char>(byte), code_page_)));
    }
    return *this;
}

TPdfWrite& TPdfWrite::Flush() {
    if (fill_ != 0) {
        destination_.Write(buffer_, fill_);
        moved_ += static_cast<std::int64_t>(fill_);
        fill_ = 0;
    }
    return *this;
}

std::string TPdfWrite::ToText() {
    auto* memory = dynamic_cast<PdfMemoryStream*>(&destination_);
    if (memory == nullptr) {
        throw std::logic_error("TPdfWrite::ToText needs an in-memory destination");
    }
    Flush();
    return std::string(memory->Bytes().substr(static_cast<std::size_t>(base_position_)));
}

}  // namespace loxera::pdf
