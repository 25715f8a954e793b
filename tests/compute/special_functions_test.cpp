/*
 * Tests the special functions that build a table from two tables, or from one: sum, difference,
 * double elongation and halving. make_special_table writes its result into the first table and
 * matches the second table's subtables by period, not by position. It treats the epoch value at
 * index 0 like any entry, combines the daily motions, renames the table and marks it unsaved.
 * HALFVALUE halves a single value after restoring the whole revolutions that a predicted position
 * shows. The last test checks halving against an exact integer reference built from the daily
 * motion.
 */
#include "compute/special_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/sxg_values.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::make_table;
using testing::SubtableSpec;
using testing::sxg;
using testing::TableSpec;

// --- Sum, difference and reconstruction, value by value ---------------------------------

struct SpecialValueCase {
    const char* label;
    SpecialFunction f;
    // Manuscript and corrected values of the first and the second table; ms and cr are what both
    // become in the first table.
    const char* first_ms;
    const char* first_cr;
    const char* second_ms;
    const char* second_cr;
    const char* ms;  // expected
    const char* cr;
};

class SpecialValues : public ::testing::TestWithParam<SpecialValueCase> {};

// One value of a days subtable and the epoch value of the collected years, both at once:
// position 0 is combined like any entry.
std::unique_ptr<TABLE> special_value_table(const char* ms, const char* cr) {
    // Subtables are laid out in the listed order, so positions 1 and 2 hold the collected year and
    // the day, and the loop also fills the epoch value at 0.
    auto t = make_table(
        {.subtables = {{.period = COL, .values = {"0;0"}}, {.period = DAY, .values = {"0;0"}}}});
    for (std::size_t at : {0, 1, 2}) {
        t->MS[at] = sxg(ms);
        t->CR[at] = sxg(cr);
    }
    return t;
}

TEST_P(SpecialValues, EveryEntryAndTheEpochValueAlike) {
    const SpecialValueCase& c = GetParam();
    const auto first = special_value_table(c.first_ms, c.first_cr);
    const auto second = special_value_table(c.second_ms, c.second_cr);
    // The first table is changed in place.
    make_special_table(c.f, *first, second.get());
    for (std::size_t at : {0, 1, 2}) {
        EXPECT_EQ(first->MS[at], sxg(c.ms)) << at;
        EXPECT_EQ(first->CR[at], sxg(c.cr)) << at;
    }
}

// Sums are reduced past 360 (370 gives 10, 360 gives 0) and differences wrap below zero (-0;0,1
// gives 359;59,59). Double elongation is twice first minus second: 2 x (200 - 20) = 360 is kept,
// while 380 becomes 20 and -20 becomes 340. An undefined value on either side makes the result
// undefined.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialValues,
    ::testing::Values(
        SpecialValueCase{"SumPast360", SpecialFunction::sum, "350;0", "300;0", "20;0", "60;0",
                         "10;0", "0;0"},
        SpecialValueCase{"SumWithCarries", SpecialFunction::sum, "100;30,59", "359;59,59",
                         "200;40,1", "0;0,1", "301;11", "0;0"},
        SpecialValueCase{"SumOfUndefined", SpecialFunction::sum, "*", "5;0", "5;0", "*", "*", "*"},
        SpecialValueCase{"DifferenceWraps", SpecialFunction::difference, "10;0", "20;0", "20;0",
                         "10;0", "350;0", "10;0"},
        SpecialValueCase{"DifferenceOfPlaces", SpecialFunction::difference, "0;0,1", "5;30",
                         "0;0,2", "5;30", "359;59,59", "0;0"},
        SpecialValueCase{"DoubleElongationExactly360Stays", SpecialFunction::double_elongation,
                         "200;0", "210;0", "20;0", "20;0", "360;0", "20;0"},
        SpecialValueCase{"DoubleElongationOfTheMoonBehind", SpecialFunction::double_elongation,
                         "10;0", "0;30", "20;0", "0;15", "340;0", "0;30"},
        SpecialValueCase{"DoubleElongationOfUndefined", SpecialFunction::double_elongation, "*",
                         "90;0", "0;0", "*", "*", "*"}),
    [](const auto& special_case) { return std::string(special_case.param.label); });

