#include "base/field_value.h"

#include <gtest/gtest.h>

#include "base/user_error.h"

namespace loxera {
namespace {

// An error of a reader's own kind, which its caller catches by that kind.
class FieldError : public UserError {
public:
    using UserError::UserError;
};

// A refused field throws its reader's error, of the reader's kind, each time the value is taken,
// copies included; the text stays as typed. A field made from a number reads as the number in the
// general form.
TEST(FieldValue, RefusedFieldThrowsTheReadersErrorWhenTakenAndKeepsTheText) {
    const auto refused = FieldValue<int>::refused("1O", FieldError(240, "not whole", {"1O"}));
    EXPECT_FALSE(refused.holds_value());
    EXPECT_EQ(refused.typed(), "1O");
    EXPECT_THROW(refused.value(), FieldError);
    EXPECT_THROW(refused.value(), FieldError);
    const FieldValue<int> copy = refused;
    EXPECT_THROW(copy.value(), FieldError);

    const FieldValue<double> typed(0.5, " 0,50");
    EXPECT_TRUE(typed.holds_value());
    EXPECT_EQ(typed.value(), 0.5);
    EXPECT_EQ(typed.typed(), " 0,50");
    EXPECT_EQ(FieldValue<double>(2.5).typed(), "2.5");
    EXPECT_EQ(FieldValue<double>(30).typed(), "30");
    EXPECT_EQ(FieldValue<int>(-3).typed(), "-3");
}

}  // namespace
}  // namespace loxera
