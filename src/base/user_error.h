#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/message_catalogue.h"

namespace loxera {

// A field of the window, or option of the command line, that the user typed a value into. A
// failure that is about one says which, and each front end names it the way its user knows it:
// the window's messages name its captions, the command line puts the option before the text.
enum class InputField {
    None,
    Rows,
    Cols,
    Interval,
    X,
    Y,
    Width,
    Height,
    Band,
    Ratio,
    Overlap,
    WordMargin,
    Distance,
    Unit,
    ScaleBar,
};

// A failure the user is told about in their language: the catalogue message `id` of jazyk.ini
// with its placeholders %1, %2, ... replaced by `values` in order. what() is the English text given
// here, used when the catalogue has no such message (a missing or damaged jazyk.ini).
class UserError : public std::runtime_error {
public:
    UserError(int id, const std::string& english, std::vector<std::string> values = {});

    int id() const { return id_; }
    const std::vector<std::string>& values() const { return values_; }

    // Adds the system's reason for the failure (an errno value) as the next value: its English
    // text here, the catalogue's translation in the user's language where it has one.
    UserError& add_system_reason(int error_number);
    // The errno value added as the reason, 0 when none was.
    int system_error() const { return reason_number_; }

    // The values as the user reads them in the catalogue's language.
    std::vector<std::string> values_in(const MessageCatalogue& catalogue) const;

    // The field the failure is about; None when it is about no one field.
    InputField field() const { return field_; }
    void set_field(InputField field) { field_ = field; }

private:
    int id_;
    std::vector<std::string> values_;
    std::size_t reason_index_ = 0;  // 0: none; else the value's index + 1
    int reason_number_ = 0;
    InputField field_ = InputField::None;
};

// `error` as a failure about `field`, of its own type: throw about(InputField::Ratio, ...).
template <class Error>
Error about(InputField field, Error error) {
    error.set_field(field);
    return error;
}

// The system's text of an errno value ("No space left on device").
std::string system_reason(int error_number);

// `text` with every %1 .. %9 replaced by the value of that number (from 1); a placeholder without
// a value is left as it is.
std::string fill_placeholders(const std::string& text, const std::vector<std::string>& values);

// The text to show for a failure: a UserError in the catalogue's current language, a std::bad_alloc
// as the catalogue's "not enough memory for this job", anything else by its what().
std::string user_text(const std::exception& error, const MessageCatalogue& catalogue);

}  // namespace loxera
