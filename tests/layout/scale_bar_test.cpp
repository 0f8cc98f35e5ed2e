#include "layout/scale_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/rounding.h"
#include "base/user_error.h"
#include "support/source_catalogue.h"

namespace loxera {
namespace {

TEST(ScaleBar, LengthFollowsThePanelAndTheRatio) {
    const double length = scale_bar_length(185, 2);
    EXPECT_NEAR(length, 185.0 * 719 / 1078 * 2 / 2, 1e-9);
    EXPECT_EQ(round_whole(length, RoundingRule::Upward), 124);  // 123.39
    EXPECT_EQ(scale_bar_length(0, 2), 0);
    EXPECT_NEAR(scale_bar_length(185, 1), 2 * length, 1e-9);
}

TEST(ScaleBar, ValuesTakeTheTypedDistanceAndUnit) {
    const Tmeritko values = take_scale_bar_values(185, 2, "2,5", "mil");
    EXPECT_EQ(values.distance, 2.5);
    EXPECT_EQ(values.unit, "mil");
    EXPECT_DOUBLE_EQ(values.bar_length, scale_bar_length(185, 2));
}

TEST(ScaleBar, DistanceThatIsNotANumberIsTheConversionErrorOfItsField) {
    try {
        take_scale_bar_values(185, 2, "30 km", "km");
        FAIL() << "accepted";
    } catch (const UserError& error) {
        EXPECT_EQ(error.id(), kDistanceField.message_id);
        EXPECT_EQ(error.values(), std::vector<std::string>{"30 km"});
    }
}

// A number that cannot be read is told in the user's language, naming the field the way the
// window shows it and quoting the text as typed; without the catalogue, in English.
TEST(TypedReal, ConversionErrorNamesTheFieldInTheUsersLanguage) {
    struct Case {
        NumberField field;
        const char* typed;
        const char* czech;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {kWordMarginField, "1,5cm",
         "Pole „Okraj Word“ musí obsahovat číslo (v cm), obsahuje „1,5cm“.",
         "The field “Word margin” must hold a number (in cm); it holds “1,5cm”.",
         "Le champ « Marge Word » doit contenir un nombre (en cm) ; il contient « 1,5cm »."},
        {kRatioField, "", "Pole „Poměr - 1 :“ musí obsahovat číslo, obsahuje „“.",
         "The field “Ratio - 1 :” must hold a number; it holds “”.",
         "Le champ « Rapport - 1 : » doit contenir un nombre ; il contient «  »."},
        {kOverlapField, "abc", "Pole „Přesah (cm)“ musí obsahovat číslo, obsahuje „abc“.",
         "The field “Overlap (cm)” must hold a number; it holds “abc”.",
         "Le champ « Recouvr. (cm) » doit contenir un nombre ; il contient « abc »."},
        {kDistanceField, "%1 km",
         "Vzdálenost měřítka (pole za „=“ ve skupině Měřítko) musí být číslo, obsahuje „%1 km“.",
         "The scale distance (the field after “=” in the Scale group) must be a number; it holds "
         "“%1 km”.",
         "La distance de l'échelle (le champ après « = » dans le groupe Échelle) doit être un "
         "nombre ; il contient « %1 km »."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.english);
        const std::string typed = c.typed;
        try {
            typed_real(typed, c.field);
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(user_text(error, test::source_catalogue("CZ")), c.czech);
            EXPECT_EQ(user_text(error, test::source_catalogue("EN")), c.english);
            EXPECT_EQ(user_text(error, test::source_catalogue("FR")), c.french);
            // A language the catalogue does not have: the English text of the error itself.
            EXPECT_EQ(user_text(error, test::source_catalogue("XX")),
                      "The field \"" + std::string(c.field.english) +
                          "\" must hold a number; it holds \"" + typed + "\".");
        }
    }
    EXPECT_EQ(typed_real(" 1,5 ", kRatioField), 1.5);
}

}  // namespace
}  // namespace loxera
