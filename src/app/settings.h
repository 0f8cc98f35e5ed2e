#pragma once

#include <string>

#include "base/ini_file.h"

namespace loxera {

// nastaveni.ini in the data folder: the language index, the output folder, the band that
// neighbouring tiles of a capture share, and the main window's fields as they were left.
class UserSettings {
public:
    explicit UserSettings(const std::string& data_folder);

    static constexpr const char* kFileName = "nastaveni.ini";

    // 0 Czech, 1 English, 2 French; a missing or non-integer value reads as 0.
    int language_index() const;
    void set_language_index(int index);

    // The stored output folder as the user saw it; the data folder when missing or empty.
    std::string output_folder(const std::string& data_folder) const;
    void set_output_folder(const std::string& folder);

    // Pixels that neighbouring tiles share so that the capture can align them; 0 takes them edge
    // to edge. 64 when missing or not an integer.
    int align_band() const;
    void set_align_band(int pixels);
    static constexpr int kDefaultAlignBand = 64;

    // The capture back end the user chose ("auto", "x11", "wlroots", "portal") as written; empty
    // when missing. Read by the capture, which tells a name it does not know.
    std::string capture_backend() const;
    static constexpr const char* kCaptureBackendKey = "rozhrani_snimani";

    // What a field of the main window held when the window was last closed, by the field's key;
    // empty when nothing was kept.
    std::string window_field(const std::string& key) const;
    void set_window_field(const std::string& key, const std::string& text);

private:
    IniFile file_;
};

}  // namespace loxera
