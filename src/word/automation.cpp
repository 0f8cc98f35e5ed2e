#include "word/automation.h"

#include "base/number_format.h"

namespace loxera::word {

MemberPath member_path(std::string_view dotted) {
    MemberPath path;
    while (!dotted.empty()) {
        const std::size_t dot = dotted.find('.');
        path.members.emplace_back(dotted.substr(0, dot));
        dotted = dot == std::string_view::npos ? std::string_view() : dotted.substr(dot + 1);
    }
    return path;
}

std::string value_text(const AutomationValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    if (const std::int32_t* whole = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*whole);
    }
    if (const double* real = std::get_if<double>(&value)) {
        std::string text = format_general(*real, '.');
        if (text.find_first_of(".eE") == std::string::npos) {
            text += ".0";
        }
        return text;
    }
    return "\"" + std::get<std::string>(value) + "\"";
}

}  // namespace loxera::word
