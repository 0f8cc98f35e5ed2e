#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "base/message_ids.h"
#include "image/image_error.h"
#include "support/temp_dir.h"

namespace loxera::test {

// A damaged or unsupported image file and what its reader must say about it.
struct DamagedFile {
    const char* name;           // the file's name, without its extension
    std::string bytes;          // the whole file
    const char* expected_text;  // a part of what() that tells the problem
    int id = msg::kImageReadWriteFailed;
};

// Writes each case into `folder` as <name><extension> and reads it with `read`: every read must end
// in an ImageError whose what() names the file and holds the expected text, with the case's
// catalogue message and the file as its first value, the one the message shows the user.
inline void expect_clear_errors(const std::filesystem::path& folder, const std::string& extension,
                                std::span<const DamagedFile> cases,
                                const std::function<void(const std::filesystem::path&)>& read) {
    for (const DamagedFile& c : cases) {
        const std::filesystem::path file = folder / (std::string(c.name) + extension);
        write_file(file, c.bytes);
        try {
            read(file);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ImageError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(file.string()), std::string::npos) << c.name << ": " << text;
            EXPECT_NE(text.find(c.expected_text), std::string::npos) << c.name << ": " << text;
            EXPECT_EQ(error.id(), c.id) << c.name << ": " << text;
            EXPECT_EQ(error.values().at(0), file.string()) << c.name;
        }
    }
}

}  // namespace loxera::test
