// LS on the scripted console.
#include "commands/estimate_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/commands.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;

// A Sun of 0;59,8,20 a day from an epoch entry: entry 1 (multiplier 0) takes no part.
TEST(LeastSquaresCommand, ADaysSubtableFromItsEpoch) {
    ScriptedConsole con("x");
    add_table(
        {.name = "Sun",
         .mpd = "0;59,8,20",
         .subtables = {{.period = DAY,
                        .values = {"0;0", "0;59,8,20", "1;58,16,40", "2;57,25,0", "3;56,33,21"},
                        .epoch_given = true}}});
    ASSERT_TRUE(con.run(LEAST_SQUARES_ESTIMATION));
    EXPECT_EQ(con.row(1), "LEAST SQUARES ESTIMATION");
    EXPECT_EQ(con.row(2), "Sun");
    EXPECT_EQ(con.row(3), "");
    EXPECT_EQ(con.row(4), "DAYS");
    // x = 1..4, y one third high at x = 4: the slope is 0;59,8,20 and 4/30 of a third
    // (8 fourths); the residuals of 8, 16, 24 and 28 fourths give sqrt(1680 / 30) = 7.48
    // fourths, shown to the fourth place.
    EXPECT_EQ(con.row(5), "µ=0;59,8,20,8  ±0;0,0,0,7  °/day");
    EXPECT_FALSE(con.keys_left());
}

// 24 Egyptian years of 359;44,2,30, each value N x 359;44,2,30 reduced to a circle, computed
// here in seconds and thirds: the exact parameter, to ten places, with no spread.
TEST(LeastSquaresCommand, ExactEgyptianYearsShowTheirParameter) {
    const long long per_year = ((359LL * 60 + 44) * 60 + 2) * 60 + 30;  // thirds
    testing::SubtableSpec sub{.period = EXT, .numsex = 3};
    for (long long n = 1; n <= 24; ++n) {
        const long long v = n * per_year % (360LL * 216000);
        sub.values.push_back(std::to_string(v / 216000) + ";" + std::to_string(v / 3600 % 60) +
                             "," + std::to_string(v / 60 % 60) + "," + std::to_string(v % 60));
    }
    ScriptedConsole con("x");
    TABLE* t = add_table({.era = EG, .mpd = "0;59,8,10", .subtables = {sub}});
    ASSERT_TRUE(con.run([&] { PERFORM_LS(t); }));
    EXPECT_EQ(con.row(4), "EXTENDED YEARS");
    EXPECT_EQ(con.row(5), "M=359;44,2,30  ±0;0  °/year");
    EXPECT_TRUE(con.row(6).starts_with("µ=0;59,8,")) << con.row(6);
    EXPECT_TRUE(con.row(6).ends_with("  ±0;0  °/day")) << con.row(6);
}

TEST(LeastSquaresCommand, EscapeAtTheNoteEndsTheLine) {
    ScriptedConsole con("<esc>");
    const TABLE* t = add_table({.subtables = {{.period = DAY, .values = {"1;0"}}}});
    ASSERT_TRUE(con.run([&] { PERFORM_LS(const_cast<TABLE*>(t)); }));
    EXPECT_EQ(con.row(1),
              "Note that the least squares estimation is implemented for modern rounding.");
    EXPECT_EQ(con.row(2), "");
    EXPECT_EQ(con.cursor_y(), 2);
    EXPECT_EQ(con.cursor_x(), 1);
}

TEST(LeastSquaresCommand, UndefinedValuesGiveNoData) {
    ScriptedConsole con("x");
    TABLE* t = add_table({.subtables = {{.period = HOU, .values = {"1;0", "2;0"}},
                                        {.period = DAY, .values = {"1;0", "2;0"}}}});
    for (int i = 3; i <= 4; ++i)
        SETUNDEFINED(t->CR[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(con.run([&] { PERFORM_LS(t); }));
    EXPECT_EQ(con.row(4), "DAYS");
    EXPECT_EQ(con.row(5), "No data available");
    EXPECT_EQ(con.row(7), "HOURS");
    EXPECT_EQ(con.row(8), "M=1;0  ±0;0  °/hour");
    EXPECT_EQ(con.row(9), "µ=24;0  ±0;0  °/day");
}

TEST(LeastSquaresCommand, ALongOutputPausesOnce) {
    testing::TableSpec layout{.era = EG, .mpd = "1;0"};
    for (PERIOD p : {FRA, PAR, HOU, DAY, MON, ZOD, EXT, SI1, SI2, COL})
        layout.subtables.push_back({.period = p, .values = {"1;0", "2;0"}});
    ScriptedConsole con("xy");
    TABLE* t = add_table(layout);
    ASSERT_TRUE(con.run([&] { PERFORM_LS(t); }));  // a second pause would want a third key
    EXPECT_FALSE(con.keys_left());
    int marked = 0;
    for (const std::string& row : con.shown_rows())
        if (row.size() >= 2 && row.ends_with("»")) ++marked;
    EXPECT_GE(marked, 1);
    EXPECT_EQ(con.row(25).find("»"), std::string::npos);
}

}  // namespace
}  // namespace zorvat
