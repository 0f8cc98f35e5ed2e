#pragma once

namespace loxera {

// A window whose texts come from its stored layout in the current language. Retranslating puts
// back every text the layout carries; fields without a design text keep what they hold.
class Retranslatable {
public:
    virtual ~Retranslatable() = default;
    virtual void retranslate() = 0;
};

}  // namespace loxera