struct SpecialMotionCase {
    const char* label;
    SpecialFunction f;
    const char* first;
    const char* second;
    const char* mpd;
};

class SpecialMotions : public ::testing::TestWithParam<SpecialMotionCase> {};

TEST_P(SpecialMotions, TheDailyMotionFollowsTheValues) {
    const SpecialMotionCase& c = GetParam();
    // Only the daily motions are set, so each case sees how MPD alone is combined.
    const auto first = make_table({.mpd = c.first});
    const auto second = make_table({.mpd = c.second});
    make_special_table(c.f, *first, second.get());
    EXPECT_EQ(first->MPD, sxg(c.mpd));
}

// Sum reduces 400;1,10 to 40;1,10, and double elongation is twice 12;11,27. Halving an odd last
// place adds a place: 24;22,53,23 gives 12;11,26,41,30.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialMotions,
    ::testing::Values(
        SpecialMotionCase{"Sum", SpecialFunction::sum, "13;10,35", "0;59,8", "14;9,43"},
        SpecialMotionCase{"SumReduced", SpecialFunction::sum, "300;0,30", "100;0,40", "40;1,10"},
        SpecialMotionCase{"Difference", SpecialFunction::difference, "13;10,35", "0;59,8",
                          "12;11,27"},
        SpecialMotionCase{"DoubleElongation", SpecialFunction::double_elongation, "13;10,35",
                          "0;59,8", "24;22,54"},
        SpecialMotionCase{"Halving", SpecialFunction::halving, "24;22,53,23", "0;0",
                          "12;11,26,41,30"}),
    [](const auto& special_case) { return std::string(special_case.param.label); });

TEST(SpecialTables, NameAndUnsavedReplaceTheCopiedOnes) {
    const auto table = make_table({.name = "Moon", .saved = true});
    const auto sun = make_table({.name = "Sun"});
    // The name and saved flag copied from the first table are replaced.
    make_special_table(SpecialFunction::double_elongation, *table, sun.get());
    EXPECT_EQ(table->NAME, "Reconstructed Double Elongation");
    EXPECT_FALSE(table->SAVED);
}

TEST(SpecialTables, AShorterSecondSubtableLeavesTheRestUndefined) {
    // The second table's days stop at 2; its months follow at its offset + 3.
    const auto first = make_table({.subtables = {{.period = DAY, .values = {"1;0", "2;0", "3;0"}},
                                                 {.period = MON, .values = {"30;0"}}}});
    const auto second = make_table({.subtables = {{.period = DAY, .values = {"10;0", "20;0"}},
                                                  {.period = MON, .values = {"99;0"}},
                                                  {.period = HOU, .values = {"1;0"}}}});
    // Days 1 and 2 are summed and day 3 has no partner, so it becomes undefined. The first table's
    // month at index 4 is paired with the second's month at index 3, giving 30 + 99.
    make_special_table(SpecialFunction::sum, *first, second.get());
    EXPECT_EQ(first->MS[1], sxg("11;0"));
    EXPECT_EQ(first->CR[2], sxg("22;0"));
    EXPECT_EQ(first->MS[3], sxg("*"));
    EXPECT_EQ(first->CR[3], sxg("*"));
    EXPECT_EQ(first->MS[4], sxg("129;0"));
}

TEST(SpecialTables, ASubtableOnlyTheFirstTableHasStaysAsItWas) {
    const auto first = make_table(
        {.subtables = {{.period = COL, .values = {"5;0"}}, {.period = DAY, .values = {"1;0"}}},
         .epoch_value = "7;0"});
    const auto second = make_table(
        {.subtables = {{.period = DAY, .values = {"2;0"}}, {.period = HOU, .values = {"50;0"}}},
         .epoch_value = "9;0"});
    // The second table has no collected years, so the first table's epoch 7;0 and collected year
    // 5;0 stay. Its day 1;0 less 2;0 wraps to 359;0.
    make_special_table(SpecialFunction::difference, *first, second.get());
    EXPECT_EQ(first->MS[0], sxg("7;0"));
    EXPECT_EQ(first->CR[1], sxg("5;0"));
    EXPECT_EQ(first->MS[2], sxg("359;0"));
}

