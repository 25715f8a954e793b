/*
 * Tests how a typed parameter is read against a table and how a recomputed table is built from it.
 * read_parameter decides whether the number agrees with the table's daily motion. If it does, it
 * also reports the period the number was given for (GIVENP) and the daily motion it yields
 * (USEPAR). PERFORM_RECOMPUTATION either refuses or returns a new table whose name, place counts
 * and entries follow from that reading. Expected entries are rebuilt independently as integer
 * counts from the exact reference, so the checks compare numbers rather than rounded text.
 */
#include "compute/recompute.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <string>
#include <vector>

#include "base/cp437.h"
#include "data/data_state.h"
#include "data/sxg_values.h"
#include "support/exact_reference.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::REF_CIRCLE;
using testing::ref_mod360;
using testing::ref_units;
using testing::RefUnits;

using testing::sxg;

// Every entry is 0;0, so these tests depend only on how many entries each subtable has and on its
// period and step.
std::vector<std::string> recompute_values(int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), "0;0");
}

// A solar table whose daily motion is 0;59,8; read_parameter compares each typed number against
// this motion.
testing::TableSpec recompute_solar(std::vector<testing::SubtableSpec> subtables) {
    return {.name = "Sun", .mpd = "0;59,8", .subtables = std::move(subtables)};
}

TEST(RecomputeReading, DailyParameterOffByMoreThanThirdPlaceStaysDaily) {
    const auto t =
        testing::make_table(recompute_solar({{.period = DAY, .values = recompute_values(5)}}));
    // 0;59,8,20 differs from the table's 0;59,8 by only 0;0,0,20, so it is still taken as given
    // per day and used as typed.
    const ParameterReading r = read_parameter(*t, sxg("0;59,8,20"));
    EXPECT_TRUE(r.agrees);
    EXPECT_FALSE(r.per_base);
    EXPECT_EQ(r.GIVENP, DAY);
    EXPECT_EQ(r.USEPAR, sxg("0;59,8,20"));
}

TEST(RecomputeReading, ThirtyArabicYearsCompletedByTwentyNineRevolutions) {
    const auto t = testing::make_table(
        recompute_solar({{.period = DAY, .values = recompute_values(5)},
                         {.period = COL, .values = recompute_values(4), .step = 30}}));
    // With a thirty-year subtable present, 38;25,32 is read as what remains of the motion over
    // 10631 days after 29 whole revolutions.
    const ParameterReading r = read_parameter(*t, sxg("38;25,32"));
    ASSERT_TRUE(r.agrees);
    EXPECT_TRUE(r.per_base);
    EXPECT_EQ(r.GIVENP, COL);
    // (38;25,32 + 29 x 360) / 10631, rounded up in place 10.
    const RefUnits total = ref_units(sxg("38;25,32")) + 29 * REF_CIRCLE;
    // Adding 10630 before dividing rounds up. (38;25,32 + 10440) / 10631 is about 0.98565 degrees,
    // which is 0;59,8,20 in its first three places.
    EXPECT_EQ(ref_units(r.USEPAR), (total + 10630) / 10631);
    EXPECT_EQ(r.USEPAR.DEGREES, 0);
    EXPECT_EQ(r.USEPAR.DIGITS[1], 59);
    EXPECT_EQ(r.USEPAR.DIGITS[2], 8);
    EXPECT_EQ(r.USEPAR.DIGITS[3], 20);
}

TEST(RecomputeReading, LunarParameterRefusedForDaysAndHoursOnly) {
    const auto t =
        testing::make_table(recompute_solar({{.period = DAY, .values = recompute_values(5)},
                                             {.period = HOU, .values = recompute_values(24)}}));
    // 13;10,35 is far from 0;59,8, and neither days nor hours give it another reading, so it
    // disagrees and the recomputation is refused for that reason.
    EXPECT_FALSE(read_parameter(*t, sxg("13;10,35")).agrees);
    EXPECT_EQ(PERFORM_RECOMPUTATION(*t, sxg("13;10,35")).refusal, RecomputationRefusal::disagrees);
}

