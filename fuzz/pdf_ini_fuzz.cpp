// Any pdf.ini is read into margins, boxes and the layout window's miniature without a crash.
#include <cstddef>
#include <cstdint>

#include "base/ini_file.h"
#include "layout/page_settings.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const loxera::fuzz::MemoryFile input(data, size);
    const loxera::IniFile file(input.path(), ',');
    (void)loxera::read_margins(file);
    (void)loxera::read_label_size(file);
    (void)loxera::read_orientation(file);
    for (int i = 0; i < loxera::kFreeLabelCount; ++i) {
        (void)loxera::read_box(file, loxera::section_of(static_cast<loxera::FreeLabel>(i)));
    }
    loxera::Miniature miniature;
    miniature.client_width = 300;
    miniature.client_height = 420;
    loxera::load_miniature(file, miniature, loxera::RoundingRule::HalfEven);
    return 0;
}
