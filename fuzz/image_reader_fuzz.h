#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "image/bitmap.h"
#include "image/image_error.h"
#include "memory_file.h"

namespace loxera::fuzz {

// Any bytes given to an image reader give a bitmap with pixels or an ImageError, never a crash, a
// leak or an allocation beyond the limit.
template <class Reader>
void read_image_bytes(Reader read, const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    // A small limit keeps each run fast; the size check itself is what is tested here.
    ImageLimits limits;
    limits.max_pixel_bytes = std::uint64_t{64} << 20;
    try {
        const Bitmap bitmap = read(file.path(), limits);
        if (bitmap.width() < 1 || bitmap.height() < 1) {
            __builtin_trap();
        }
    } catch (const ImageError&) {
    }
}

}  // namespace loxera::fuzz
