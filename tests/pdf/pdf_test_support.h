#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "pdf/pdf_document.h"

namespace loxera::pdf::test {

// A fixed date for the "CreationDate" and "ModDate" of test documents.
inline constexpr PdfDate kCreated{2024, 3, 7, 14, 25, 9};
inline constexpr PdfDate kModified{2024, 3, 8, 9, 0, 0};

// A written PDF file taken apart through its cross-reference table, checking on the way that
// "startxref" points at "xref" and that every offset points at its "N 0 obj" line.
struct ParsedPdf {
    std::int32_t size = 0;                        // entries of the table
    std::map<std::int32_t, std::string> objects;  // number -> text between "obj\n" and "\nendobj"
    std::string trailer;                          // from "trailer" to the end of the file
};
ParsedPdf ParsePdf(const std::string& file);

// The whole file that SaveToStream writes, dated kModified.
std::string SaveToText(TPdfDocument& document);

// The content stream data of a page.
std::string ContentOf(TPdfPage& page);

}  // namespace loxera::pdf::test
