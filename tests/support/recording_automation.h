#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "word/automation.h"

namespace loxera::word {

// An automation back end for tests: it records every call as one line of text and fails the
// calls it is told to fail, with the description it is given. Lines look like
//   create Word.Application
//   put Visible = false
//   call Selection.GoTo(What:=1, Which:=2, Name:="2")
//   call ActiveDocument.Shapes.AddTextbox(1, 14.17, 827.71, 28.35, 22.68) -> #1
//   call #1.Select()
// AddTextbox gives a new object #1, #2, ... for each call.
class RecordingAutomation : public Automation {
public:
    std::unique_ptr<AutomationObject> create(const std::string& class_name) override;

    // Fails the `occurrence`-th call (from 1; 0 = every call) whose line, without its result,
    // starts with `call_prefix`, such as "call Selection.InlineShapes.AddPicture" or
    // "put Visible = true". The failed call is recorded too, followed by " failed".
    void fail(std::string call_prefix, std::string description, int occurrence = 0);

    // The application cannot be started: create() fails with this description.
    void fail_start(std::string description);

    const std::vector<std::string>& calls() const { return state_->calls; }

    struct State {
        struct Rule {
            std::string prefix;
            std::string description;
            int occurrence = 0;
            int seen = 0;
        };
        std::vector<std::string> calls;
        std::vector<Rule> rules;
        std::string start_failure;
        int objects = 0;

        // Records the line and throws AutomationError when a rule says so.
        void record(const std::string& line, const std::string& result = {});
    };

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace loxera::word
