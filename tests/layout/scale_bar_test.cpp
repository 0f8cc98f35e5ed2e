#include "layout/scale_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_ids.h"
#include "base/rounding.h"
#include "base/user_error.h"
#include "layout/page_grid.h"
#include "pdf/fonts/font_system.h"
#include "pdf/fonts/utf16.h"
#include "pdf/gdi/metafile_canvas.h"
#include "support/source_catalogue.h"

namespace loxera {
namespace {

// The distance field as the window reads it.
FieldValue<double> distance(const char* typed) {
    return typed_real(typed, kDistanceField);
}

TEST(ScaleBar, LengthFollowsThePanelAndTheRatio) {
    const double length = scale_bar_length(185, 2);
    EXPECT_NEAR(length, 185.0 * 719 / 1078 * 2 / 2, 1e-9);
    EXPECT_EQ(round_whole(length, RoundingRule::Upward), 124);  // 123.39
    EXPECT_EQ(scale_bar_length(0, 2), 0);
    EXPECT_NEAR(scale_bar_length(185, 1), 2 * length, 1e-9);
}

TEST(ScaleBar, ValuesTakeTheTypedDistanceAndUnit) {
    const ScaleBarValues values = take_scale_bar_values(185, 2, distance("2,5"), "mil", 19);
    EXPECT_EQ(values.distance, 2.5);
    EXPECT_EQ(values.unit, "mil");
    EXPECT_DOUBLE_EQ(values.bar_length, scale_bar_length(185, 2));
}

TEST(ScaleBar, DistanceThatIsNotANumberIsTheConversionErrorOfItsField) {
    try {
        take_scale_bar_values(185, 2, distance("30 km"), "km", 19);
        FAIL() << "accepted";
    } catch (const UserError& error) {
        EXPECT_EQ(error.id(), kDistanceField.message_id);
        EXPECT_EQ(error.values(), std::vector<std::string>{"30 km"});
    }
}

// A bar must stand for some distance: 0 and negative distances are refused in the user's language
// with the text as typed; a text that is no number stays the conversion error of its field.
TEST(ScaleBar, DistanceMustBeANumberGreaterThanZero) {
    EXPECT_EQ(scale_bar_distance(distance("2,5")), 2.5);
    EXPECT_EQ(scale_bar_distance(distance(" 1e-3 ")), 0.001);
    struct Case {
        const char* typed;
        int message;
    };
    for (const Case& c :
         {Case{"0", msg::kDistanceNotPositive}, Case{"-5", msg::kDistanceNotPositive},
          Case{"-0", msg::kDistanceNotPositive}, Case{"0,0", msg::kDistanceNotPositive},
          Case{"abc", kDistanceField.message_id}}) {
        SCOPED_TRACE(c.typed);
        try {
            scale_bar_distance(distance(c.typed));
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), c.message);
            EXPECT_EQ(error.values(), std::vector<std::string>{c.typed});
        }
    }
    try {
        take_scale_bar_values(185, 2, distance("-5"), "km", 19);
        ADD_FAILURE() << "accepted";
    } catch (const UserError& error) {
        EXPECT_EQ(user_text(error, test::source_catalogue("EN")),
                  "The scale distance (the field after “=” in the Scale group) must be a number "
                  "greater than 0; it holds “-5”.");
        EXPECT_EQ(user_text(error, test::source_catalogue("CZ")),
                  "Vzdálenost měřítka (pole za „=“ ve skupině Měřítko) musí být číslo větší než 0, "
                  "obsahuje „-5“.");
    }
}

