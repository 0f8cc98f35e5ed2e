#pragma once

#include <string>

#include "pdf/pdf_document.h"

namespace loxera::pdf {

// Base of the document's fonts: what the document and the page canvas need of a font. The
// wrapped dictionary is the font dictionary, registered in the document's table before the font
// is added with TPdfDocument::AddFont, which gives the font its short name.
class TPdfFont : public TPdfDictionaryWrapper {
public:
    using TPdfDictionaryWrapper::TPdfDictionaryWrapper;

    // "F0", "F1", ...: the key of the font in the pages' "Font" resources; empty until added.
    const std::string& ShortName() const { return short_name_; }

    // Completes the font's dictionaries (widths, descriptors). TPdfDocument::SaveToStream calls
    // it once per save for every font, in list order, before any object is written; it may
    // register new objects.
    virtual void Complete() = 0;

private:
    friend class TPdfDocument;
    std::string short_name_;
};

}  // namespace loxera::pdf
