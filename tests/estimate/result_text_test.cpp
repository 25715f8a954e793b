/*
 * Runs PRINTRESULT inside a scripted console and compares the first two screen rows with the
 * expected text. Each case gives the period, error count, step, daily motion, base-period days,
 * and the estimate and spread as sexagesimal strings. The cases cover a base of one day, collected
 * years, hours, an undefined spread and a zero step.
 */
#include "estimate/result_text.h"

#include <gtest/gtest.h>

#include <string>

#include "data/sxg_values.h"
#include "support/scripted_console.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

struct ResultTextCase {
    const char* name;
    PERIOD period;
    // -1 leaves the count out. A count is printed before the last line, and the cases expect a
    // first line padded to the same width.
    std::int16_t errors;
    std::int16_t step;
    long double daily;
    long double base;
    const char* estimate;
    const char* spread;
    const char* first;
    const char* second;  // empty: one line only
};

class ResultText : public ::testing::TestWithParam<ResultTextCase> {};

TEST_P(ResultText, WritesItsLines) {
    const ResultTextCase& c = GetParam();
    ScriptedConsole con;
    // A false return from run stops the test before any row is compared.
    ASSERT_TRUE(con.run([&] {
        PRINTRESULT(c.period, c.errors, c.step, c.daily, c.base, sxg(c.estimate), sxg(c.spread));
    }));
    EXPECT_EQ(con.row(1), c.first);
    // In the one-line cases, row 2 must be empty, so a stray second line fails the test.
    EXPECT_EQ(con.row(2), c.second);
}

// The daily values are the per-base values with the revolutions of DAILY x BASE, divided
// apart: 10478;25,31,40 / 10631 = 0;59,8,20 and 0;12,30 x 24 / 5 = 1;0 exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultText,
    ::testing::Values(
        ResultTextCase{"BaseOne", DAY, -1, 1, 0.98L, 1, "0;59,8,20", "0;0,0,3",
                       "µ=0;59,8,20  ±0;0,0,3  °/day", ""},
        ResultTextCase{"BaseOneWithCount", DAY, 3, 1, 0.98L, 1, "0;59,8,20", "0;0,0,3",
                       " 3: µ=0;59,8,20  ±0;0,0,3  °/day", ""},
        ResultTextCase{"CollectedYears", COL, -1, 30, 0.9856L, 10631, "38;25,31,40", "0",
                       "M=38;25,31,40  ±0;0  °/30 years", "µ=0;59,8,20  ±0;0  °/day"},
        ResultTextCase{"CollectedYearsWithCount", COL, 12, 30, 0.9856L, 10631, "38;25,31,40", "0",
                       "    M=38;25,31,40  ±0;0  °/30 years", "12: µ=0;59,8,20  ±0;0  °/day"},
        ResultTextCase{"HoursNotDividingADay", HOU, -1, 5, 1, 5.0L / 24, "0;12,30", "0",
                       "M=0;12,30  ±0;0  °/5 hours", "µ=1;0  ±0;0  °/day"},
        ResultTextCase{"UndefinedSpread", DAY, -1, 1, 1, 1, "1;0", "*",
                       "No estimation is possible for this subtable.", ""},
        ResultTextCase{"NoBase", HOU, -1, 0, 1, 0, "1;0", "0;1", "M=1;0  ±0;1  °/0 hours",
                       "No estimation is possible for this subtable."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace zorvat
