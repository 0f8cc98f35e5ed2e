// Texts and names in PDF syntax: whatever the bytes, a literal string reads back as the bytes up to
// the first zero byte less its carriage returns (which the writer drops), and a name holds only
// regular characters and reads back as the bytes up to the first zero byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/pdf_output.h"
#include "pdf/pdf_write.h"

namespace {

[[noreturn]] void fail() {
    __builtin_trap();
}

std::string up_to_zero(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::string without_carriage_returns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// A literal string's body as a PDF reader decodes it (escapes and balanced parentheses).
std::string read_literal(std::string_view body) {
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\\') {
            if (++i == body.size()) {
                fail();
            }
            const char e = body[i];
            if (e >= '0' && e <= '7') {
                int value = 0;
                for (int n = 0; n < 3 && i < body.size() && body[i] >= '0' && body[i] <= '7';
                     ++n, ++i) {
                    value = value * 8 + (body[i] - '0');
                }
                --i;
                out += static_cast<char>(value);
                continue;
            }
            const std::string_view from = "nrtbf()\\";
            const std::string_view to = "\n\r\t\b\f()\\";
            const auto at = from.find(e);
            if (at == std::string_view::npos) {
                fail();
            }
            out += to[at];
            continue;
        }
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0 || c == '\r') {
            fail();  // an unescaped ")" would end the string early; a bare CR reads as LF
        }
        out += c;
    }
    if (depth != 0) {
        fail();
    }
    return out;
}

int hex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    fail();
}

std::string read_name(std::string_view body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c < 0x21 || c > 0x7E ||
            std::string_view("()<>[]{}/%").find(c) != std::string_view::npos) {
            fail();
        }
        if (c == '#') {
            if (i + 2 >= body.size()) {
                fail();
            }
            out += static_cast<char>(hex(body[i + 1]) * 16 + hex(body[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string expected = up_to_zero(bytes);
    {
        loxera::pdf::PdfMemoryStream stream;
        loxera::pdf::TPdfWrite out(stream);
        out.AddEscapedText(bytes);
        out.Flush();
        if (read_literal(stream.Bytes()) != without_carriage_returns(expected)) {
            fail();
        }
    }
    {
        loxera::pdf::PdfMemoryStream stream;
        loxera::pdf::TPdfWrite out(stream);
        out.AddEscapedName(bytes);
        out.Flush();
        if (read_name(stream.Bytes()) != expected) {
            fail();
        }
    }
    return 0;
}