// --- Halving ------------------------------------------------------------------------------

struct HalfValueCase {
    const char* label;
    const char* value;
    // The prediction is mul x mib + epoch, and the value gets the whole circles that the
    // prediction holds before it is halved.
    long double mul, epoch, mib;
    const char* half;
};

class HalfValues : public ::testing::TestWithParam<HalfValueCase> {};

TEST_P(HalfValues, RestoresTheHalfRevolutionThePredictionShows) {
    const HalfValueCase& c = GetParam();
    SXG s = sxg(c.value);
    HALFVALUE(s, c.mul, c.epoch, c.mib);
    EXPECT_EQ(s, sxg(c.half));
}

// Used as mib in the cases that have no prediction from motion.
constexpr long double HALF_VALUE_NAN = std::numeric_limits<long double>::quiet_NaN();

// Worked cases: 3 x 250 = 750 = 30 + 2 x 360, whose half 375 reduces to 15. 2 x 95 + 200 = 390
// gives 195. Near a prediction of 0.01, 359;59 counts as -0;1. A NaN mib makes the result
// undefined unless mul is 0, in which case the epoch 390 alone gives 195.
INSTANTIATE_TEST_SUITE_P(
    Cases, HalfValues,
    ::testing::Values(HalfValueCase{"OneRevolution", "30;0", 1, 0, 390, "195;0"},
                      HalfValueCase{"NoRevolution", "30;0", 1, 0, 30, "15;0"},
                      HalfValueCase{"TwoRevolutions", "30;0", 3, 0, 250, "15;0"},
                      HalfValueCase{"EpochInThePrediction", "30;0", 2, 200, 95, "195;0"},
                      HalfValueCase{"PlacesGrow", "1;1,1", 1, 0, 1, "0;30,30,30"},
                      // Just short of the start of the circle: -0;1 halved.
                      HalfValueCase{"BelowTheFirstRevolution", "359;59", 0, 0.01L, 0, "359;59,30"},
                      HalfValueCase{"Undefined", "*", 1, 0, 390, "*"},
                      HalfValueCase{"NoPrediction", "30;0", 1, 0, HALF_VALUE_NAN, "*"},
                      HalfValueCase{"EpochWithoutMotion", "30;0", 0, 390, HALF_VALUE_NAN, "195;0"}),
    [](const auto& special_case) { return std::string(special_case.param.label); });

TEST(HalveTable, OnePlaceMorePerSubtableUpToTen) {
    const auto table =
        make_table({.mpd = "24;22,54",
                    .subtables = {{.period = DAY, .values = {"24;23"}, .numsex = 2},
                                  {.period = HOU, .values = {"1;1"}, .numsex = 10}}});
    // Halving needs no second table. Each subtable gets one place more, up to ten, since halving
    // an odd last digit leaves half of that place: 24;23 becomes 12;11,30.
    make_special_table(SpecialFunction::halving, *table, nullptr);
    EXPECT_EQ(table->NAME, "Reconstructed Mean Elongation");
    EXPECT_EQ(table->INFOLIST[DAY].NUMSEX, 3);
    EXPECT_EQ(table->INFOLIST[HOU].NUMSEX, 10);
    EXPECT_EQ(table->MS[1], sxg("12;11,30"));
    EXPECT_EQ(table->MS[2], sxg("0;30,30"));
}

TEST(HalveTable, TheEpochValuesHalvedAgainstTheCorrectedOne) {
    // The corrected epoch is 0;1, so the manuscript's 359;59 stands for -0;1.
    const auto table = make_table({.mpd = "24;22,54",
                                   .subtables = {{.period = COL, .values = {"0;0"}}},
                                   .epoch_value = "359;59",
                                   .corrections = {{0, "0;1"}}});
    // Beside the corrected 0;1, MS[0] counts as -0;1, so its half -0;0,30 is written 359;59,30.
    make_special_table(SpecialFunction::halving, *table, nullptr);
    EXPECT_EQ(table->MS[0], sxg("359;59,30"));
    EXPECT_EQ(table->CR[0], sxg("0;0,30"));
}

// Exact reference: values as counts of units of a sexagesimal place.
using HalvingUnits = long long;

