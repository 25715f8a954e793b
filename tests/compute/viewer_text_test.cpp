// The texts of the table viewer: the grid of arguments, a value for an argument, the
// difference of two values in units of the last place, and the listing WR writes.
#include "compute/viewer_text.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <random>
#include <string>

#include "base/cp437.h"
#include "data/data_state.h"
#include "data/sxg.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::make_table;
using testing::table_value;

// --- ERRORSTRING -------------------------------------------------------------------------

struct ErrorCase {
    // The minuend, the value compared against, the places shown, the ROUNDING setting and the
    // eleven-character text expected.
    const char* value1;
    const char* value2;
    int numsex;
    std::uint8_t rounding;
    const char* text;
};

class ErrorString : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorString, DifferenceInUnitsOfTheLastPlace) {
    const ErrorCase& c = GetParam();
    // ERRORSTRING reads the global ROUNDING, so it is set before the call.
    ROUNDING = c.rounding;
    const std::string text = ERRORSTRING(table_value(c.value1), table_value(c.value2),
                                         static_cast<std::int16_t>(c.numsex));
    EXPECT_EQ(text, c.text) << c.value1 << " against " << c.value2;
}

// A value marked undefined by SETUNDEFINED, for the dash case.
SXG undefined_value() {
    SXG v;
    SETUNDEFINED(v);
    return v;
}

// Worked figures: "0;0,5" against "359;59,58" is 5 − 1295998 in seconds, plus the 1296000 of a
// circle, which is +7; "179;59" is 647940 seconds; "4;37,46,39" at three places is 999999 and one
// more third gives the star; "180;0" at one place is exactly half of 21600 and so counts as
// −10800.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorString,
    ::testing::Values(ErrorCase{"10;0,3", "10;0,0", 2, MODERN, "         +3"},
                      ErrorCase{"10;0,0", "10;0,1", 2, MODERN, "         -1"},
                      ErrorCase{"12;34,56", "12;34,56", 2, MODERN, "     "},
                      // Past 360 the shorter way round the circle counts.
                      ErrorCase{"0;0,5", "359;59,58", 2, MODERN, "         +7"},
                      ErrorCase{"359;59,58", "0;0,5", 2, MODERN, "         -7"},
                      // The second value is rounded to the places shown, by the rounding type.
                      ErrorCase{"10;0,29", "10;0,29,40", 2, TRUNCATION, "     "},
                      ErrorCase{"10;0,29", "10;0,29,40", 2, MODERN, "         -1"},
                      // Six digits are written in full, the sign before them; seven are a star.
                      ErrorCase{"179;59", "0;0", 2, MODERN, "    +647940"},
                      ErrorCase{"0;0", "179;59", 2, MODERN, "    -647940"},
                      ErrorCase{"5;0", "0;0", 3, MODERN, "          *"},
                      ErrorCase{"4;37,46,39", "0;0", 3, MODERN, "    +999999"},
                      ErrorCase{"4;37,46,40", "0;0", 3, MODERN, "          *"},
                      // Exactly half the circle goes the other way.
                      ErrorCase{"180;0", "0;0", 1, MODERN, "     -10800"},
                      ErrorCase{"0;0", "180;0", 1, MODERN, "     +10800"},
                      ErrorCase{"3", "1", 0, MODERN, "         +2"}),
    ::zorvat::testing::ParamName());

// Either value being undefined gives a dash in the last of the eleven places.
TEST(ErrorString, AnUndefinedValueGivesADash) {
    EXPECT_EQ(ERRORSTRING(undefined_value(), table_value("1;0"), 2), "          -");
    EXPECT_EQ(ERRORSTRING(table_value("1;0"), undefined_value(), 2), "          -");
}

