#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "word/automation.h"
#include "word/page_image_hand_off.h"

namespace loxera::word {

// The automation back end a user on Linux gets: it carries out the Word calls of the export on a
// document model and, whenever the application is made visible with a document whose latest
// state is not saved yet, writes it as a .docx into the output folder under a free name
// (vysledne_word.docx, vysledne_word0.docx, ...; an existing file is never replaced, and the file
// appears whole or not at all) and hands it to `open`.
//
// Each application object keeps its pictures in a private work folder (a scratch folder, see
// base/scratch.h), made under `work_parent` when the application starts and removed when it is
// released; when no such folder can be made, create() throws the UserError that says why. The
// pictures are compressed on `threads` worker threads while the next pages are made; a picture
// that cannot be stored ends the run with a UserError naming its page of the document.
//
// A run that failed (run_failed()) publishes nothing when the application is shown.
class DocxAutomation : public Automation {
public:
    struct Options {
        std::filesystem::path output_folder;
        std::filesystem::path work_parent;  // empty: the temporary folder (TMPDIR, else /tmp)
        std::function<void(const std::string& path)> open;  // may be empty
        int threads = 0;                                    // 0: one per core
    };

    explicit DocxAutomation(Options options);

    std::unique_ptr<AutomationObject> create(const std::string& class_name) override;
    // AddPicture takes a page image handed here under its file name without reading the file.
    PageImageHandOff* page_image_hand_off() override { return hand_off_.get(); }

    // The documents saved so far, in order.
    const std::vector<std::string>& saved() const { return *saved_; }

private:
    Options options_;
    std::shared_ptr<std::vector<std::string>> saved_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<PageImageHandOff> hand_off_ = std::make_shared<PageImageHandOff>();
};

inline constexpr const char* kWordDocumentName = "vysledne_word";

}  // namespace loxera::word
