#include "estimate/least_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/sxg_values.h"
#include "support/exact_reference.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::REF_DEGREE;
using testing::ref_power60;
using testing::ref_units;
using testing::RefUnits;

using testing::sxg;
// "d;p1,...,pk" of a non-negative value given in units of the k-th place.
std::string lne_text(RefUnits units, int places) {
    const RefUnits scale = ref_power60(places);
    std::string text = std::to_string(static_cast<long long>(units / scale));
    RefUnits rest = units % scale;
    RefUnits s = scale;
    for (int i = 0; i < places; ++i) {
        s /= 60;
        text += (i == 0 ? ";" : ",") + std::to_string(static_cast<long long>(rest / s));
        rest %= s;
    }
    return text;
}

// The ten-place value of a rational n / d >= 0, truncated in the tenth place.
RefUnits lne_shown(RefUnits n, RefUnits d) {
    return n / d;
}

// --- The worked example and small fixtures ------------------------------------------------

// A days subtable without epoch: entry 10 holds 9;51,20 (x = 10).
TEST(LeastErrorsEnds, NineFiftyOneTwentyAtTen) {
    std::vector<std::string> values;
    for (int n = 1; n <= 10; ++n)
        values.push_back(n == 10 ? "9;51,20" : lne_text(n * 3548, 2));  // 0;59,8 a day
    const auto table = testing::make_table({.mpd = "0;59,8", .subtables = {{.values = values}}});
    struct Case {
        std::uint8_t rounding;
        const char* lower;
        const char* upper;
    };
    for (const Case& c : {Case{0, "0;59,7,57", "0;59,8,3"}, Case{1, "0;59,8", "0;59,8,6"}}) {
        BOUNDTABLE bounds;
        INTERVALTABLE intervals;
        LNESETTINGS settings;
        settings.ROUNDING = c.rounding;
        EXPECT_EQ(CREATE_BOUNDLIST_AND_INTERVALLIST(*table, DAY, settings, bounds, intervals), 10);
        ASSERT_EQ(intervals.COUNT, 10);
        EXPECT_EQ(intervals.NODES[9].LOWERBOUND, sxg(c.lower)) << int{c.rounding};
        EXPECT_EQ(intervals.NODES[9].UPPERBOUND, sxg(c.upper)) << int{c.rounding};
    }
}

// x = 31 and x = 93 with v2 = 3 v1 + 2 units: the upper end of the first value is the lower
// end of the second. Rounding each quotient in the tenth place by its own remainder lifted
// the one above the other, and both values were counted as reproduced together.
TEST(LeastErrorsEnds, TouchingIntervalsAboveThirtyNeverOverlap) {
    const auto table = [&] {
        std::vector<std::string> v;
        for (int n = 1; n <= 93; ++n)
            v.push_back(lne_text(static_cast<RefUnits>(n) * 3548, 2));
        v[30] = "30;33,17";
        v[92] = "91;39,53";
        return testing::make_table({.mpd = "0;59,8", .subtables = {{.values = v}}});
    }();
    // Keep only entries 31 and 93.
    for (int n = 1; n <= 93; ++n)
        if (n != 31 && n != 93) SETUNDEFINED(table->CR[static_cast<std::size_t>(n)]);
    for (std::uint8_t rounding : {std::uint8_t{0}, std::uint8_t{1}}) {
        if (rounding == 1) {  // truncation: v2 = 3 v1 + 3 units touches
            table->CR[93] = sxg("91;39,54");
        }
        BOUNDTABLE bounds;
        INTERVALTABLE intervals;
        LNERESULT result;
        analyse_subtable(*table, DAY, {.ROUNDING = rounding}, bounds, intervals, result);
        ASSERT_EQ(result.NUMBER_OF_VALUES, 2);
        ASSERT_EQ(bounds.COUNT, 4);
        EXPECT_TRUE(exact_equal(bounds.NODES[1].EXACT, bounds.NODES[2].EXACT));
        EXPECT_TRUE(bounds.NODES[1].UPPER);
        EXPECT_FALSE(bounds.NODES[2].UPPER);
        EXPECT_EQ(result.LEAST, 1) << int{rounding};
        EXPECT_EQ(result.NUMSTRETCHES, 2);
    }
}