// The PDF bar (panel x 719 / 1078 x 2 / ratio page-canvas units at 37.72 units per cm) must not
// be longer than the printable width; the refusal names the longest panel that fits.
TEST(ScaleBar, BarLongerThanThePrintableWidthIsRefusedWithTheLongestThatFits) {
    struct Case {
        int panel;
        double ratio;
        double printable_cm;
        const char* shown_cm;
        const char* longest;  // "": accepted
    };
    // 19 cm are 716.69 units: 1074 pixels give 716.33 at ratio 2, 1075 give 717.00.
    const Case cases[] = {
        {1074, 2, 19, "19", ""},
        {1075, 2, 19, "19", "1074"},
        {1 << 30, 2, 19, "19", "1074"},
        // Ratio 0.5 makes the bar four times as long: 268 give 715.0 units, 269 give 717.7.
        {268, 0.5, 19, "19", ""},
        {269, 0.5, 19, "19", "268"},
        // 3 cm margins on either side leave 15 cm, 565.80 units: 848 give 565.60.
        {849, 2, 15, "15", "848"},
        // Room for no bar at all.
        {1, 2, 0.01, "0.01", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " at ratio " + std::to_string(c.ratio));
        try {
            const ScaleBarValues values =
                take_scale_bar_values(c.panel, c.ratio, distance("30"), "km", c.printable_cm);
            EXPECT_STREQ(c.longest, "") << "accepted";
            EXPECT_LE(values.bar_length, c.printable_cm * kCanvasUnitsPerCm);
        } catch (const UserError& error) {
            EXPECT_STRNE(c.longest, "") << error.what();
            EXPECT_EQ(error.id(), msg::kScaleBarTooLong);
            EXPECT_EQ(error.values(),
                      (std::vector<std::string>{std::to_string(c.panel), c.shown_cm, c.longest}));
        }
    }
    try {
        take_scale_bar_values(1075, 2, distance("30"), "km", 19);
        ADD_FAILURE() << "accepted";
    } catch (const UserError& error) {
        EXPECT_EQ(user_text(error, test::source_catalogue("FR")),
                  "La barre d'échelle de 1075 pixels est plus longue que la largeur imprimable de "
                  "la page (19 cm) : avec ces réglages, elle peut faire au plus 1074 pixels. "
                  "Raccourcissez-la.");
    }
}

// The unit is drawn in the page font: characters it has no glyph for would be left out without a
// word, so they are named and the unit refused. Czech letters and the euro sign, outside code page
// 1252 or not, are drawn.
TEST(ScaleBar, UnitWithCharactersThePageFontCannotDrawIsRefused) {
    const fonts::FontSystem fonts;
    fonts::LogicalFont logical;
    logical.height = -1000;
    logical.set_face_name(fonts::utf8_to_utf16(fonts::kDefaultFace));
    const auto face = fonts.realize(logical);
    struct Case {
        const char* unit;
        const char* missing;
    };
    const Case cases[] = {
        {"km", ""}, {"sáhů čř €", ""}, {"km漢字", "漢 字"}, {"漢m漢", "漢"}, {"km\x01", "U+0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(undrawable_characters(c.unit, *face), c.missing);
        try {
            take_scale_bar_values(185, 2, distance("30"), c.unit, 19);
            EXPECT_STREQ(c.missing, "") << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), msg::kUnitNotDrawable);
            EXPECT_EQ(error.values(),
                      (std::vector<std::string>{c.unit, c.missing, face->family()}));
        }
    }
    try {
        check_unit_drawable("km漢字");
        ADD_FAILURE() << "accepted";
    } catch (const UserError& error) {
        EXPECT_EQ(user_text(error, test::source_catalogue("EN")),
                  "The unit “km漢字” holds characters that the page font " + face->family() +
                      " cannot draw: 漢 字. Type the unit without them.");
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
            typed_real(typed, c.field).value();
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
    EXPECT_EQ(typed_real(" 1,5 ", kRatioField).value(), 1.5);
}

// The window and the command line read a real once, in either separator, and keep the text as
// typed for what quotes it back. A text that is no number is read without a word: its error comes
// each time the value is taken.
TEST(TypedReal, ReadsEitherSeparatorAndGivesTheErrorWhenTheValueIsTaken) {
    struct Case {
        const char* typed;
        double value;
    };
    for (const Case& c : {Case{"1,5", 1.5}, Case{"1.5", 1.5}, Case{" -0,25 ", -0.25},
                          Case{"30", 30}, Case{"2.5e2", 250}}) {
        SCOPED_TRACE(c.typed);
        const FieldValue<double> field = typed_real(c.typed, kOverlapField);
        EXPECT_TRUE(field.holds_value());
        EXPECT_EQ(field.value(), c.value);
        EXPECT_EQ(field.typed(), c.typed);
    }
    const FieldValue<double> bad = typed_real("1,5 cm", kWordMarginField);
    EXPECT_FALSE(bad.holds_value());
    EXPECT_EQ(bad.typed(), "1,5 cm");
    for (int taken = 1; taken <= 2; ++taken) {
        SCOPED_TRACE(taken);
        try {
            bad.value();
            ADD_FAILURE() << "a value";
        } catch (const UserError& error) {
            EXPECT_EQ(error.id(), msg::kWordMarginNotANumber);
            EXPECT_EQ(error.values(), std::vector<std::string>{"1,5 cm"});
        }
    }
}

}  // namespace
}  // namespace loxera
