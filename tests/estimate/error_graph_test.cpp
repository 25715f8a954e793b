#include "estimate/error_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_state.h"
#include "data/sxg.h"
#include "estimate/estimate_state.h"
#include "graphics/graph.h"
#include "graphics/graphics_state.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::make_table;
using testing::table_value;

// The drawing area of a 640 x 480 window.
GRAPHFRAME errgraph_frame(int n, long double first, long double last) {
    return {639, 479, 319, 239, 0, n, first, last};
}

TEST(ErrorGraphCoordinates, AxesRunBetweenTheirEnds) {
    const GRAPHFRAME f = errgraph_frame(12, 1, 2);
    EXPECT_EQ(FINDX(f, 1), 30);
    EXPECT_EQ(FINDX(f, 2), 629);
    // 299.5 + 30: a half goes to the even column.
    EXPECT_EQ(FINDX(f, 1.5L), 330);
    EXPECT_EQ(FINDYARG(f, 7, 0), 34);
    EXPECT_EQ(FINDYARG(f, 7, 7), 239);
    EXPECT_EQ(FINDYERROR(f, 12), 34);
    EXPECT_EQ(FINDYERROR(f, 0), 239);
    // 800 x 600: DELTAY 2 puts the top line on row 38.
    const GRAPHFRAME g{799, 599, 399, 299, 2, 5, 0, 1};
    EXPECT_EQ(FINDYERROR(g, 5), 38);
    EXPECT_EQ(FINDYARG(g, 3, 3), 299);
}

TEST(ErrorGraphCoordinates, AllBoundsEqualAreOnePointInTheMiddle) {
    const GRAPHFRAME f = errgraph_frame(3, 0.25L, 0.25L);
    EXPECT_EQ(FINDX(f, 0.25L), 30 + 599 / 2);
    const PARAMETERSCALE s = parameter_scale(0.25L, 0.25L);
    EXPECT_EQ(s.places, 8);
    ASSERT_EQ(s.ticks.size(), 1u);
    EXPECT_EQ(s.ticks[0], 0.25L);
}

