#pragma once

#include <stdexcept>
#include <string>

namespace loxera::pdf {

// A value handed to the PDF writer is unusable (a duplicate image name, a font size out of range,
// a dictionary element without value). what() names the operation, sometimes with the value.
class EPdfInvalidValue : public std::runtime_error {
public:
    explicit EPdfInvalidValue(const std::string& message) : std::runtime_error(message) {}
};

// An operation was called in a state that does not allow it (registering an object twice, saving
// a document without pages). what() names the operation.
class EPdfInvalidOperation : public std::runtime_error {
public:
    explicit EPdfInvalidOperation(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace loxera::pdf
