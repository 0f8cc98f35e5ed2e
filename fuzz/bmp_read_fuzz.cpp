// The BMP reader on any bytes (see image_reader_fuzz.h).
#include "image/bmp.h"
#include "image_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    loxera::fuzz::read_image_bytes(loxera::read_bmp, data, size);
    return 0;
}