// A range of 0;0,0,3 is multiplied by 60 four times (to 180): ticks every 60 units of the
// fourth place, 0;0,0,1, from the first multiple after the first bound.
TEST(ErrorGraphCoordinates, ScaleOfARangeOfThreeThirds) {
    const long double third = 1.0L / 216000;
    const PARAMETERSCALE s = parameter_scale(100.25L * third, 103.25L * third);
    EXPECT_EQ(s.places, 4);
    EXPECT_NEAR(static_cast<double>(s.step / third), 1.0, 1e-9);
    ASSERT_EQ(s.ticks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(static_cast<double>(s.ticks[i] / third), 101.0 + static_cast<double>(i), 1e-9);
    EXPECT_FALSE(s.out_of_range);
}

TEST(ErrorGraphDisplay, KeepsNinetyNineLinesAndTheNotice) {
    INITIALIZE_DISPLAY();
    for (int i = 0; i < 130; ++i)
        ADD_DISPLAYLINE(static_cast<std::int16_t>(i == 40 ? 3 : 7), 3, "x" + std::to_string(i));
    FINISH_DISPLAY();
    EXPECT_EQ(LASTDISPLAYLINE, 100);
    EXPECT_EQ(DISPLAY[1], "  7x0");
    EXPECT_EQ(DISPLAY[99], "  7x98");
    EXPECT_EQ(DISPLAY[100], "   Sorry. There is no more space for saving intervals.");
    EXPECT_EQ(MINLINE, 41);
}

TEST(ErrorGraphDisplay, CountsAreThreeCharactersAndClosingLinesBlank) {
    INITIALIZE_DISPLAY();
    ADD_DISPLAYLINE(5, 0, "a");
    ADD_DISPLAYLINE(-1, 0, "b");
    ADD_DISPLAYLINE(1234, 0, "c");
    EXPECT_EQ(DISPLAY[1], "  5a");
    EXPECT_EQ(DISPLAY[2], "   b");
    EXPECT_EQ(DISPLAY[3], "123c");
    EXPECT_EQ(MINLINE, -1);
}

TEST(ErrorGraphParameter, BaseOfOneDayIsTheParameterAlone) {
    const auto t = make_table({.subtables = {{.period = DAY, .values = {"0;59,8"}}}});
    EXPECT_EQ(PARAMETERSTRING(*t, DAY, table_value("0;59,8,19,37"), 2), "0;59,8,19,37");
}

// Steps of 5 hours are 5/24 of a day: the parameter per day is 24/5 of it, exactly.
TEST(ErrorGraphParameter, HoursOfStepFiveGiveTheDayByTheExactFraction) {
    const auto t =
        make_table({.subtables = {{.period = HOU, .values = {"0;12,19"}, .numsex = 3, .step = 5}}});
    // 0;12,19,25 per 5 hours = 44365 thirds; x 24 / 5 = 212952 thirds = 0;59,9,12.
    const std::string text = PARAMETERSTRING(*t, HOU, table_value("0;12,19,25"), 2);
    EXPECT_EQ(text, "0;59,9,12" + std::string(27, ' ') + "0;12,19,25");
}

// Twenty Julian years: the revolutions are restored from the table's daily motion before
// the division by the 7305 days.
TEST(ErrorGraphParameter, YearsRestoreTheirRevolutions) {
    const auto t = make_table({.era = 'J',
                               .mpd = "0;59,8,19,37",
                               .subtables = {{.period = COL, .values = {"0;8,49"}, .step = 20}}});
    const std::string text = PARAMETERSTRING(*t, COL, table_value("0;8,48,58,46"), 2);
    // 20 revolutions restored: 7200;8,48,58,46 = 93313904326 fourths, / 7305 days =
    // 12773977.32 fourths = 0;59,8,19,37 to the four places shown.
    EXPECT_EQ(text, "0;59,8,19,37" + std::string(24, ' ') + "0;8,48,58,46");
}

BOUNDRECORD errgraph_bound(const char* value, bool upper) {
    BOUNDRECORD b;
    b.BOUND = table_value(value);
    b.UPPER = upper;
    return b;
}

// An upper end first: the counts run from the number of values, as the sweep's do, so the
// list's least agrees with DETERMINE_MINERR and every run is closed by its upper end.
TEST(ErrorGraphSteps, AnInvertedIntervalFirstKeepsTheCountsOfTheSweep) {
    std::int16_t driver = graph::VGA_DRIVER, mode = graph::MODE_640X480;
    graph::INITGRAPH(driver, mode, "steps");
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GR_OK);
    graph::SETCOLOR(14);
    const auto t = make_table({.subtables = {{.period = DAY, .values = {"1;0", "2;0", "3;0"}}}});
    auto bounds = std::make_unique<BOUNDTABLE>();
    INITIALIZE_BOUNDLIST(*bounds);
    const BOUNDRECORD nodes[] = {errgraph_bound("1;0", true), errgraph_bound("2;0", false),
                                 errgraph_bound("3;0", false), errgraph_bound("4;0", true),
                                 errgraph_bound("5;0", true)};
    for (const BOUNDRECORD& b : nodes)
        bounds->NODES[static_cast<std::size_t>(bounds->COUNT++)] = b;
    const std::int16_t least = DETERMINE_MINERR(*bounds, 3);
    ASSERT_EQ(least, 2);
    const GRAPHFRAME f = errgraph_frame(3, 1, 5);
    draw_error_steps(f, *t, DAY, *bounds, least, 0);
    ASSERT_EQ(LASTDISPLAYLINE, 2);
    EXPECT_EQ(DISPLAY[1], "  23;0");
    EXPECT_EQ(DISPLAY[2], "   4;0");
    EXPECT_EQ(MINLINE, 1);
    // The step of the least count lies between the bounds 3 and 4, on its row.
    EXPECT_EQ(GRAPH.canvas.at((FINDX(f, 3) + FINDX(f, 4)) / 2, FINDYERROR(f, 2)), 14);
    EXPECT_NE(GRAPH.canvas.at((FINDX(f, 3) + FINDX(f, 4)) / 2, FINDYERROR(f, 0)), 14);
}

}  // namespace
}  // namespace zorvat
