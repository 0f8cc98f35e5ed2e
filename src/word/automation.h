#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace loxera::word {

class PageImageHandOff;

// Late-bound automation of a word processor, the way the Word export drives it: every step names
// a member by its path from the application object (or from an object an earlier call gave back)
// and passes typed arguments. Nothing here is tied to a platform: the DOCX back end
// (docx_automation.h) and the recording back end of the tests (tests/support) stand behind it.

// Argument kinds: automation booleans, 32-bit signed whole numbers, double reals, strings.
using AutomationValue = std::variant<bool, std::int32_t, double, std::string>;

// One argument of a call: named when `name` is set, positional otherwise.
struct AutomationArgument {
    std::string name;
    AutomationValue value;
};

// An object that a call gave back (such as a new shape); 0 is the application object itself.
using ObjectId = int;
inline constexpr ObjectId kApplicationObject = 0;

// The members from `object` to the member called or written, as Word names them, for example
// {kApplicationObject, {"Selection", "Font", "Size"}}. Each object on the path is fetched anew.
struct MemberPath {
    ObjectId object = kApplicationObject;
    std::vector<std::string> members;
};

// "Selection.Font.Size" from the application object.
MemberPath member_path(std::string_view dotted);

// A failed call. what() is the automation's own description of the failure.
class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reference to the application object, held for one run. Releasing it neither closes the
// application nor its documents.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;

    // A property write of the last member of `path`. Throws AutomationError.
    virtual void put(const MemberPath& path, const AutomationValue& value) = 0;

    // A method call (or a property read) of the last member of `path`. Gives the object the
    // member returns when it returns one the caller may name again (a new shape), else 0.
    // Throws AutomationError.
    virtual ObjectId invoke(const MemberPath& path,
                            const std::vector<AutomationArgument>& arguments = {}) = 0;

    // Told when the run that drives the application failed, before the application is shown
    // with the pages made so far. Word keeps them for the user to see; a back end that saves the
    // document when it is shown publishes nothing of a failed run.
    virtual void run_failed() {}
};

// The automation layer: creates application objects from a class name such as
// "Word.Application".
class Automation {
public:
    virtual ~Automation() = default;

    // Throws AutomationError when the application cannot be started.
    virtual std::unique_ptr<AutomationObject> create(const std::string& class_name) = 0;

    // Where a back end that can take page images from memory wants them handed, for the
    // applications it creates; null for one that reads the files named to AddPicture.
    virtual PageImageHandOff* page_image_hand_off() { return nullptr; }
};

// The text of a value as messages and records quote it: true/false, 12, 42.5 or 24.0 (a real
// always shows its point), "text".
std::string value_text(const AutomationValue& value);

}  // namespace loxera::word