// Random values against the signed shortest difference counted in whole units.
TEST(ErrorString, AgreesWithTheShortestDifferenceInUnits) {
    // A fixed seed keeps the 4000 rounds the same on every run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 4000; ++round) {
        // n is 0 to 3 places, so a circle counts 360, 21600, 1296000 or 77760000 units.
        const int n = static_cast<int>(random() % 4);
        long long unit = 1;
        for (int i = 0; i < n; ++i)
            unit *= 60;
        const long long circle = 360 * unit;
        // A has n places; B has one more, which the rounding removes.
        const long long a = static_cast<long long>(random() % static_cast<unsigned>(circle));
        const long long b_fine =
            static_cast<long long>(random() % static_cast<unsigned>(circle * 60));
        ROUNDING = random() % 2 == 0 ? MODERN : TRUNCATION;
        // Adding 30 before dividing by 60 rounds the extra place half up for MODERN; TRUNCATION
        // just drops it, so this is what ERRORSTRING should do to the second value.
        const long long b = (ROUNDING == MODERN ? b_fine + 30 : b_fine) / 60;
        auto to_sxg = [](long long units, int places) {
            SXG v;
            for (int i = places; i >= 1; --i) {
                v.DIGITS[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(units % 60);
                units /= 60;
            }
            v.DEGREES = static_cast<std::int32_t>(units);
            return v;
        };
        // The signed difference the shorter way; exactly half the circle goes the other way.
        long long s = a - (b % circle);
        // Differences of half a circle or more go the other way round; a difference of exactly
        // +half becomes −half, and −half becomes +half.
        if (s >= circle / 2) {
            s -= circle;
        } else if (s <= -circle / 2) {
            s += circle;
        }
        // Eleven characters: the count right-aligned, its sign just before it.
        std::string expected(5, ' ');
        const long long size = s < 0 ? -s : s;
        // More than six digits gives ten spaces and a star.
        if (size > 999999) {
            expected = std::string(10, ' ') + "*";
        } else if (s != 0) {
            const std::string digits = std::to_string(size);
            // The sign sits just before the digits, padded to eleven characters; +7 is nine
            // spaces, "+" and "7".
            expected = std::string(10 - digits.size(), ' ') + (s < 0 ? "-" : "+") + digits;
        }
        // B is passed with n + 1 places, so ERRORSTRING must round it away itself.
        const std::string text =
            ERRORSTRING(to_sxg(a, n), to_sxg(b_fine, n + 1), static_cast<std::int16_t>(n));
        // ASSERT stops at the first failing round and reports its inputs.
        ASSERT_EQ(text, expected) << "a " << a << " b " << b_fine << " places " << n;
    }
}

// --- VALUESTRING -------------------------------------------------------------------------

struct ValueCase {
    // The argument asked for, the DISPLAYMODE during the call, and the expected text.
    std::int32_t argument;
    std::uint8_t mode;
    const char* text;
};

class ValueString : public ::testing::TestWithParam<ValueCase> {};

// Collected years from 600 in steps of 30, an epoch value, two places.
std::unique_ptr<TABLE> years_table() {
    // Arguments run from 600 in steps of 30, so the entries stand at 630, 660 and 690; correction
    // index 2 is entry 2, at 660.
    return make_table({.subtables = {{.period = COL,
                                      .values = {"10;1,2", "20;3,4", "30;5,6"},
                                      .epoch = 600,
                                      .step = 30,
                                      .epoch_given = true}},
                       .epoch_value = "5;0,1",
                       .corrections = {{2, "20;3,5"}}});
}

TEST_P(ValueString, TheValueForAnArgumentOrADash) {
    const ValueCase& c = GetParam();
    // VALUESTRING reads the global DISPLAYMODE, which sets the text's width and form.
    DISPLAYMODE = c.mode;
    const auto t = years_table();
    SXG value;
    EXPECT_EQ(VALUESTRING(t.get(), COL, c.argument, false, value), c.text) << c.argument;
    // The output value must be undefined exactly when the text ends in a dash.
    EXPECT_EQ(UNDEFINED(value), std::string(c.text).back() == '-');
}

