#include "pdf/fonts/font_file.h"

#include <fstream>
#include <limits>
#include <memory>

#include "base/os.h"

namespace loxera::fonts {
namespace {

// The stream record FreeType reads through and the file behind it, freed together when FreeType
// closes the stream.
struct FileStream {
    FT_StreamRec record{};
    std::ifstream file;
};

unsigned long read_file_stream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                               unsigned long count) {
    auto* owner = static_cast<FileStream*>(stream->descriptor.pointer);
    std::ifstream& file = owner->file;
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    if (count == 0) {
        // A seek alone: 0 for success.
        return file.fail() || offset > stream->size ? 1 : 0;
    }
    if (file.fail()) {
        return 0;
    }
    file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return static_cast<unsigned long>(file.gcount());
}

void close_file_stream(FT_Stream stream) {
    delete static_cast<FileStream*>(stream->descriptor.pointer);
}

}  // namespace

FT_Error open_font_file(FT_Library library, const std::string& utf8_path, FT_Long index,
                        FT_Face* face) {
    *face = nullptr;
    auto owner = std::make_unique<FileStream>();
    owner->file.open(os::path_of(utf8_path), std::ios::binary | std::ios::ate);
    if (!owner->file) {
        return FT_Err_Cannot_Open_Resource;
    }
    const std::streamoff size = owner->file.tellg();
    if (size < 0 ||
        static_cast<unsigned long long>(size) > std::numeric_limits<unsigned long>::max()) {
        return FT_Err_Cannot_Open_Resource;
    }
    // From here FreeType owns the stream: it closes it, freeing `stream`, when the face is done
    // with, or before it returns when no face can be opened.
    FileStream* stream = owner.release();
    FT_StreamRec& record = stream->record;
    record.size = static_cast<unsigned long>(size);
    record.pos = 0;
    record.descriptor.pointer = stream;
    record.read = read_file_stream;
    record.close = close_file_stream;

    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &record;
    return FT_Open_Face(library, &args, index, face);
}

}  // namespace loxera::fonts
