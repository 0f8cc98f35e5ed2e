#include "support/recording_automation.h"

#include <utility>

namespace loxera::word {

namespace {

std::string path_text(const MemberPath& path) {
    std::string text;
    if (path.object != kApplicationObject) {
        text = "#" + std::to_string(path.object);
    }
    for (const std::string& member : path.members) {
        text += (text.empty() ? "" : ".") + member;
    }
    return text;
}

std::string arguments_text(const std::vector<AutomationArgument>& arguments) {
    std::string text;
    for (const AutomationArgument& argument : arguments) {
        text += text.empty() ? "" : ", ";
        text += argument.name.empty() ? "" : argument.name + ":=";
        text += value_text(argument.value);
    }
    return text;
}

class RecordingObject : public AutomationObject {
public:
    explicit RecordingObject(std::shared_ptr<RecordingAutomation::State> state)
        : state_(std::move(state)) {}

    void put(const MemberPath& path, const AutomationValue& value) override {
        state_->record("put " + path_text(path) + " = " + value_text(value));
    }

    ObjectId invoke(const MemberPath& path,
                    const std::vector<AutomationArgument>& arguments) override {
        const std::string line = "call " + path_text(path) + "(" + arguments_text(arguments) + ")";
        if (!path.members.empty() && path.members.back() == "AddTextbox") {
            const ObjectId shape = state_->objects + 1;
            state_->record(line, " -> #" + std::to_string(shape));
            state_->objects = shape;
            return shape;
        }
        state_->record(line);
        return 0;
    }

private:
    std::shared_ptr<RecordingAutomation::State> state_;
};

}  // namespace

void RecordingAutomation::State::record(const std::string& line, const std::string& result) {
    for (Rule& rule : rules) {
        if (line.compare(0, rule.prefix.size(), rule.prefix) != 0) {
            continue;
        }
        ++rule.seen;
        if (rule.occurrence == 0 || rule.occurrence == rule.seen) {
            calls.push_back(line + " failed");
            throw AutomationError(rule.description);
        }
    }
    calls.push_back(line + result);
}

std::unique_ptr<AutomationObject> RecordingAutomation::create(const std::string& class_name) {
    if (!state_->start_failure.empty()) {
        state_->calls.push_back("create " + class_name + " failed");
        throw AutomationError(state_->start_failure);
    }
    state_->calls.push_back("create " + class_name);
    return std::make_unique<RecordingObject>(state_);
}

void RecordingAutomation::fail(std::string call_prefix, std::string description, int occurrence) {
    state_->rules.push_back({std::move(call_prefix), std::move(description), occurrence, 0});
}

void RecordingAutomation::fail_start(std::string description) {
    state_->start_failure = std::move(description);
}

}  // namespace loxera::word
