#include "estimate/squeeze.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sxg_values.h"
#include "support/exact_reference.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ref_units;
using testing::RefUnits;
using testing::sxg;

std::vector<std::string> squeeze_days(int count, const std::string& last) {
    std::vector<std::string> values(static_cast<std::size_t>(count - 1), "0;0");
    values.push_back(last);
    return values;
}

struct SqueezeCase {
    const char* name;
    int count;
    const char* last;
    std::int16_t places;
    std::uint8_t rounding;
    const char* mpd;
    RefUnits centre;  // the exact centre and half width, truncated in the tenth place
    RefUnits half_width;
};

class SqueezeDays : public ::testing::TestWithParam<SqueezeCase> {};

TEST_P(SqueezeDays, CentreAndHalfWidthOfTheLastValue) {
    const SqueezeCase& c = GetParam();
    const auto table = testing::make_table(
        {.mpd = c.mpd,
         .subtables = {{.values = squeeze_days(c.count, c.last), .numsex = c.places}}});
    const SQUEEZE sq = squeeze_subtable(*table, DAY, c.rounding);
    EXPECT_EQ(ref_units(sq.ESTIMATE), c.centre);
    EXPECT_EQ(ref_units(sq.SPREAD), c.half_width);
}

constexpr RefUnits SQ_THIRD = testing::ref_power60(7);

INSTANTIATE_TEST_SUITE_P(
    Cases, SqueezeDays,
    ::testing::Values(
        // (29;34,9,30 .. 29;34,10,30) / 30 = 0;59,8,19 .. 0;59,8,21.
        SqueezeCase{"modern", 30, "29;34,10", 2, 0, "0;59,8", ref_units(sxg("0;59,8,20")),
                    SQ_THIRD},
        // (29;34,10 .. 29;34,11) / 30 = 0;59,8,20 .. 0;59,8,22.
        SqueezeCase{"truncation", 30, "29;34,10", 2, 1, "0;59,8", ref_units(sxg("0;59,8,21")),
                    SQ_THIRD},
        // 0;0 to one place: (-0;0,30 .. 0;0,30) / 30, no wrap at zero.
        SqueezeCase{"zero", 30, "0;0", 1, 0, "0;0", 0, ref_units(sxg("0;0,1"))},
        // Nine places over 7 days: (330 .. 390) / 7 tenth-place units, centre 360/7 and half
        // width 30/7, each truncated once.
        SqueezeCase{"nine_places", 7, "0;0,0,0,0,0,0,0,0,6", 9, 0, "0;0", 51, 4},
        // 359;59 where the motion gives nearly nothing: one revolution less, -0;1.
        SqueezeCase{"revolution_minus_one", 1, "359;59", 1, 0, "0;0", ref_units(sxg("359;59")),
                    ref_units(sxg("0;0,30"))}),
    [](const ::testing::TestParamInfo<SqueezeCase>& p) { return std::string(p.param.name); });

TEST(SqueezeOtherPeriods, HalfAnHourOfFractions) {
    // Entry 2 is half an hour: 0;29,34 / (1/2) per hour.
    const auto table = testing::make_table(
        {.mpd = "13;10,35",
         .subtables = {{.period = FRA, .values = {"0;21,57", "0;16,28", "0;10,59"}}}});
    const SQUEEZE sq = squeeze_subtable(*table, FRA, 0);
    EXPECT_EQ(sq.ESTIMATE, sxg("0;32,56"));
    EXPECT_EQ(sq.SPREAD, sxg("0;0,1"));
}

TEST(SqueezeOtherPeriods, CollectedYearsLessTheirEpochValue) {
    const auto table = testing::make_table(
        {.mpd = "0;0,3,23",
         .subtables = {{.period = COL, .values = {"110;0", "120;0"}, .numsex = 1, .step = 30}},
         .epoch_value = "100;0"});
    const SQUEEZE sq = squeeze_subtable(*table, COL, 0);
    EXPECT_EQ(sq.ESTIMATE, sxg("10;0"));
    EXPECT_EQ(sq.SPREAD, sxg("0;0,15"));
}

TEST(SqueezeOtherPeriods, NoEstimate) {
    // A days subtable from its epoch with one entry: its multiplier is 0.
    const auto epoch_only =
        testing::make_table({.subtables = {{.values = {"0;0"}, .epoch_given = true}}});
    EXPECT_TRUE(UNDEFINED(squeeze_subtable(*epoch_only, DAY, 0).ESTIMATE));
    // Fractions of hours with one entry.
    const auto one_fraction =
        testing::make_table({.subtables = {{.period = FRA, .values = {"0;1"}}}});
    EXPECT_TRUE(UNDEFINED(squeeze_subtable(*one_fraction, FRA, 0).ESTIMATE));
    // A wrong daily motion over Maliki years: 360 R leaves 32 bits.
    const auto wrong =
        testing::make_table({.era = ML,
                             .mpd = "359;0",
                             .subtables = {{.period = COL, .values = {"1;0"}, .step = 20000}}});
    EXPECT_TRUE(UNDEFINED(squeeze_subtable(*wrong, COL, 0).ESTIMATE));
    // An undefined last value.
    const auto undefined = testing::make_table({.subtables = {{.values = {"1;0"}}}});
    SETUNDEFINED(undefined->CR[1]);
    EXPECT_TRUE(UNDEFINED(squeeze_subtable(*undefined, DAY, 0).SPREAD));
}

}  // namespace
}  // namespace zorvat