// 645 lies between two grid points and 720 = 600 + 4 · 30 is past the three entries, so both give
// a dash; the dash's width follows the mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueString,
    ::testing::Values(ValueCase{600, DEGREES, "       5; 0, 1"},  // the epoch
                      ValueCase{630, DEGREES, "      10; 1, 2"},
                      ValueCase{660, DEGREES, "      20; 3, 5"},  // corrected
                      ValueCase{690, DEGREES, "      30; 5, 6"},
                      ValueCase{720, DEGREES, "             -"},  // beyond the last
                      ValueCase{645, DEGREES, "             -"},  // between two entries
                      ValueCase{570, DEGREES, "             -"},  // before the epoch
                      ValueCase{0, DEGREES, "             -"},
                      ValueCase{630, SIGNS, "      0s10; 1, 2"},
                      ValueCase{720, SIGNS, "               -"},
                      ValueCase{630, DAYSHOURS, "     0d10; 1, 2"},
                      ValueCase{720, DAYSHOURS, "              -"}),
    ::zorvat::testing::ParamName());

TEST(ValueString, ManuscriptOrCorrectedAndNoEntryZeroOutsideCollectedYears) {
    const auto t = years_table();
    SXG value;
    // Passing true gives the uncorrected manuscript value 20;3,4 instead of the corrected 20;3,5.
    EXPECT_EQ(VALUESTRING(t.get(), COL, 660, true, value), "      20; 3, 4");
    const auto days =
        make_table({.subtables = {{.period = DAY, .values = {"0;59", "1;58"}, .numsex = 1}}});
    // Outside collected years there is no entry 0, so argument 0 gives a dash.
    EXPECT_EQ(VALUESTRING(days.get(), DAY, 0, false, value), "          -");
    EXPECT_EQ(VALUESTRING(days.get(), DAY, 2, false, value), "       1;58");
    // A period the table lacks gives a shorter dash.
    EXPECT_EQ(VALUESTRING(days.get(), MON, 1, false, value), "       -");  // no such subtable
}

// A step of 0 or less (a damaged zij) gives no value for any argument and no division.
TEST(ValueString, AStepOfZeroOrLessHasNoValue) {
    // Steps of 0, −1 and −30 are each tried against arguments before, at and after the epoch.
    for (const int step : {0, -1, -30}) {
        auto t = years_table();
        t->INFOLIST[COL].STEP = static_cast<std::int16_t>(step);
        SXG value;
        for (const std::int32_t argument : {-600, 0, 600, 630})
            EXPECT_EQ(VALUESTRING(t.get(), COL, argument, false, value), "             -") << step;
    }
}

// --- DETERMINE_RANGE ---------------------------------------------------------------------

struct RangeSpan {
    // The epoch, count and step of one table's DAY subtable.
    std::int16_t epoch, numval, step;
};

struct GridCase {
    const char* what;
    std::vector<RangeSpan> spans;  // the subtable DAY of each table; numval 0: none
    // The expected count of grid steps (nv), the first argument (fa) and the step (st).
    std::int32_t nv, fa, st;
};

class DetermineRange : public ::testing::TestWithParam<GridCase> {};

TEST_P(DetermineRange, TheCommonGrid) {
    const GridCase& c = GetParam();
    std::vector<std::unique_ptr<TABLE>> tables;
    for (const RangeSpan& s : c.spans) {
        // Each table gets only its DAY info, so only DAY takes part in the range.
        auto t = std::make_unique<TABLE>();
        t->INFOLIST[DAY] = {
            .OFFSET = 0, .NUMVAL = s.numval, .NUMSEX = 2, .EPOCH = s.epoch, .STEP = s.step};
        tables.push_back(std::move(t));
    }
    // Absent tables are passed as null, up to three.
    while (tables.size() < 3)
        tables.push_back(nullptr);
    // The outputs start at −1, so an output left unset shows up in the comparison.
    std::int32_t nv = -1, fa = -1, st = -1;
    DETERMINE_RANGE(static_cast<std::int16_t>(c.spans.size()), tables[0].get(), tables[1].get(),
                    tables[2].get(), DAY, nv, fa, st);
    EXPECT_EQ(nv, c.nv) << c.what;
    EXPECT_EQ(fa, c.fa) << c.what;
    EXPECT_EQ(st, c.st) << c.what;
}

