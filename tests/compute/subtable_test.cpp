/*
 * Checks COMPUTE_SUBTABLE, FINDTOTALMOTION and tabular_differences. Each subtable test first sets
 * the global edit state (NEWINFO, LASTVALUE, EPOCHVALUE) through subtable_edit. It then calls
 * COMPUTE_SUBTABLE and reads the computed entries from the globals NEWCR and NEWMS, and the
 * per-step motion from subtable_base. The worked examples are checked again against an exact
 * integer model built from ref_units, where a circle is 360 * 60^10 units, with subtable_ceil for
 * the base and subtable_rounded for each entry. Later cases cover ranges, entry 0 of collected
 * years, undefined inputs, integer overflow and random tables. The last block checks that tabular
 * differences form a new, unsaved copy.
 */
#include "compute/subtable.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "data/data_state.h"
#include "data/sxg_values.h"
#include "support/calendar_sets.h"
#include "support/exact_reference.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ref_power60;
using testing::ref_units;
using testing::RefUnits;

using testing::sxg;

// Rounds num/den to `places` sexagesimal places, half up. unit is one unit of the last kept place
// times den, and (2*num + unit) / (2*unit) adds half a unit before dividing. Digits are peeled off
// from the last place upward, and whole degrees are reduced modulo 360. So 1;58,16,40 at two
// places gives 1;58,17, and 368;56,20 gives 8;56,20. Rounding is half up only for a num that is
// not negative.
SXG subtable_rounded(RefUnits num, RefUnits den, int places) {
    const RefUnits unit = ref_power60(10 - places) * den;
    RefUnits q = (2 * num + unit) / (2 * unit);
    SXG out;
    for (int i = places; i >= 1; --i) {
        out.DIGITS[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(q % 60);
        q /= 60;
    }
    out.DEGREES = static_cast<std::int32_t>(q % 360);
    return out;
}

// Ceiling division for a positive den and a num that is not negative. Used for the base, so that
// mu times the base reaches at least the last value.
RefUnits subtable_ceil(RefUnits num, RefUnits den) {
    return (num + den - 1) / den;
}

SXG subtable_undefined() {
    SXG u;
    SETUNDEFINED(u);
    return u;
}

// The calendar's table with its daily motion replaced by mpd, read as a table value.
TABLE subtable_table(char era, const char* mpd) {
    TABLE t = testing::table_of(era);
    t.MPD = testing::table_value(mpd);
    return t;
}

// Sets the globals that COMPUTE_SUBTABLE reads: the information record of the subtable, its last
// value and the epoch value. The string "*" makes either value undefined. Offset and epoch are
// zero in every call here.
void subtable_edit(std::int16_t numval, std::int16_t numsex, std::int16_t step, bool epoch_given,
                   const char* last, const char* epoch_value = "0;0") {
    NEWINFO = INFORECORD{.OFFSET = 0,
                         .NUMVAL = numval,
                         .NUMSEX = numsex,
                         .EPOCH = 0,
                         .STEP = step,
                         .EPOCH_GIVEN = epoch_given};
    LASTVALUE = std::string(last) == "*" ? subtable_undefined() : testing::table_value(last);
    EPOCHVALUE =
        std::string(epoch_value) == "*" ? subtable_undefined() : testing::table_value(epoch_value);
}

// The title of a case as the name of its test.
template <typename Case>
std::string subtable_case_name(const ::testing::TestParamInfo<Case>& param_info) {
    return param_info.param.title;
}

// --- The worked examples --------------------------------------------------------------

struct ComputeSubtableExample {
    const char* title;
    PERIOD period;
    const char* mpd;
    const char* last;
    std::int16_t numval;
    std::int16_t numsex;
    bool epoch_given;
    int revolutions;  // whole revolutions the last value has completed
    // The per-step motion expected from subtable_base; rows below pairs entry numbers with values
    // expected in both NEWCR and NEWMS.
    const char* base;
    std::vector<std::pair<int, const char*>> rows;
};

// Lets gtest print a failing case by its title instead of its raw bytes.
void PrintTo(const ComputeSubtableExample& c, std::ostream* os) {
    *os << c.title;
}

class ComputeSubtableExamples : public ::testing::TestWithParam<ComputeSubtableExample> {};

TEST_P(ComputeSubtableExamples, GiveTheRowsOfTheExampleAndOfAnExactReference) {
    const ComputeSubtableExample& c = GetParam();
    const TABLE t = subtable_table('A', c.mpd);
    // Step 1 in every example; the step does not enter the exact model below.
    subtable_edit(c.numval, c.numsex, 1, c.epoch_given, c.last);
    COMPUTE_SUBTABLE(t, c.period, 0, c.numval);

    const SXG base = subtable_base(t, c.period);
    EXPECT_EQ(base, sxg(c.base));
    for (const auto& [entry, value] : c.rows) {
        EXPECT_EQ(NEWCR[static_cast<std::size_t>(entry)], sxg(value)) << "entry " << entry;
        EXPECT_EQ(NEWMS[static_cast<std::size_t>(entry)], sxg(value)) << "entry " << entry;
    }

    // Every entry against the same computation in exact integers.
    const RefUnits last = ref_units(LASTVALUE);
    RefUnits base_units = 2 * last;  // fractions of hours: an hour from half an hour
    if (c.period != FRA) {
        // mu counts the steps of motion. With the epoch given, entry 1 is the epoch itself, so
        // DaysFromTheEpoch divides 29;34,10 by 29, not 30, which gives 1;1,10,41,22,...
        const int mu = c.numval - (c.epoch_given ? 1 : 0);
        // Completed revolutions are added back before dividing. The Moon's 35;17,30 plus 360 is
        // 395;17,30, and over 30 days that is exactly 13;10,35.
        base_units = subtable_ceil(last + c.revolutions * 360 * ref_power60(10), mu);
    }
    EXPECT_EQ(ref_units(base), base_units);
    for (int i = 1; i <= c.numval; ++i) {
        SXG expected;
        if (c.period == FRA) {
            // For fractions of hours, entry 1 is two thirds of the hourly motion and entry i from
            // 2 on is 1/i of it. With base 0;32,56,22, entry 1 is 0;21,57,35, and entry 2, half an
            // hour, gives back the last value 0;16,28,11.
            expected = i == 1 ? subtable_rounded(2 * base_units, 3, c.numsex)
                              : subtable_rounded(base_units, i, c.numsex);
        } else {
            // Other periods multiply the base by the steps elapsed. So the epoch entry of
            // DaysFromTheEpoch is 0;0,0 and its entry 2 is 1;1,10,41,... rounded to 1;1,11.
            expected = subtable_rounded(base_units * (i - (c.epoch_given ? 1 : 0)), 1, c.numsex);
        }
        EXPECT_EQ(NEWCR[static_cast<std::size_t>(i)], expected) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ComputeSubtable, ComputeSubtableExamples,
    ::testing::Values(
        ComputeSubtableExample{
            "DaysOfTheSun",
            DAY,
            "0;59,8,20",
            "29;34,10",
            30,
            2,
            false,
            0,
            "0;59,8,20",
            {{1, "0;59,8"}, {2, "1;58,17"}, {3, "2;57,25"}, {10, "9;51,23"}, {30, "29;34,10"}}},
        ComputeSubtableExample{"DaysFromTheEpoch",
                               DAY,
                               "0;59,8,20",
                               "29;34,10",
                               30,
                               2,
                               true,
                               0,
                               "1;1,10,41,22,45,31,2,4,8,17",
                               {{1, "0;0,0"}, {2, "1;1,11"}, {30, "29;34,10"}}},
        ComputeSubtableExample{"DaysOfTheMoonPassing360",
                               DAY,
                               "13;10,35",
                               "35;17,30",
                               30,
                               2,
                               false,
                               1,
                               "13;10,35",
                               {{27, "355;45,45"}, {28, "8;56,20"}, {30, "35;17,30"}}},
        ComputeSubtableExample{
            "FractionsOfHours",
            FRA,
            "13;10,35",
            "0;16,28,11",
            4,
            3,
            false,
            0,
            "0;32,56,22",
            {{1, "0;21,57,35"}, {2, "0;16,28,11"}, {3, "0;10,58,47"}, {4, "0;8,14,6"}}}),
    subtable_case_name<ComputeSubtableExample>);

TEST(ComputeSubtable, TheRoundingTypeTakesNoPart) {
    // ROUNDING is a global; truncation here must not change the half-up rounding of the entries.
    ROUNDING = TRUNCATION;
    const TABLE t = subtable_table('A', "0;59,8,20");
    subtable_edit(30, 2, 1, false, "29;34,10");
    COMPUTE_SUBTABLE(t, DAY, 0, 30);
    EXPECT_EQ(NEWCR[2], sxg("1;58,17"));  // 1;58,16,40 rounded up, not truncated
}

// --- Edge cases -----------------------------------------------------------------------

TEST(ComputeSubtable, ARangeOfOneEntryChangesThatEntryOnly) {
    const TABLE t = subtable_table('A', "0;59,8,20");
    subtable_edit(30, 2, 1, false, "29;34,10");
    // Every entry starts as a marker, so any write outside the range would show.
    NEWMS.fill(sxg("7;7"));
    NEWCR.fill(sxg("7;7"));
    COMPUTE_SUBTABLE(t, DAY, 10, 10);
    EXPECT_EQ(NEWCR[10], sxg("9;51,23"));
    EXPECT_EQ(NEWMS[10], sxg("9;51,23"));
    for (const std::size_t i : {0u, 9u, 11u, 30u}) {
        EXPECT_EQ(NEWCR[i], sxg("7;7")) << i;
        EXPECT_EQ(NEWMS[i], sxg("7;7")) << i;
    }
    COMPUTE_SUBTABLE(t, DAY, 12, 11);  // an empty range
    EXPECT_EQ(NEWCR[11], sxg("7;7"));
    COMPUTE_SUBTABLE(t, DAY, 0, 0);  // no entry 0 outside the collected years
    EXPECT_EQ(NEWCR[0], sxg("7;7"));
}

TEST(ComputeSubtable, EntryZeroOfCollectedYearsIsTheEpochValueWhenTheRangeHoldsIt) {
    const TABLE t = subtable_table('A', "0;59,8,10");
    // Two collected entries of 30 years each; entry 0 takes the epoch value 350;0 only when the
    // range includes it.
    subtable_edit(2, 2, 30, false, "10;0", "350;0");
    NEWMS[0] = NEWCR[0] = sxg("1;1");
    // A range starting at 1 leaves entry 0 as set just above.
    COMPUTE_SUBTABLE(t, COL, 1, 2);
    EXPECT_EQ(NEWCR[0], sxg("1;1"));
    EXPECT_EQ(NEWMS[0], sxg("1;1"));
    COMPUTE_SUBTABLE(t, COL, 0, 2);
    EXPECT_EQ(NEWCR[0], sxg("350;0"));
    EXPECT_EQ(NEWMS[0], sxg("350;0"));
}

TEST(ComputeSubtable, AnEpochValueAboveTheLastValueMovesOnModulo360) {
    // 30 Arabic years move the Sun by about 38 degrees beyond whole revolutions; the epoch
    // value 350;0 and the value 10;0 after 60 years leave 20;0, no revolution.
    const TABLE t = subtable_table('A', "0;59,8,10");
    subtable_edit(2, 2, 30, false, "10;0", "350;0");
    COMPUTE_SUBTABLE(t, COL, 0, 2);
    // The total is 10;0 - 350;0 modulo 360, which is 20;0, over two steps. So the base is 10;0 and
    // entry k is 350;0 plus k times 10;0.
    EXPECT_EQ(subtable_base(t, COL), sxg("10;0"));
    EXPECT_EQ(NEWCR[1], sxg("0;0"));  // 360;0 reduced
    EXPECT_EQ(NEWCR[2], sxg("10;0"));
}

TEST(ComputeSubtable, ALastValueAboveTheApproximateMotionCompletesNoRevolution) {
    // About 29.6 degrees in 30 days: 300;0 would be -0.75 revolutions, rounded to -1.
    const TABLE t = subtable_table('A', "0;59,8,20");
    subtable_edit(30, 2, 1, false, "300;0");
    COMPUTE_SUBTABLE(t, DAY, 0, 30);
    // 300;0 over 30 days with no revolution added gives a base of 10;0, so entry k is k times
    // 10;0.
    EXPECT_EQ(subtable_base(t, DAY), sxg("10;0"));
    EXPECT_EQ(NEWCR[1], sxg("10;0"));
    EXPECT_EQ(NEWCR[30], sxg("300;0"));
}

TEST(ComputeSubtable, NoPlacesGivesWholeDegreesRoundedUpFromHalf) {
    const TABLE t = subtable_table('A', "0;30");
    subtable_edit(4, 0, 1, false, "2;0");  // 0;30 a day
    COMPUTE_SUBTABLE(t, DAY, 0, 4);
    // Entry 1 is 0;30, which rounds up to 1; entry 3 is 1;30, which rounds to 2.
    EXPECT_EQ(NEWCR[1], sxg("1"));
    EXPECT_EQ(NEWCR[2], sxg("1"));
    EXPECT_EQ(NEWCR[3], sxg("2"));
    EXPECT_EQ(NEWCR[4], sxg("2"));
}

// A last entry that is the epoch itself stands for no time: the subtable is zero.
TEST(ComputeSubtable, ALastEntryOfNoTimeGivesZeroEntries) {
    const TABLE t = subtable_table('A', "0;59,8,20");
    // The same result is required for each of the three periods tried.
    for (const PERIOD p : {DAY, ZOD, MON}) {
        // One entry with the epoch given leaves mu at 0, so there is no step of motion.
        subtable_edit(1, 2, 1, true, "5;0");
        // Refilled on each pass so that the zero written for this period is visible.
        NEWCR.fill(sxg("7;7"));
        COMPUTE_SUBTABLE(t, p, 0, 1);
        EXPECT_EQ(subtable_base(t, p), ZERO) << int{p};
        EXPECT_EQ(NEWCR[1], ZERO) << int{p};
    }
}

struct ComputeSubtableUndefinedCase {
    const char* title;
    PERIOD period;
    const char* mpd;
    const char* last;
    const char* epoch_value;
    const char* entry1;  // "*": every computed entry is undefined
    const char* entry0;  // collected years only
};

void PrintTo(const ComputeSubtableUndefinedCase& c, std::ostream* os) {
    *os << c.title;
}

class ComputeSubtableUndefined : public ::testing::TestWithParam<ComputeSubtableUndefinedCase> {};

TEST_P(ComputeSubtableUndefined, NoValueIsInvented) {
    const ComputeSubtableUndefinedCase& c = GetParam();
    // A null mpd stands for an undefined daily motion: the table is built with 0;0, then made
    // undefined.
    TABLE t = subtable_table('A', c.mpd == nullptr ? "0;0" : c.mpd);
    if (c.mpd == nullptr) SETUNDEFINED(t.MPD);
    subtable_edit(30, 2, 1, false, c.last, c.epoch_value);
    COMPUTE_SUBTABLE(t, c.period, 0, 30);
    // Either all thirty entries are undefined or none are.
    const bool none = std::string(c.entry1) == "*";
    for (std::size_t i = 1; i <= 30; ++i)
        EXPECT_EQ(UNDEFINED(NEWCR[i]), none) << i;
    EXPECT_EQ(NEWCR[1], sxg(c.entry1));
    // Entry 0 exists only for collected years. It follows the epoch value even when the last value
    // is undefined.
    if (c.period == COL) {
        EXPECT_EQ(NEWCR[0], sxg(c.entry0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ComputeSubtable, ComputeSubtableUndefined,
    ::testing::Values(
        ComputeSubtableUndefinedCase{"LastValueOfDays", DAY, "0;59,8,20", "*", "0;0", "*", ""},
        ComputeSubtableUndefinedCase{"LastValueOfFractions", FRA, "0;59,8,20", "*", "0;0", "*", ""},
        ComputeSubtableUndefinedCase{"LastValueOfCollectedYears", COL, "0;59,8,20", "*", "100;0",
                                     "*", "100;0"},
        ComputeSubtableUndefinedCase{"EpochValue", COL, "0;59,8,20", "10;0", "*", "*", "*"},
        // Without a daily motion no revolution is counted: 35;17,30 in 30 days.
        ComputeSubtableUndefinedCase{"DailyMotion", DAY, nullptr, "35;17,30", "0;0", "1;10,35",
                                     ""}),
    subtable_case_name<ComputeSubtableUndefinedCase>);

TEST(ComputeSubtable, ATotalMotionBeyondTheIntegerRangeGivesNoValues) {
    // 19800 Julian years by steps of 99 at 350 degrees a day pass 2^31 degrees.
    const TABLE t = subtable_table('J', "350;0");
    // 200 entries of 99 Julian years each, with a daily motion of 350;0.
    subtable_edit(200, 2, 99, false, "10;0", "5;0");
    COMPUTE_SUBTABLE(t, COL, 0, 200);
    // The overflow leaves the base and every entry undefined, while entry 0 still takes the epoch
    // value.
    EXPECT_TRUE(UNDEFINED(subtable_base(t, COL)));
    EXPECT_TRUE(UNDEFINED(NEWCR[1]));
    EXPECT_TRUE(UNDEFINED(NEWCR[200]));
    EXPECT_EQ(NEWCR[0], sxg("5;0"));
}

// Random subtables of every calendar and period: whatever the daily motion, the computed
// last entry (entry 2, half an hour, for fractions of hours) is the last value given.
TEST(ComputeSubtable, TheLastEntryReproducesTheLastValue) {
    // A fixed seed keeps the random tables the same on every run.
    std::mt19937 gen(5121);
    // Draws are inclusive at both ends.
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    auto value = [&](int places) {
        SXG v;
        v.DEGREES = draw(0, 359);
        for (int i = 1; i <= places; ++i)
            v.DIGITS[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(draw(0, 59));
        return v;
    };
    const int steps[] = {1, 2, 4, 10, 20, 30, 60};
    int checked = 0;
    // Each calendar letter, crossed with every enumerator from FRA to COL.
    for (const char era : std::string("ABEJKLMPS")) {
        for (int p = FRA; p <= COL; ++p) {
            const auto period = static_cast<PERIOD>(p);
            for (int k = 0; k < 12; ++k) {
                TABLE t = testing::table_of(era);
                t.MPD = value(4);
                const bool epoch_given = draw(0, 1) == 1;
                // The defaults are step 1 and up to 200 entries, narrowed below per period.
                int step = 1, numval = draw(1, 200);
                switch (period) {
                    case FRA:
                        // Fractions need at least entry 2, the half hour, which is the entry
                        // checked.
                        numval = draw(2, 12);
                        break;
                    case PAR:
                        step = draw(1, 60);
                        break;
                    case HOU:
                        step = draw(1, 12);
                        break;
                    case DAY:
                        step = draw(1, 10);
                        break;
                    case MON:
                        numval = draw(1, 14);
                        break;
                    case ZOD:
                        // One more entry when the epoch takes entry 1.
                        numval = draw(1, epoch_given ? 13 : 12);
                        break;
                    case EXT:
                        numval = draw(1, 60);
                        break;
                    default:  // the years: no more than 12000 of them
                        step = steps[draw(0, 6)];
                        // Caps the span at 12000 years; with step 60 that is 200 entries.
                        numval = std::min(numval, 12000 / step);
                        break;
                }
                const auto places = static_cast<std::int16_t>(draw(0, 5));
                NEWINFO = INFORECORD{.OFFSET = 0,
                                     .NUMVAL = static_cast<std::int16_t>(numval),
                                     .NUMSEX = places,
                                     .EPOCH = 0,
                                     .STEP = static_cast<std::int16_t>(step),
                                     .EPOCH_GIVEN = epoch_given};
                LASTVALUE = value(places);
                EPOCHVALUE = value(places);
                // A last entry of no time has no motion to reproduce.
                if (period != FRA &&
                    MULT(era, t.INTERCALATION, period, step, numval, epoch_given) == 0)
                    continue;
                COMPUTE_SUBTABLE(t, period, 0, static_cast<std::int16_t>(numval));
                // The entry that must equal LASTVALUE: entry 2 for fractions, the last entry
                // otherwise.
                const std::size_t last = period == FRA ? 2 : static_cast<std::size_t>(numval);
                ++checked;
                EXPECT_EQ(NEWCR[last], LASTVALUE)
                    << era << " period " << p << " step " << step << " entries " << numval
                    << " places " << places << (epoch_given ? " from the epoch" : "");
                EXPECT_EQ(NEWMS[last], LASTVALUE);
                if (period == COL) {
                    EXPECT_EQ(NEWCR[0], EPOCHVALUE);
                }
            }
        }
    }
    // More than 900 of the random tables must reach the check, so the skip above cannot empty the
    // test.
    EXPECT_GT(checked, 900);
}

// --- The total motion -----------------------------------------------------------------

struct FindTotalMotionCase {
    PERIOD period;
    const char* last;
    const char* epoch_value;
    const char* total;
};

class FindTotalMotionCases : public ::testing::TestWithParam<FindTotalMotionCase> {};

TEST_P(FindTotalMotionCases, IsTheLastValueLessTheEpochValueForCollectedYears) {
    const FindTotalMotionCase& c = GetParam();
    // Ten one-day entries; only the last and epoch values matter to the total.
    subtable_edit(10, 2, 1, false, c.last, c.epoch_value);
    SXG total;
    FINDTOTALMOTION(c.period, total);
    EXPECT_EQ(total, sxg(c.total));
}

INSTANTIATE_TEST_SUITE_P(
    FindTotalMotion, FindTotalMotionCases,
    ::testing::Values(FindTotalMotionCase{COL, "20;0", "10;0", "10;0"},
                      FindTotalMotionCase{COL, "10;0", "350;0", "20;0"},
                      FindTotalMotionCase{COL, "10;0", "*", "*"},
                      FindTotalMotionCase{DAY, "29;34,10", "350;0", "29;34,10"},
                      FindTotalMotionCase{SI1, "*", "0;0", "*"},
                      FindTotalMotionCase{FRA, "0;16,28,11", "1;0", "0;16,28,11"}),
    ::zorvat::testing::ParamName());

// --- Tabular differences --------------------------------------------------------------

// A table with days, fractions of hours and collected years (in that order), an undefined
// corrected value among the days, and values that pass 360.
std::unique_ptr<TABLE> differences_source() {
    // Days take indices 1-4, fractions 5-6 and collected years 7-11. Entry 0 holds the epoch value
    // 350;0, and the correction puts 2;57,26 into CR[3].
    auto t = testing::make_table(
        {.name = "Sun",
         .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17", "2;57,25", "3;56,33"}},
                       {.period = FRA, .values = {"0;1,39", "0;1,14"}, .numsex = 2},
                       {.period = COL,
                        .values = {"10;0", "48;24,57,31", "86;49,55,2", "355;0", "5;0,0,1"},
                        .numsex = 4,
                        .epoch = 600,
                        .step = 30}},
         .epoch_value = "350;0",
         .corrections = {{3, "2;57,26"}},
         .saved = true,
         .filename = "/tmp/SUN.ZVT"});
    // Done after building, so CR[2] is undefined while both of its neighbours stay defined.
    SETUNDEFINED(t->CR[2]);
    t->NO = 4;
    return t;
}

TEST(TabularDifferences, DifferenceSuccessiveCorrectedValues) {
    const auto source = differences_source();
    const auto d = tabular_differences(*source);
    ASSERT_NE(d, nullptr);
    // Days: the first from zero; an undefined value spoils both differences it takes part in.
    EXPECT_EQ(d->CR[1], sxg("0;59,8"));
    EXPECT_TRUE(UNDEFINED(d->CR[2]));
    EXPECT_TRUE(UNDEFINED(d->CR[3]));
    // 3;56,33 less the corrected 2;57,26 is 0;59,7.
    EXPECT_EQ(d->CR[4], sxg("0;59,7"));
    // Collected years: the first from the epoch value, across 360 both ways.
    EXPECT_EQ(d->CR[7], sxg("20;0"));
    // 355;0 - 86;49,55,2 is 268;10,4,58; the next one is 5;0,0,1 - 355;0 + 360.
    EXPECT_EQ(d->CR[10], sxg("268;10,4,58"));
    EXPECT_EQ(d->CR[11], sxg("10;0,0,1"));
    EXPECT_TRUE(UNDEFINED(d->CR[0]));
    // Every defined difference against exact integers, modulo 360 degrees.
    const RefUnits circle = 360 * ref_power60(10);
    // j starts at 8 because entry 7 subtracts the epoch value at index 0, not CR[6], which belongs
    // to the fractions. Adding circle before the second modulo brings a negative C++ remainder
    // into range.
    for (int j = 8; j <= 11; ++j) {
        const auto at = static_cast<std::size_t>(j);
        const RefUnits diff =
            ((ref_units(source->CR[at]) - ref_units(source->CR[at - 1])) % circle + circle) %
            circle;
        EXPECT_EQ(ref_units(d->CR[at]), diff) << j;
    }
}

TEST(TabularDifferences, IsANewUnsavedCopyWithoutFractionsOfHours) {
    const auto source = differences_source();
    const auto before = *source;
    const auto d = tabular_differences(*source);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->NAME, "Tabular differences");
    EXPECT_EQ(d->FILENAME, "");
    EXPECT_FALSE(d->SAVED);
    EXPECT_EQ(d->NO, 4);
    EXPECT_EQ(d->INFOLIST[FRA].NUMVAL, 0);
    // 11 entries less the 2 of the fractions.
    EXPECT_EQ(d->TOTNUMVAL, 9);
    // The fractions are hidden by NUMVAL 0 but their values stay at 5 and 6, so the years keep
    // their offset and indices 7-11.
    EXPECT_EQ(d->CR[5], source->CR[5]);  // hidden, left where they were
    EXPECT_EQ(d->MS, source->MS);
    EXPECT_EQ(d->MPD, source->MPD);
    EXPECT_EQ(d->INFOLIST[COL], source->INFOLIST[COL]);
    EXPECT_EQ(d->NEXT, nullptr);
    // The source is as it was.
    EXPECT_EQ(source->CR, before.CR);
    EXPECT_EQ(source->MS, before.MS);
    EXPECT_EQ(source->INFOLIST, before.INFOLIST);
    EXPECT_EQ(source->TOTNUMVAL, 11);
    EXPECT_EQ(source->NAME, "Sun");
    EXPECT_TRUE(source->SAVED);
    EXPECT_EQ(source->FILENAME, "/tmp/SUN.ZVT");
}

TEST(TabularDifferences, AnUndefinedEpochValueLeavesTheFirstYearsUndefined) {
    auto source = differences_source();
    // With no epoch value the first years' difference has nothing to subtract from. The next one
    // is still 48;24,57,31 - 10;0.
    SETUNDEFINED(source->CR[0]);
    const auto d = tabular_differences(*source);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(UNDEFINED(d->CR[7]));
    EXPECT_EQ(d->CR[8], sxg("38;24,57,31"));
}

}  // namespace
}  // namespace zorvat
