/*
 * Checks the text forms of sexagesimal values. A table of cases gives, for each value and place
 * count, the expected fixed-width and compressed strings in the DEGREES, SIGNS and DAYSHOURS
 * modes. A parametrized test checks both the calls that name a mode and the calls that take it
 * from DISPLAYMODE. That global is set inside the test, so the fixture resets the data state
 * around every case. Further tests cover half-up rounding under truncating ROUNDING, the width of
 * the undefined star, and the conversions SxgText offers.
 */
#include "data/sxg_text.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <string>

#include "data/data_state.h"
#include "data/sxg_values.h"

namespace zorvat {
namespace {

using testing::sxg;

struct TextCase {
    const char* value;
    // Place count passed to SXGTOSTR; the cases include counts of 0, above 10 and negative.
    std::int16_t n;
    // The fixed-width and the compressed form in the modes DEGREES, SIGNS, DAYSHOURS.
    std::array<const char*, 3> fixed;
    std::array<const char*, 3> compressed;
};

// The expected strings follow from whole-number arithmetic. 135 in SIGNS is 4*30+15, giving
// "4s15". In DAYSHOURS it is 5*24+15, giving "5d15". 1234 is 51*24+10, and 51 mod 7 = 2, so it
// gives "2d10"; days are reduced modulo 7 but signs are not reduced. In DEGREES the integer part
// is padded to three columns and wider ones simply overflow. For -2147483648, truncating division
// keeps the sign: -71582788*30 and -89478485*24 each leave -8, and -89478485 mod 7 is -5.
const TextCase TEXT_CASES[] = {
    {"13;10,35",
     2,
     {" 13;10,35", " 0s13;10,35", "0d13;10,35"},
     {"13;10,35", "0s13;10,35", "0d13;10,35"}},
    {"0;59,8", 2, {"  0;59, 8", " 0s 0;59, 8", "0d 0;59, 8"}, {"0;59,8", "0s0;59,8", "0d0;59,8"}},
    {"5;0,0", 2, {"  5; 0, 0", " 0s 5; 0, 0", "0d 5; 0, 0"}, {"5;0", "0s5;0", "0d5;0"}},
    {"13;10,35,0",
     3,
     {" 13;10,35, 0", " 0s13;10,35, 0", "0d13;10,35, 0"},
     {"13;10,35", "0s13;10,35", "0d13;10,35"}},
    {"*", 2, {"        *", "          *", "          *"}, {"*", "*", "*"}},
    {"135;30", 1, {"135;30", " 4s15;30", "5d15;30"}, {"135;30", "4s15;30", "5d15;30"}},
    {"0;59,59,30", 2, {"  1; 0, 0", " 0s 1; 0, 0", "0d 1; 0, 0"}, {"1;0", "0s1;0", "0d1;0"}},
    {"360;0", 0, {"360", "12s 0", "1d 0"}, {"360", "12s0", "1d0"}},
    {"1234;0", 0, {"1234", "41s 4", "2d10"}, {"1234", "41s4", "2d10"}},
    {"29;0", 0, {" 29", " 0s29", "1d 5"}, {"29", "0s29", "1d5"}},
    {"30;0", 0, {" 30", " 1s 0", "1d 6"}, {"30", "1s0", "1d6"}},
    {"168;0", 0, {"168", " 5s18", "0d 0"}, {"168", "5s18", "0d0"}},
    {"0;0",
     5,
     {"  0; 0, 0, 0, 0, 0", " 0s 0; 0, 0, 0, 0, 0", "0d 0; 0, 0, 0, 0, 0"},
     {"0;0", "0s0;0", "0d0;0"}},
    // Places beyond 10 are not shown; a negative count shows the integer part, unrounded.
    {"1;2,3,4,5,6,7,8,9,10,11",
     12,
     {"  1; 2, 3, 4, 5, 6, 7, 8, 9,10,11", " 0s 1; 2, 3, 4, 5, 6, 7, 8, 9,10,11",
      "0d 1; 2, 3, 4, 5, 6, 7, 8, 9,10,11"},
     {"1;2,3,4,5,6,7,8,9,10,11", "0s1;2,3,4,5,6,7,8,9,10,11", "0d1;2,3,4,5,6,7,8,9,10,11"}},
    {"*",
     12,
     {"                                *", "                                  *",
      "                                  *"},
     {"*", "*", "*"}},
    {"0;59,59", -1, {"  0", " 0s 0", "0d 0"}, {"0", "0s0", "0d0"}},
    {"*", -1, {"*", "  *", "  *"}, {"*", "*", "*"}},
    // Trailing zero places go, inner ones stay.
    {"1;0,5,0,0",
     4,
     {"  1; 0, 5, 0, 0", " 0s 1; 0, 5, 0, 0", "0d 1; 0, 5, 0, 0"},
     {"1;0,5", "0s1;0,5", "0d1;0,5"}},
    // A value with the sign in every field.
    {"-1;-30", 1, {" -1;-30", " 0s-1;-30", "0d-1;-30"}, {"-1;-30", "0s-1;-30", "0d-1;-30"}},
    {"-2147483648",
     0,
     {"-2147483648", "-71582788s-8", "-5d-8"},
     {"-2147483648", "-71582788s-8", "-5d-8"}},
};

// DISPLAYMODE is changed by the test, so the global state is reset before and after each case.
class SxgTextTable : public ::testing::TestWithParam<TextCase> {
  protected:
    void SetUp() override { reset_data_state(); }
    void TearDown() override { reset_data_state(); }
};

TEST_P(SxgTextTable, FixedAndCompressedFormsInEveryMode) {
    const TextCase& c = GetParam();
    // The order here matches the indexes of fixed and compressed in TextCase.
    const std::uint8_t modes[] = {DEGREES, SIGNS, DAYSHOURS};
    for (std::size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE("mode " + std::to_string(modes[m]));
        EXPECT_EQ(SXGTOSTR(sxg(c.value), c.n, modes[m]).view(), c.fixed[m]);
        EXPECT_EQ(SXGTOSTRCOMPR(sxg(c.value), c.n, modes[m]).view(), c.compressed[m]);
        // The forms without a mode follow DISPLAYMODE.
        DISPLAYMODE = modes[m];
        EXPECT_EQ(SXGTOSTR(sxg(c.value), c.n).view(), c.fixed[m]);
        EXPECT_EQ(SXGTOSTRCOMPR(sxg(c.value), c.n).view(), c.compressed[m]);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SxgTextTable, ::testing::ValuesIn(TEXT_CASES),
                         ::zorvat::testing::ParamName());

// Even with ROUNDING set to TRUNCATION, a 30 in the first hidden place rounds up and carries:
// 0;59,59,30 to two places becomes 1;0,0. 359;59,30 goes to 360 with no wrap to 0. The reset at
// the end keeps TRUNCATION from leaking into later tests.
TEST(SxgTextForms, RoundHalfUpWhateverTheRoundingType) {
    reset_data_state();
    ROUNDING = TRUNCATION;
    EXPECT_EQ(SXGTOSTR(sxg("0;59,59,30"), 2, DEGREES).view(), "  1; 0, 0");
    EXPECT_EQ(SXGTOSTR(sxg("359;59,30"), 1, DEGREES).view(), "360; 0");
    reset_data_state();
}

TEST(SxgTextForms, UndefinedStarStandsInTheLastColumn) {
    // The value keeps a three-digit integer part at every count, even where rounding carries it to
    // 360. So the star must fill the same width with '*' in the last column.
    for (std::int16_t n = 0; n <= 10; ++n) {
        const SxgText value = SXGTOSTR(sxg("359;59,59,59,59,59,59,59,59,59,29"), n, DEGREES);
        const SxgText star = SXGTOSTR(sxg("*"), n, DEGREES);
        EXPECT_EQ(star.length, value.length) << n;
        EXPECT_EQ(star.view().back(), '*');
    }
}

TEST(SxgTextForms, ConvertsToStrings) {
    // The SxgText compares equal to a C string, converts to std::string_view, can be appended to a
    // std::string, and str() returns it as a string.
    const SxgText t = SXGTOSTR(sxg("13;10,35"), 2, DEGREES);
    EXPECT_TRUE(t == " 13;10,35");
    const std::string_view v = t;
    EXPECT_EQ(v, " 13;10,35");
    std::string s = "x";
    s += t;
    EXPECT_EQ(s, "x 13;10,35");
    EXPECT_EQ(t.str(), " 13;10,35");
}

}  // namespace
}  // namespace zorvat