TEST(RecomputeReading, LunarParameterAcceptedPerThirtyYears) {
    const auto t = testing::make_table(
        recompute_solar({{.period = DAY, .values = recompute_values(5)},
                         {.period = HOU, .values = recompute_values(24)},
                         {.period = COL, .values = recompute_values(4), .step = 30}}));
    // Adding a thirty-year subtable gives the same number a reading per thirty years under which
    // it agrees.
    const ParameterReading r = read_parameter(*t, sxg("13;10,35"));
    EXPECT_TRUE(r.agrees);
    EXPECT_EQ(r.GIVENP, COL);
}

TEST(RecomputeReading, HoursOfStepFiveReadByTheirExactFraction) {
    // A Sun of 1 degree a day moves 0;12,30 in 5 hours; rounding 24/5 to 5 would give 1;2,30.
    testing::TableSpec spec =
        recompute_solar({{.period = HOU, .values = recompute_values(4), .step = 5}});
    spec.mpd = "1;0";
    const auto t = testing::make_table(spec);
    // 0;12,30 is 5/24 of 1;0, so dividing by the exact 5/24 gives back 1;0.
    const ParameterReading r = read_parameter(*t, sxg("0;12,30"));
    ASSERT_TRUE(r.agrees);
    EXPECT_EQ(r.GIVENP, HOU);
    EXPECT_EQ(r.USEPAR, sxg("1;0"));
    const Recomputation rc = PERFORM_RECOMPUTATION(*t, sxg("0;12,30"));
    ASSERT_TRUE(rc.table);
    // Hour entry i is exactly i times the typed 0;12,30, so no rounding builds up across the
    // entries.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(ref_units(rc.table->CR[static_cast<std::size_t>(i)]),
                  i * ref_units(sxg("0;12,30")))
            << i;
    // The name keeps the typed value and the step. NAME is stored in CP437, so the expected text
    // with its degree sign is converted before comparing.
    EXPECT_EQ(rc.table->NAME, utf8_to_cp437("Recomputation for 0;12,30 °/5 hours"));
}

// One named case: the subtables, the typed parameter, the ROUNDING mode in force, and the name the
// recomputed table must get.
struct RecomputeNameCase {
    std::vector<testing::SubtableSpec> subtables;
    const char* parameter;
    std::uint8_t rounding;
    std::string name;
};

class RecomputeName : public ::testing::TestWithParam<RecomputeNameCase> {};

TEST_P(RecomputeName, SaysWhatWasTyped) {
    const RecomputeNameCase& c = GetParam();
    // ROUNDING is a global, so each case sets it before anything is built; TRUNCATION adds
    // (Truncated) to the name.
    ROUNDING = c.rounding;
    const auto t = testing::make_table(recompute_solar(c.subtables));
    const Recomputation rc = PERFORM_RECOMPUTATION(*t, sxg(c.parameter));
    ASSERT_TRUE(rc.table);
    EXPECT_EQ(rc.table->NAME, utf8_to_cp437(c.name));
}

// 9;51,23,20 is ten times 0;59,8,20, so the same ten-day subtable names its step only when the
// typed value is the motion of ten days.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecomputeName,
    ::testing::Values(RecomputeNameCase{{{.period = DAY, .values = {"0;0"}}},
                                        "0;59,8,20",
                                        MODERN,
                                        "Recomputation for 0;59,8,20 °/day"},
                      RecomputeNameCase{{{.period = DAY, .values = {"0;0"}}},
                                        "0;59,8,20",
                                        TRUNCATION,
                                        "Recomputation for 0;59,8,20 °/day (Truncated)"},
                      // Typed as a daily motion: no step, though the days go by tens.
                      RecomputeNameCase{{{.period = DAY, .values = {"0;0"}, .step = 10}},
                                        "0;59,8,20",
                                        MODERN,
                                        "Recomputation for 0;59,8,20 °/day"},
                      RecomputeNameCase{{{.period = DAY, .values = {"0;0"}, .step = 10}},
                                        "9;51,23,20",
                                        MODERN,
                                        "Recomputation for 9;51,23,20 °/10 days"},
                      RecomputeNameCase{{{.period = COL, .values = {"0;0"}, .step = 30}},
                                        "38;25,32",
                                        MODERN,
                                        "Recomputation for 38;25,32 °/30 years"}),
    ::zorvat::testing::ParamName());

