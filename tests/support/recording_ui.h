#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/user_interface.h"

namespace loxera::test {

// The user interface of the tests: records everything an engine shows, each kind in its own list
// in the order it came, and answers every question with `answer`. A test that needs more (an
// answer that depends on the question, a Cancel pressed at a chosen step, a timeline of its own)
// sets one of the hooks, which run after the call is recorded.
class RecordingUi : public UserInterface {
public:
    explicit RecordingUi(bool answer_to_all = false) : answer(answer_to_all) {}

    // Every information and question text, together, in the order they were shown.
    std::vector<std::string> messages;
    std::vector<std::string> informed;
    std::vector<std::string> asked;
    std::vector<std::string> opened;
    std::vector<std::string> stages;
    // Every progress call as "done/total".
    std::vector<std::string> steps;
    // Every log line.
    std::vector<std::string> logged;
    // How many times the engine let pending window messages be handled.
    int events = 0;

    bool answer = false;
    // When set, gives the answer to each question instead of `answer`.
    std::function<bool(const std::string& text, Question kind)> on_ask;
    std::function<void(const std::string& text)> on_inform;
    std::function<void(long long done, long long total)> on_progress;

    void inform(const std::string& text) override {
        messages.push_back(text);
        informed.push_back(text);
        if (on_inform) {
            on_inform(text);
        }
    }
    bool ask(const std::string& text, Question kind) override {
        messages.push_back(text);
        asked.push_back(text);
        return on_ask ? on_ask(text, kind) : answer;
    }
    void open(const std::string& path) override { opened.push_back(path); }
    void progress(long long done, long long total) override {
        steps.push_back(std::to_string(done) + "/" + std::to_string(total));
        if (on_progress) {
            on_progress(done, total);
        }
    }
    void stage(const std::string& text) override { stages.push_back(text); }
    void process_events() override { ++events; }
    void log(const std::string& line) override { logged.push_back(line); }
};

}  // namespace loxera::test
