#include "pdf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "pdf/pdf_output.h"

namespace loxera::pdf::test {

namespace {

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error("malformed PDF: " + what);
    }
}

}  // namespace

ParsedPdf ParsePdf(const std::string& file) {
    ParsedPdf parsed;
    const std::size_t startxref = file.rfind("startxref\n");
    Require(startxref != std::string::npos, "no startxref");
    const std::size_t xref = std::stoul(file.substr(startxref + 10));
    Require(file.compare(xref, 7, "xref\n0 ") == 0, "startxref does not point at xref");
    std::size_t cursor = xref + 7;
    parsed.size = std::stoi(file.substr(cursor));
    cursor = file.find('\n', cursor) + 1;

    std::vector<std::pair<std::size_t, std::int32_t>> offsets;
    for (std::int32_t number = 0; number < parsed.size; ++number, cursor += 20) {
        const std::string entry = file.substr(cursor, 20);
        Require(entry.size() == 20 && entry.substr(18) == " \n", "entry " + std::to_string(number));
        if (number == 0) {
            Require(entry == "0000000000 65535 f \n", "entry 0 is " + entry);
            continue;
        }
        Require(entry.substr(10, 8) == " 00000 n", "entry " + std::to_string(number));
        offsets.emplace_back(std::stoul(entry.substr(0, 10)), number);
    }
    Require(file.compare(cursor, 8, "trailer\n") == 0, "no trailer after the table");
    parsed.trailer = file.substr(cursor);

    std::sort(offsets.begin(), offsets.end());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const auto [offset, number] = offsets[i];
        const std::string head = std::to_string(number) + " 0 obj\n";
        Require(file.compare(offset, head.size(), head) == 0,
                "offset of object " + std::to_string(number));
        const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1].first : xref;
        const std::string tail = "\nendobj\n";
        Require(end >= offset + head.size() + tail.size() &&
                    file.compare(end - tail.size(), tail.size(), tail) == 0,
                "end of object " + std::to_string(number));
        parsed.objects[number] =
            file.substr(offset + head.size(), end - tail.size() - offset - head.size());
    }
    return parsed;
}

std::string SaveToText(TPdfDocument& document) {
    PdfMemoryStream stream;
    document.SaveToStream(stream, kModified);
    return std::string(stream.Bytes());
}

std::string ContentOf(TPdfPage& page) {
    return std::string(page.ValueAs<TPdfStream>("Contents")->Data());
}

}  // namespace loxera::pdf::test
