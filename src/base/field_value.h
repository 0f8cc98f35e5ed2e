#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "base/number_format.h"

namespace loxera {

// A number the user typed into a field, read once where it was typed (a window or the command
// line): the number, or the error that tells the user the field holds none. The reader chooses
// the error, since it knows how its user names the field; it is thrown only when the value is
// taken, so that a run reports a bad field at the point where it needs the value, after the
// questions and checks that come before it.
//
// The text as typed stays beside the value for what quotes it back to the user: a message, a log.
template <class T>
class FieldValue {
    static_assert(std::is_arithmetic_v<T>);

public:
    // A field that holds `value`; its text is the value in the general form, "." as the separator.
    FieldValue(T value) : value_(value), typed_(general_text(value)) {}
    // A field whose text `typed` reads as `value`.
    FieldValue(T value, std::string typed) : value_(value), typed_(std::move(typed)) {}

    // A field whose text `typed` holds no usable value: taking the value throws a copy of `error`.
    template <class Error>
    static FieldValue refused(std::string typed, Error error) {
        FieldValue field(T{}, std::move(typed));
        field.refusal_ = [error = std::move(error)] { throw error; };
        return field;
    }

    bool holds_value() const { return !refusal_; }
    // The value; throws the error of a refused field.
    const T& value() const {
        if (refusal_) {
            refusal_();
        }
        return value_;
    }
    // The text as the user typed it.
    const std::string& typed() const { return typed_; }

private:
    static std::string general_text(T value) {
        if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            return format_general(value, '.');
        }
    }

    T value_;
    std::string typed_;
    std::function<void()> refusal_;  // empty for a field that holds its value
};

}  // namespace loxera