// Two values no parameter reproduces together: two stretches of count 1, ascending.
TEST(LeastErrorsStretches, SeveralOptimaInAscendingOrder) {
    const auto table =
        testing::make_table({.mpd = "1;0", .subtables = {{.values = {"1;0", "3;0"}, .numsex = 1}}});
    BOUNDTABLE bounds;
    INTERVALTABLE intervals;
    LNERESULT result;
    analyse_subtable(*table, DAY, {}, bounds, intervals, result);
    EXPECT_EQ(result.NUMBER_OF_VALUES, 2);
    EXPECT_EQ(result.LEAST, 1);
    ASSERT_EQ(result.NUMSTRETCHES, 2);
    // (0;59,30, 1;0,30) and (1;29,45, 1;30,15).
    EXPECT_EQ(result.STRETCHES[0].CENTRE, sxg("1;0"));
    EXPECT_EQ(result.STRETCHES[0].HALFWIDTH, sxg("0;0,30"));
    EXPECT_EQ(result.STRETCHES[1].CENTRE, sxg("1;30"));
    EXPECT_EQ(result.STRETCHES[1].HALFWIDTH, sxg("0;0,15"));
}

// A value of 0;0 under modern rounding: its lower end is 0, not just under 360 degrees.
TEST(LeastErrorsEnds, ALowerEndBelowZeroIsZero) {
    const auto table = testing::make_table(
        {.mpd = "0;0", .subtables = {{.values = {"0;0", "0;0", "0;0"}, .numsex = 2}}});
    BOUNDTABLE bounds;
    INTERVALTABLE intervals;
    LNERESULT result;
    analyse_subtable(*table, DAY, {}, bounds, intervals, result);
    EXPECT_EQ(result.NUMBER_OF_VALUES, 3);
    EXPECT_EQ(result.LEAST, 0);
    EXPECT_FALSE(bounds.NODES[0].UPPER);
    EXPECT_EQ(intervals.NODES[0].LOWERBOUND, ZERO);
    ASSERT_EQ(result.NUMSTRETCHES, 1);
    // From 0 to 0;0,0,30 / 3, the narrowest interval.
    EXPECT_EQ(result.STRETCHES[0].CENTRE, sxg("0;0,0,5"));
    long double first = -1, last = -1;
    DETERMINE_FIRST_AND_LAST_BOUNDS(bounds, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_NEAR(static_cast<double>(last), 0.5 / 3600, 1e-12);
}

// Ten places hold no half of the tenth: every interval is empty.
TEST(LeastErrorsStretches, TenPlacesReproduceNothing) {
    const auto table = testing::make_table(
        {.mpd = "1;0", .subtables = {{.values = {"1;0", "2;0"}, .numsex = 10}}});
    for (std::uint8_t rounding : {std::uint8_t{0}, std::uint8_t{1}}) {
        BOUNDTABLE bounds;
        INTERVALTABLE intervals;
        LNERESULT result;
        analyse_subtable(*table, DAY, {.ROUNDING = rounding}, bounds, intervals, result);
        EXPECT_EQ(result.NUMBER_OF_VALUES, 2);
        EXPECT_EQ(result.LEAST, 2);
        EXPECT_EQ(result.NUMSTRETCHES, 0);
    }
}

TEST(LeastErrorsLists, EntriesWithoutBoundsStillHaveAnInterval) {
    // Days from an epoch: entry 1 has multiplier 0 and no interval node; entry 3 is undefined.
    const auto table = testing::make_table(
        {.mpd = "1;0",
         .subtables = {{.values = {"0;0", "1;0", "*", "3;0"}, .numsex = 1, .epoch_given = true}}});
    SETUNDEFINED(table->CR[3]);
    BOUNDTABLE bounds;
    INTERVALTABLE intervals;
    EXPECT_EQ(CREATE_BOUNDLIST_AND_INTERVALLIST(*table, DAY, {}, bounds, intervals), 2);
    EXPECT_EQ(intervals.COUNT, 3);
    EXPECT_TRUE(UNDEFINED(intervals.NODES[1].LOWERBOUND));
    EXPECT_EQ(bounds.COUNT, 4);
}

// A wrong daily motion over thousands of years: 360 k leaves 32 bits, the entry takes no part.
TEST(LeastErrorsLists, ARevolutionCountBeyondThirtyTwoBitsTakesNoPart) {
    const auto table = testing::make_table(
        {.era = ML,
         .mpd = "359;0",
         .subtables = {{.period = COL, .values = {"1;0", "2;0"}, .step = 20000}}});
    BOUNDTABLE bounds;
    INTERVALTABLE intervals;
    LNESETTINGS settings;
    settings.LASTARG = 2;
    EXPECT_EQ(CREATE_BOUNDLIST_AND_INTERVALLIST(*table, COL, settings, bounds, intervals), 0);
    EXPECT_EQ(bounds.COUNT, 0);
}

// --- Against a brute-force count in exact rationals ---------------------------------------

struct LneRefInterval {
    RefUnits lo_n, hi_n, d;  // (lo_n / d, hi_n / d)
};

struct LneRefStretch {
    RefUnits lower, upper;  // the shown ends, in tenth-place units
};

struct LneReference {
    int values = 0;
    int least = 0;
    std::vector<LneRefStretch> stretches;
};

// Counts at the midpoint of every stretch between distinct ends.
LneReference lne_reference(const std::vector<LneRefInterval>& iv) {
    LneReference ref;
    ref.values = static_cast<int>(iv.size());
    struct End {
        RefUnits n, d;
    };
    std::vector<End> ends;
    for (const auto& i : iv) {
        ends.push_back({i.lo_n, i.d});
        ends.push_back({i.hi_n, i.d});
    }
    const auto less = [](const End& a, const End& b) { return a.n * b.d < b.n * a.d; };
    std::sort(ends.begin(), ends.end(), less);
    ends.erase(std::unique(ends.begin(), ends.end(),
                           [](const End& a, const End& b) { return a.n * b.d == b.n * a.d; }),
               ends.end());
    ref.least = ref.values;
    std::vector<std::pair<int, std::size_t>> counts;
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        // m = (a + b) / 2 = (a.n b.d + b.n a.d) / (2 a.d b.d)
        const RefUnits mn = ends[k].n * ends[k + 1].d + ends[k + 1].n * ends[k].d;
        const RefUnits md = 2 * ends[k].d * ends[k + 1].d;
        int inside = 0;
        for (const auto& i : iv)
            if (i.lo_n * md < mn * i.d && mn * i.d < i.hi_n * md) ++inside;
        const int errors = ref.values - inside;
        counts.emplace_back(errors, k);
        ref.least = std::min(ref.least, errors);
    }
    if (ref.least == ref.values) return ref;
    for (const auto& [errors, k] : counts)
        if (errors == ref.least)
            ref.stretches.push_back(
                {lne_shown(ends[k].n, ends[k].d), lne_shown(ends[k + 1].n, ends[k + 1].d)});
    return ref;
}

