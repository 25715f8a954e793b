#include "estimate/least_squares.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/sxg_values.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::sxg;

TEST(LeastSquaresFindns, PlacesFollowTheSpread) {
    const std::tuple<const char*, int> cases[] = {
        {"0;0,7", 2}, {"0;0,3", 3}, {"0;3", 2},
        {"0;12", 1},  {"2;30", 1},  {"7;0", 0},
        {"0", 10},    {"-1;0", 1},  {"0;0,0,0,0,0,0,0,0,4", 10},
    };
    for (const auto& [text, places] : cases)
        EXPECT_EQ(FINDNS(sxg(text)), places) << text;
}

TEST(LeastSquaresBaseperiodstr, EveryPeriodWithStepOneAndOther) {
    const std::tuple<PERIOD, const char*, const char*> rows[] = {
        {FRA, "hour", "hour"},    {PAR, "minute", "5 minutes"}, {HOU, "hour", "5 hours"},
        {DAY, "day", "5 days"},   {MON, "day", "day"},          {ZOD, "day", "day"},
        {EXT, "year", "year"},    {SI1, "year", "5 years"},     {SI2, "year", "5 years"},
        {COL, "year", "5 years"},
    };
    for (const auto& [p, one, other] : rows) {
        EXPECT_EQ(BASEPERIODSTR(p, 1), one) << int{p};
        EXPECT_EQ(BASEPERIODSTR(p, 5), other) << int{p};
    }
    EXPECT_EQ(BASEPERIODSTR(COL, 30), "30 years");
}

// "d;p1,...,pk" of a value in units of the k-th place, reduced to [0, 360).
std::string ls_core_value(long long units, int places) {
    long long scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 60;
    units %= 360 * scale;
    std::string text = std::to_string(units / scale);
    long long rest = units % scale;
    for (int i = 0; i < places; ++i) {
        scale /= 60;
        text += (i == 0 ? ";" : ",") + std::to_string(rest / scale);
        rest %= scale;
    }
    return text;
}

struct LsCoreExactCase {
    const char* name;
    char era;
    PERIOD period;
    std::int16_t step;
    const char* mpd;
    long long motion;  // per base period, in units of the fourth place
    long long epoch;   // the epoch value of collected years, same units
    int count;
};

class LeastSquaresExact : public ::testing::TestWithParam<LsCoreExactCase> {};

TEST_P(LeastSquaresExact, GivesItsParameterAndNoSpread) {
    const LsCoreExactCase& c = GetParam();
    testing::SubtableSpec sub{.period = c.period, .numsex = 4, .step = c.step};
    for (int n = 1; n <= c.count; ++n)
        sub.values.push_back(ls_core_value(c.epoch + n * c.motion, 4));
    const auto table = testing::make_table(
        {.era = c.era, .mpd = c.mpd, .subtables = {sub}, .epoch_value = ls_core_value(c.epoch, 4)});
    const LsFit fit = least_squares_fit(*table, c.period);
    EXPECT_EQ(fit.n, c.count);
    EXPECT_EQ(fit.estimate, sxg(ls_core_value(c.motion, 4)));
    EXPECT_EQ(fit.spread, ZERO);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LeastSquaresExact,
    ::testing::Values(
        // 359;44,2,30 per Egyptian year
        LsCoreExactCase{"EgyptianYears", EG, EXT, 1, "0;59,8,10",
                        ((359LL * 60 + 44) * 60 + 2) * 60 * 60 + 30 * 60, 0, 24},
        LsCoreExactCase{"EgyptianYearsLong", EG, EXT, 1, "0;59,8,10",
                        ((359LL * 60 + 44) * 60 + 2) * 60 * 60 + 30 * 60, 0, 200},
        // 38;25,31,40,17 per 30 Arabic years, from an epoch of 100;10
        LsCoreExactCase{"ArabicCollected", AR, COL, 30, "0;59,8,20",
                        (((38LL * 60 + 25) * 60 + 31) * 60 + 40) * 60 + 17,
                        (100LL * 60 + 10) * 216000, 40}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LeastSquaresFit, UndefinedValuesLeaveNoData) {
    const auto table =
        testing::make_table({.subtables = {{.period = DAY, .values = {"1;0", "2;0"}}}});
    SETUNDEFINED(table->CR[1]);
    SETUNDEFINED(table->CR[2]);
    EXPECT_EQ(least_squares_fit(*table, DAY).n, 0);
}

// Residuals against a slope computed apart: y = 1;0, 2;0, 3;1 at x = 1, 2, 3 give
// Sxy = 14;3, Sxx = 14, slope 1;0,0,12,51,25,42,51,25,43 (truncated) -> 1;0,0,12,51,25,42,51,26.
TEST(LeastSquaresFit, SlopeOfAnInexactTableIsTheExactQuotientRounded) {
    const auto table = testing::make_table(
        {.mpd = "1;0", .subtables = {{.period = DAY, .values = {"1;0", "2;0", "3;1"}}}});
    const LsFit fit = least_squares_fit(*table, DAY);
    // 14;3 / 14 in units of the tenth place, by long division apart.
    __int128 num = 14 * 60 + 3;
    for (int i = 0; i < 9; ++i)
        num *= 60;
    const __int128 q = num / 14;
    SXG expected;
    __int128 m = (q + 30) / 60 * 60;  // half up to nine places
    for (int i = 10; i >= 1; --i) {
        expected.DIGITS[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(m % 60);
        m /= 60;
    }
    expected.DEGREES = static_cast<std::int32_t>(m);
    EXPECT_EQ(fit.n, 3);
    EXPECT_EQ(fit.estimate, expected);
    EXPECT_GT(SXGTOREAL(fit.spread), 0.0L);
}

// Revolutions restored below zero give a negative slope, -1;0, reduced to a circle.
TEST(LeastSquaresFit, ANegativeSlopeIsReducedToTheCircle) {
    const auto table = testing::make_table(
        {.mpd = "0;0", .subtables = {{.period = DAY, .values = {"359;0", "358;0", "357;0"}}}});
    const LsFit fit = least_squares_fit(*table, DAY);
    EXPECT_EQ(fit.n, 3);
    EXPECT_EQ(fit.estimate, sxg("359;0"));
    EXPECT_EQ(fit.spread, ZERO);
}

// Maliki years of a step of 32767 (only from a zij file): multipliers beyond 2^28 days would
// carry the sums of products past 128 bits; the fit still gives a value on the circle.
TEST(LeastSquaresFit, HugeMultipliersStayOnTheCircle) {
    testing::SubtableSpec sub{.period = COL, .values = {}, .step = 32767};
    for (int n = 1; n <= 200; ++n)
        sub.values.push_back("0;0");
    const auto table = testing::make_table({.era = ML, .mpd = "0;52,36", .subtables = {sub}});
    const LsFit fit = least_squares_fit(*table, COL);
    ASSERT_GT(fit.n, 0);
    ASSERT_FALSE(UNDEFINED(fit.estimate));
    EXPECT_GE(fit.estimate.DEGREES, 0);
    EXPECT_LT(fit.estimate.DEGREES, 360);
    for (int i = 1; i <= 10; ++i)
        EXPECT_GE(fit.estimate.DIGITS[static_cast<std::size_t>(i)], 0) << i;
}

}  // namespace
}  // namespace zorvat