// A recomputation is unsaved and has no file name. Each subtable gets one place more, the epoch
// value is kept, and the entries are rebuilt from the rounded-up daily motion.
TEST(RecomputeTable, CollectedYearsFromTheEpochExactlyAndOneMorePlace) {
    const auto t = testing::make_table(
        {.name = "Sun",
         .mpd = "0;59,8",
         .subtables = {{.period = DAY, .values = recompute_values(30), .numsex = 3},
                       {.period = COL, .values = recompute_values(20), .numsex = 2, .step = 30}},
         .epoch_value = "280;15,44",
         .saved = true,
         .filename = "SUN.ZIJ"});
    const Recomputation rc = PERFORM_RECOMPUTATION(*t, sxg("38;25,32"));
    ASSERT_TRUE(rc.table);
    const TABLE& r = *rc.table;
    EXPECT_TRUE(r.FILENAME.empty());
    EXPECT_FALSE(r.SAVED);
    EXPECT_EQ(r.INFOLIST[DAY].NUMSEX, 4);
    EXPECT_EQ(r.INFOLIST[COL].NUMSEX, 3);
    EXPECT_EQ(r.CR[0], t->CR[0]);
    const RefUnits daily = (ref_units(sxg("38;25,32")) + 29 * REF_CIRCLE + 10630) / 10631;
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(ref_units(r.CR[static_cast<std::size_t>(i)]), ref_mod360(daily * i)) << i;
    // base is the motion of one thirty-year step (10631 days) reduced to the circle. Collected
    // year i adds i such steps to the epoch value 280;15,44.
    const RefUnits base = ref_mod360(daily * 10631);
    const RefUnits epoch = ref_units(sxg("280;15,44"));
    for (int i = 1; i <= 20; ++i) {
        const auto at = static_cast<std::size_t>(30 + i);
        EXPECT_EQ(ref_units(r.CR[at]), ref_mod360(base * i + epoch)) << i;
        // Collected-year entries are written alike into MS and CR.
        EXPECT_EQ(r.MS[at], r.CR[at]);
    }
}

// The long division's last place, rounded by its own remainder: half a unit and more goes up.
RefUnits recompute_divide(RefUnits u, RefUnits d) {
    // For example, 7 / 2 gives (14 + 2) / 4 = 4, so 3.5 goes up, and 5 / 4 gives (10 + 4) / 8 = 1.
    return (2 * u + d) / (2 * d);
}

// Parts of an hour and minutes by steps of 7 (7/1440 of a day): the bases are the daily
// motion times the exact fraction of a day.
TEST(RecomputeTable, FractionsOfHoursAndMinutesOfAnOddStep) {
    const auto t = testing::make_table(
        recompute_solar({{.period = FRA, .values = recompute_values(5), .numsex = 4},
                         {.period = PAR, .values = recompute_values(6), .numsex = 5, .step = 7}}));
    const Recomputation rc = PERFORM_RECOMPUTATION(*t, sxg("0;59,8,20"));
    ASSERT_TRUE(rc.table);
    const RefUnits daily = ref_units(sxg("0;59,8,20"));
    // The hour is rounded once from the day, and each fraction of an hour is then rounded again
    // from that rounded hour.
    const RefUnits hour = recompute_divide(daily, 24);
    const TABLE& r = *rc.table;
    // The first fraction entry is two thirds of an hour; entries 2 to 5 are 1/2 to 1/5 of it.
    EXPECT_EQ(ref_units(r.CR[1]), recompute_divide(hour * 2, 3));
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(ref_units(r.CR[static_cast<std::size_t>(i)]), recompute_divide(hour, i)) << i;
    // The seven-minute step is rounded once from 7 days over 1440, so each entry is an exact
    // multiple of that one rounded step.
    const RefUnits minutes = recompute_divide(daily * 7, 1440);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(ref_units(r.CR[static_cast<std::size_t>(5 + i)]), minutes * i) << i;
}

}  // namespace
}  // namespace zorvat
