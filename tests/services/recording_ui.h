#pragma once

#include <string>
#include <vector>

#include "base/user_interface.h"

namespace loxera::test {

// Records the text of every box an engine shows and gives one answer to every question.
class RecordingUi : public UserInterface {
public:
    explicit RecordingUi(bool answer = false) : answer_(answer) {}
    void inform(const std::string& text) override { boxes.push_back(text); }
    bool ask(const std::string& text, Question) override {
        boxes.push_back(text);
        return answer_;
    }
    void open(const std::string&) override {}

    std::vector<std::string> boxes;

private:
    bool answer_;
};

}  // namespace loxera::test
