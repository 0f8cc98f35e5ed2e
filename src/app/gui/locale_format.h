#pragma once

namespace loxera {

// The decimal separator of the user's locale: ',' or '.'.
char locale_decimal_separator();

}  // namespace loxera