// 60 to the power n; halving_power60(2) is 3600.
constexpr HalvingUnits halving_power60(int n) {
    HalvingUnits p = 1;
    for (int i = 0; i < n; ++i)
        p *= 60;
    return p;
}

// Reduces into [0, circle) even for negative u, since % keeps the sign of u. With one place, -60
// becomes 21540, that is 359;0.
HalvingUnits halving_mod360(HalvingUnits u, int places) {
    const HalvingUnits circle = 360 * halving_power60(places);
    return ((u % circle) + circle) % circle;
}

// Formats units of the last place as degrees;places. For example, 3661 with two places is 1;1,1.
std::string halving_text(HalvingUnits u, int places) {
    std::string s = std::to_string(u / halving_power60(places)) + ";";
    for (int i = 1; i <= places; ++i) {
        if (i > 1) s += ",";
        s += std::to_string(u / halving_power60(places - i) % 60);
    }
    return s;
}

TEST(HalveTable, ArabicCollectedYearsOfThirtyYearsAndDays) {
    // Double elongation 24;22,53,22 a day; 30 Arabic years are 10631 days, nearly 720
    // revolutions, so half of them adds an odd half revolution in every other entry.
    constexpr int places = 3;
    // motion is 24;22,53,22 counted in third-place units; epoch 123;45,6 is shifted up one place
    // to match.
    const HalvingUnits motion = ((24 * 60 + 22) * 60 + 53) * 60 + 22;
    const HalvingUnits epoch = ((123 * 60 + 45) * 60 + 6) * 60;
    const HalvingUnits correction = 60;  // 0;0,1 more in one corrected entry
    constexpr int years = 12, days = 30;
    // The expected values assume that era 'A' gives the 10631 days per thirty years used below.
    TableSpec spec{.era = 'A', .mpd = halving_text(motion, places)};
    SubtableSpec col{.period = COL, .numsex = places, .step = 30};
    // Collected year n is the epoch plus n steps of 10631 days, stored reduced to the circle.
    for (int n = 1; n <= years; ++n)
        col.values.push_back(
            halving_text(halving_mod360(epoch + n * 10631 * motion, places), places));
    SubtableSpec day{.period = DAY, .numsex = places};
    for (int d = 1; d <= days; ++d)
        day.values.push_back(halving_text(halving_mod360(d * motion, places), places));
    spec.subtables = {col, day};
    spec.epoch_value = halving_text(epoch, places);
    // corrections is keyed by table position, so only the fifth collected year gets a CR that
    // differs from its MS.
    spec.corrections[5] =
        halving_text(halving_mod360(epoch + 5 * 10631 * motion + correction, places), places);
    const auto table = make_table(spec);
    make_special_table(SpecialFunction::halving, *table, nullptr);

    // Half of the unreduced value, in units of one place more: 60 / 2 = 30 per unit.
    const auto half = [&](HalvingUnits whole) {
        return sxg(halving_text(halving_mod360(30 * whole, places + 1), places + 1));
    };
    EXPECT_EQ(table->MS[0], half(epoch));
    EXPECT_EQ(table->CR[0], half(epoch));
    // The unreduced whole must be recovered from the epoch and the daily motion. Halving the
    // reduced value instead would be off by 180 whenever the count of whole circles is odd.
    for (int n = 1; n <= years; ++n) {
        const auto at = static_cast<std::size_t>(n);
        const HalvingUnits whole = epoch + n * 10631 * motion;
        EXPECT_EQ(table->MS[at], half(whole)) << n;
        EXPECT_EQ(table->CR[at], half(whole + (n == 5 ? correction : 0))) << n;
    }
    for (int d = 1; d <= days; ++d) {
        const auto at = static_cast<std::size_t>(years + d);
        EXPECT_EQ(table->MS[at], half(d * motion)) << d;
        EXPECT_EQ(table->CR[at], half(d * motion)) << d;
    }
    // The collected years go from 3 to 4 places. 24;22,53,22 halves evenly to 12;11,26,41, so the
    // motion needs no extra place.
    EXPECT_EQ(table->INFOLIST[COL].NUMSEX, places + 1);
    EXPECT_EQ(table->MPD, sxg("12;11,26,41"));
}

}  // namespace
}  // namespace zorvat
