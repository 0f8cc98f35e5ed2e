#pragma once

#include <string>
#include <vector>

#include "base/message_catalogue.h"
#include "image/bitmap.h"
#include "support/temp_dir.h"

namespace loxera::test {

// A catalogue with English texts for the merge's messages 6, 7 and 21, in its own folder.
class MergeCatalogue {
public:
    MergeCatalogue();
    const MessageCatalogue& catalogue() const { return catalogue_; }

    static constexpr const char* kSaved = "Saved to:";
    static constexpr const char* kOpen = "Open it?";
    static constexpr const char* kExists = "Exists already.";

private:
    TempDir dir_;
    MessageCatalogue catalogue_;
};

// A tile filled with `colour` whose top-left pixel is black and whose other pixels vary with their
// position, so a tile placed at the wrong spot or flipped shows.
Bitmap patterned_tile(int width, int height, Rgb colour);

// Writes col-<c>_row<g>.png for every tile of a rows x columns grid, all of one size, each with a
// colour derived from its column and row.
void write_tile_grid(const std::string& folder, int rows, int columns, int width, int height);

Rgb tile_colour(int column, int row);

// Whole-image comparison with the first differing pixel in the failure message.
::testing::AssertionResult same_pixels(const Bitmap& actual, const Bitmap& expected);

}  // namespace loxera::test