struct LneRandomCase {
    const char* name;
    PERIOD period;
    char era;
    std::int16_t step;
    int count;       // entries
    int places;      // NUMSEX
    bool restrict_;  // collected years from entry 3 to entry count - 2
};

class LeastErrorsBruteForce : public ::testing::TestWithParam<LneRandomCase> {};

// The multiplier of entry n as p / q and the days of the base period, apart from MULT.
void lne_multiplier(const LneRandomCase& c, int n, RefUnits& p, RefUnits& q) {
    q = 1;
    p = n;
    if (c.period == FRA) {
        p = n == 1 ? 2 : 1;
        q = n == 1 ? 3 : n;
    }
}

TEST_P(LeastErrorsBruteForce, LeastCountAndStretchesAgree) {
    const LneRandomCase& c = GetParam();
    std::mt19937_64 rng(static_cast<unsigned>(c.count * 7919 + c.places * 31 + c.period));
    const RefUnits unit = ref_power60(10 - c.places);
    const RefUnits half = unit / 2;
    for (int trial = 0; trial < 40; ++trial) {
        // A motion per base period of 0;20 to 1;40 with two places more than the table, so
        // that the values are rounded (per 30 Arabic years for collected years).
        const int fine_places = c.places + 2;
        const RefUnits fine_minute = ref_power60(fine_places - 1);
        const RefUnits motion =
            (20 * fine_minute +
             static_cast<RefUnits>(rng() % static_cast<unsigned long long>(80 * fine_minute))) *
            ref_power60(10 - fine_places);
        // MPD: the motion per day, to ten places (only the revolutions are taken from it).
        const long double base = c.period == COL ? 10631.0L : (c.period == FRA ? 1.0L / 24 : 1);
        const long double per_day =
            static_cast<long double>(motion) / static_cast<long double>(REF_DEGREE) / base;
        std::string mpd;
        {
            const RefUnits u =
                static_cast<RefUnits>(per_day * static_cast<long double>(ref_power60(8)));
            mpd = lne_text(u, 8);
        }
        const std::uint8_t rounding = trial % 2 == 0 ? 0 : 1;
        std::vector<std::string> values;
        std::vector<RefUnits> full(static_cast<std::size_t>(c.count + 1));
        for (int n = 1; n <= c.count; ++n) {
            RefUnits p, q;
            lne_multiplier(c, n, p, q);
            RefUnits v = motion * p / q;  // the exact position, then rounded or truncated
            v = rounding == 0 ? (v + half) / unit * unit : v / unit * unit;
            // Miscopied values, and values a unit or two off so that intervals touch.
            const auto r = rng() % 10;
            if (r == 0) v += static_cast<RefUnits>(rng() % 50) * unit;
            if (r == 1) v += unit;
            if (r == 2 && v >= 2 * unit) v -= 2 * unit;
            full[static_cast<std::size_t>(n)] = v;
            values.push_back(lne_text(v % (360 * REF_DEGREE) / unit, c.places));
        }
        testing::SubtableSpec sub{.period = c.period,
                                  .values = values,
                                  .numsex = static_cast<std::int16_t>(c.places),
                                  .step = c.step};
        const auto table = testing::make_table({.era = c.era, .mpd = mpd, .subtables = {sub}});

        LNESETTINGS settings;
        settings.ROUNDING = rounding;
        int first = 1, last = c.count;
        RefUnits origin_value = 0;
        int origin = 0;
        if (c.restrict_) {
            origin = 2;
            first = 3;
            last = c.count - 2;
            origin_value = full[2];
            settings.EPOCHVALUE = table->CR[2];
        }
        settings.FIRSTARG = static_cast<std::int16_t>(first);
        settings.LASTARG = static_cast<std::int16_t>(last);

        std::vector<LneRefInterval> iv;
        for (int n = first; n <= last; ++n) {
            RefUnits p, q;
            lne_multiplier(c, n - origin, p, q);
            const RefUnits y = full[static_cast<std::size_t>(n)] - origin_value;
            if (y < 0) continue;  // not generated: values grow with n
            RefUnits lo = rounding == 0 ? y - half : y;
            const RefUnits hi = rounding == 0 ? y + half : y + unit;
            if (lo < 0) lo = 0;
            iv.push_back({lo * q, hi * q, p});
        }
        const LneReference ref = lne_reference(iv);

        BOUNDTABLE bounds;
        INTERVALTABLE intervals;
        LNERESULT result;
        analyse_subtable(*table, c.period, settings, bounds, intervals, result);
        ASSERT_EQ(result.NUMBER_OF_VALUES, ref.values) << c.name << " trial " << trial;
        ASSERT_EQ(result.LEAST, ref.least) << c.name << " trial " << trial;
        ASSERT_EQ(static_cast<std::size_t>(result.NUMSTRETCHES), ref.stretches.size())
            << c.name << " trial " << trial;
        for (std::size_t k = 0; k < ref.stretches.size(); ++k) {
            // The centre and half width of the shown ends, halved and truncated.
            const RefUnits a = ref.stretches[k].lower;
            const RefUnits b = ref.stretches[k].upper;
            EXPECT_EQ(ref_units(result.STRETCHES[k].CENTRE), (a + b) / 2)
                << c.name << " trial " << trial << " stretch " << k;
            EXPECT_EQ(ref_units(result.STRETCHES[k].HALFWIDTH), (b - a) / 2)
                << c.name << " trial " << trial << " stretch " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LeastErrorsBruteForce,
    ::testing::Values(LneRandomCase{"days_one_place", DAY, AR, 1, 12, 1, false},
                      LneRandomCase{"days_two_places", DAY, AR, 1, 40, 2, false},
                      LneRandomCase{"days_above_thirty", DAY, AR, 1, 96, 1, false},
                      LneRandomCase{"fractions", FRA, AR, 1, 8, 2, false},
                      LneRandomCase{"arabic_collected", COL, AR, 30, 20, 2, false},
                      LneRandomCase{"arabic_collected_restricted", COL, AR, 30, 20, 2, true}),
    [](const ::testing::TestParamInfo<LneRandomCase>& p) { return p.param.name; });

// --- The epoch search ---------------------------------------------------------------------

// Collected years of 30 Arabic years, 10° each from 100° at the epoch. With the epoch value
// d thirds below 100°, the three intervals meet for d < 60, two of them for d < 150 (d = 60
// only touches), and no two beyond.
std::unique_ptr<TABLE> lne_epoch_table(const char* epoch, std::int16_t places) {
    const std::vector<std::string> values = {"110;0", "120;0", "130;0"};
    return testing::make_table(
        {.mpd = "0;0,3,23",
         .subtables = {{.period = COL, .values = values, .numsex = places, .step = 30}},
         .epoch_value = epoch});
}

TEST(OptimumEpochValue, TheBestLiesTwoStepsUp) {
    const auto table = lne_epoch_table("99;59,58,59", 2);  // 61 thirds below
    EXPECT_EQ(PERFORM_SIMPLE_LNE(*table, 0), 1);
    const OPTIMUMEPOCH best = optimum_epoch_value(*table, 0);
    ASSERT_EQ(best.OUTCOME, EpochSearch::found);
    EXPECT_EQ(best.OPTIMALEPOCH, sxg("99;59,59,1"));
    EXPECT_EQ(best.OPTIMALNUMERRORS, 0);
    EXPECT_EQ(best.PLACES, 3);
    EXPECT_EQ(table->CR[0], sxg("99;59,58,59"));
}

TEST(OptimumEpochValue, TheOldEpochIsAlreadyBest) {
    const auto table = lne_epoch_table("100;0", 2);
    const OPTIMUMEPOCH best = optimum_epoch_value(*table, 0);
    ASSERT_EQ(best.OUTCOME, EpochSearch::found);
    EXPECT_EQ(best.OPTIMALEPOCH, sxg("100;0"));
    EXPECT_EQ(best.OPTIMALNUMERRORS, 0);
}

TEST(OptimumEpochValue, WholeDegreesStepByMinutes) {
    const auto table = lne_epoch_table("98;59", 0);  // 61 minutes below
    const OPTIMUMEPOCH best = optimum_epoch_value(*table, 0);
    ASSERT_EQ(best.OUTCOME, EpochSearch::found);
    EXPECT_EQ(best.OPTIMALEPOCH, sxg("99;1"));
    EXPECT_EQ(best.PLACES, 1);
}

TEST(OptimumEpochValue, NothingToSearch) {
    const auto no_years = testing::make_table({.subtables = {{.values = {"1;0"}}}});
    EXPECT_EQ(optimum_epoch_value(*no_years, 0).OUTCOME, EpochSearch::no_data);
    EXPECT_EQ(PERFORM_SIMPLE_LNE(*no_years, 0), -1);
    const auto undefined = lne_epoch_table("100;0", 2);
    for (int n = 1; n <= 3; ++n)
        SETUNDEFINED(undefined->CR[static_cast<std::size_t>(n)]);
    EXPECT_EQ(optimum_epoch_value(*undefined, 0).OUTCOME, EpochSearch::no_data);
    const auto ten = lne_epoch_table("100;0", 10);
    EXPECT_EQ(optimum_epoch_value(*ten, 0).OUTCOME, EpochSearch::not_estimable);
}

}  // namespace
}  // namespace zorvat
