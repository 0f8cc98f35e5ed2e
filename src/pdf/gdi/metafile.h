#pragma once

#include <vector>

#include "pdf/gdi/emf_records.h"

namespace loxera::pdf::gdi {

// A recorded page drawing: its size in surface units and its records in drawing order. A
// complete recording starts with an EMR_HEADER and ends with an EMR_EOF.
struct MetaFile {
    int width = 0;
    int height = 0;
    std::vector<Record> records;
};

}  // namespace loxera::pdf::gdi