// The count is the last argument minus the first, over the step: epochs 600 and 630 in steps of 30
// end at 930, giving (930 − 600) / 30 = 11, and the three-table case runs from −6 to 40 in steps
// of 2, giving 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetermineRange,
    ::testing::Values(
        GridCase{"one table", {{600, 10, 30}}, 10, 600, 30},
        GridCase{"steps 1 and 5: the finer", {{0, 30, 1}, {0, 6, 5}}, 30, 0, 1},
        GridCase{"steps 5 and 1: the finer", {{0, 6, 5}, {0, 30, 1}}, 30, 0, 1},
        GridCase{"steps that do not divide", {{0, 10, 4}, {0, 10, 6}}, 15, 0, 4},
        GridCase{"a later epoch", {{600, 10, 30}, {630, 10, 30}}, 11, 600, 30},
        GridCase{"an earlier epoch", {{630, 10, 30}, {600, 10, 30}}, 11, 600, 30},
        GridCase{"back by whole steps", {{600, 10, 30}, {590, 10, 30}}, 11, 570, 30},
        GridCase{"a missing subtable draws to 0", {{600, 10, 30}, {0, 0, 0}}, 30, 0, 30},
        GridCase{"a missing first subtable", {{0, 0, 0}, {600, 10, 30}}, 30, 0, 30},
        GridCase{"three tables", {{0, 10, 2}, {0, 10, 4}, {-6, 3, 2}}, 23, -6, 2},
        GridCase{"no step at all", {{0, 0, 0}}, 0, 0, 0},
        // Steps of 0 or less (a damaged zij) take no part and never loop.
        GridCase{"a step of 0", {{100, 10, 0}}, 0, 100, 0},
        GridCase{"a negative step", {{100, 10, -5}}, 0, 100, 0},
        GridCase{"a negative step beside one", {{100, 10, -5}, {0, 5, 10}}, 5, 0, 10},
        GridCase{"beside a negative step", {{0, 5, 10}, {-30000, 10, -5}}, 3005, -30000, 10}),
    [](const auto& grid) {
        // Turns each case's description into a test name by changing every character that is not a
        // letter or digit to an underscore.
        std::string n = grid.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// --- The listing of WR -------------------------------------------------------------------

TEST(TablesListing, TablesSideBySideEntryByEntry) {
    // The listing reads DISPLAYMODE, so it is fixed here for the expected text.
    DISPLAYMODE = DEGREES;
    // COL fills indices 1 and 2, so DAY's entries sit at 3 to 5 and correction index 4 is DAY
    // entry 2, which the listing shows as 1;58,16.
    const auto first =
        make_table({.name = "Sun",
                    .era = 'J',
                    .subtables = {{.period = COL,
                                   .values = {"1;2", "3;4"},
                                   .numsex = 2,
                                   .epoch = 1300,
                                   .step = 20,
                                   .epoch_given = true},
                                  {.period = DAY, .values = {"0;59,8", "1;58,17", "2;57,25"}}},
                    .epoch_value = "270;0",
                    .corrections = {{4, "1;58,16"}}});
    // No collected years; a days subtable of one place and only two entries.
    const auto second =
        make_table({.name = std::string("Mûsâ"_cp),
                    .subtables = {{.period = DAY, .values = {"0;59", "1;58"}, .numsex = 1}}});
    const std::string text = tables_listing({{first.get(), false}, {second.get(), true}});
    // Each row gives the argument and then each table's value, with a dash where a table has no
    // value for that argument; the COL arguments are 1300, 1320 and 1340.
    EXPECT_EQ(text,
              "Table 1  Sun\n"
              "Table 2  " +
                  std::string("Mûsâ"_cp) +
                  "\n"
                  "\n"
                  "COLLECTED YEARS\n"
                  "\n"
                  "1300   270; 0, 0     -\n"  // the second table has no collected years
                  "1320     1; 2, 0     -\n"
                  "1340     3; 4, 0     -\n"
                  "\n"
                  "DAYS\n"
                  "\n"
                  "   1     0;59, 8     0;59\n"
                  "   2     1;58,16     1;58\n"
                  "   3     2;57,25        -\n"  // and only two days
                  "\n");
}

}  // namespace
}  // namespace zorvat
