// The table viewer on the scripted console: headings, rows, markers and every key.
#include "compute/viewer.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <string>
#include <vector>

#include "data/data_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::make_table;
using testing::ScriptedConsole;

// Values n;0 for entries 1..count.
std::vector<std::string> counting(int count) {
    std::vector<std::string> v;
    for (int i = 1; i <= count; ++i)
        v.push_back(std::to_string(i) + ";0");
    return v;
}

// A row of 79 characters whose last is the marker.
std::string marked(std::string text, const char* marker) {
    text.resize(78, ' ');
    return text + marker;
}

// Shows the tables and stops at the screen the keys lead to (the viewer still waiting).
void view(ScriptedConsole& con, std::int16_t numtabs, const TABLE* a, const TABLE* b,
          const TABLE* c, bool compare, std::array<bool, 3> mc = {true, false, false}) {
    ASSERT_TRUE(
        con.run_until_keys_run_out([&] { PRINT(numtabs, a, b, c, mc[0], mc[1], mc[2], compare); }));
}

TEST(Print, CollectedYearsFromTheirEpochWithMarkersAtColumn79) {
    const auto t = make_table({.name = "Sun",
                               .subtables = {{.period = COL,
                                              .values = {"10;1,2", "20;3,4"},
                                              .epoch = 600,
                                              .step = 30,
                                              .epoch_given = true}},
                               .epoch_value = "5;0,1",
                               .corrections = {{2, "20;3,5"}}});
    ScriptedConsole con;
    view(con, 2, t.get(), t.get(), nullptr, false);
    EXPECT_EQ(con.row(1), "Values for COLLECTED YEARS");
    EXPECT_EQ(con.attr(1, 1), 0x1F);  // bright
    EXPECT_EQ(con.row(2), "2nd column:  Sun" + std::string(61, ' ') + "MS");
    EXPECT_EQ(con.row(3), "3rd column:  Sun" + std::string(61, ' ') + "CR");
    EXPECT_EQ(con.row(4), "");
    EXPECT_EQ(con.row(6), marked(" 600       5; 0, 1       5; 0, 1", "▀"));
    EXPECT_EQ(con.row(7), " 630      10; 1, 2      10; 1, 2");
    EXPECT_EQ(con.row(8), marked(" 660      20; 3, 4      20; 3, 5", "▄"));
    EXPECT_EQ(con.row(9), "");
    EXPECT_EQ(con.ch(80, 6), ' ');
    EXPECT_EQ(con.attr(5, 7), 0x1E);  // ordinary
}

TEST(Print, OneTableNamesItsVersionOnRowTwo) {
    const auto t =
        make_table({.name = "Moon", .subtables = {{.period = DAY, .values = {"13;11"}}}});
    ScriptedConsole con;
    view(con, 1, t.get(), nullptr, nullptr, false, {false, false, false});
    EXPECT_EQ(con.row(2), "Moon" + std::string(73, ' ') + "CR");
    // A single row gets only the bottom marker.
    EXPECT_EQ(con.row(6), marked("   1      13;11, 0", "▄"));
}

struct PageCase {
    const char* keys;
    int first_row;    // the argument on screen row 6
    int last_row;     // the argument on the last row shown
    const char* top;  // the markers
    const char* bottom;
};

class PrintPaging : public ::testing::TestWithParam<PageCase> {};

TEST_P(PrintPaging, KeysMoveThePage) {
    const PageCase& c = GetParam();
    const auto t = make_table({.subtables = {{.period = DAY, .values = counting(30)}}});
    ScriptedConsole con(c.keys);
    view(con, 1, t.get(), nullptr, nullptr, false);
    const int rows = c.last_row - c.first_row + 1;
    auto argument = [&](int y) { return con.row(y).substr(0, 4); };
    EXPECT_EQ(argument(6), (c.first_row < 10 ? "   " : "  ") + std::to_string(c.first_row))
        << c.keys;
    EXPECT_EQ(argument(5 + rows), "  " + std::to_string(c.last_row)) << c.keys;
    if (6 + rows <= 25) {
        EXPECT_EQ(con.row(6 + rows), "") << c.keys;
    }
    EXPECT_EQ(con.row(6).substr(con.row(6).size() - std::string(c.top).size()), c.top) << c.keys;
    const std::string last = con.row(5 + rows);
    EXPECT_EQ(last.substr(last.size() - std::string(c.bottom).size()), c.bottom) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, PrintPaging,
                         ::testing::Values(PageCase{"", 1, 20, "▀", "»"},
                                           PageCase{"<pgdn>", 21, 30, "«", "▄"},
                                           PageCase{"<pgdn><pgdn>", 21, 30, "«", "▄"},
                                           PageCase{"<end>", 11, 30, "«", "▄"},
                                           PageCase{"<end><home>", 1, 20, "▀", "»"},
                                           PageCase{"<down>", 2, 21, "«", "»"},
                                           PageCase{"<down><up><up>", 1, 20, "▀", "»"},
                                           PageCase{"<end><down>", 11, 30, "«", "▄"},
                                           PageCase{"<pgdn><pgup>", 1, 20, "▀", "»"},
                                           PageCase{"<down><down><pgup>", 1, 20, "▀", "»"}),
                         ::zorvat::testing::ParamName());

TEST(Print, TwentyRowsOrFewerDoNotScroll) {
    const auto t = make_table({.subtables = {{.period = DAY, .values = counting(20)}}});
    ScriptedConsole con("<pgdn><end><down>");
    view(con, 1, t.get(), nullptr, nullptr, false);
    EXPECT_EQ(con.row(6).substr(0, 4), "   1");
    EXPECT_EQ(con.row(25).substr(0, 4), "  20");
    EXPECT_NE(con.row(25).find("▄"), std::string::npos);
}

TEST(Print, PeriodLettersSwitchOrSoundTheAlarm) {
    const auto t = make_table({.subtables = {{.period = DAY, .values = counting(3)},
                                             {.period = HOU, .values = counting(2)}}});
    ScriptedConsole con("<down>h");
    view(con, 1, t.get(), nullptr, nullptr, false);
    EXPECT_EQ(con.row(1), "Values for HOURS");
    EXPECT_EQ(con.row(7).substr(0, 4), "   2");
    EXPECT_EQ(con.beeps(), 0);
    // A period none of the tables has, and any other letter: the alarm, the page stays;
    // other keys do nothing.
    ScriptedConsole again("mq1<f1>");
    view(again, 1, t.get(), nullptr, nullptr, false);
    EXPECT_EQ(again.row(1), "Values for DAYS");
    EXPECT_EQ(again.beeps(), 2);
}

TEST(Print, AltDChangesTheDisplayModeAndRedraws) {
    const auto t = make_table({.subtables = {{.period = DAY, .values = {"35;0"}}}});
    ScriptedConsole con("<a-d>");
    view(con, 1, t.get(), nullptr, nullptr, false);
    EXPECT_EQ(DISPLAYMODE, SIGNS);
    EXPECT_EQ(con.row(6).substr(0, 16), "   1      1s 5; ");
}

// Steps 1 and 5: the grid takes the finer step and the coarser table shows dashes between
// its arguments; the differences are in units of the first table's last place.
TEST(Print, ComparingTablesOfDifferentSteps) {
    const auto a = make_table(
        {.name = "A", .subtables = {{.period = DAY, .values = counting(10), .numsex = 1}}});
    const auto b = make_table(
        {.name = "B",
         .subtables = {{.period = DAY, .values = {"5;0,30", "10;0,1"}, .numsex = 2, .step = 5}}});
    ScriptedConsole con;
    view(con, 2, a.get(), b.get(), nullptr, true, {false, false, false});
    EXPECT_EQ(con.row(2).substr(0, 15), "2nd column:  A ");
    EXPECT_EQ(con.row(3).substr(0, 15), "3rd column:  B ");
    EXPECT_EQ(con.row(4), "4th column:  differences");
    EXPECT_EQ(con.row(6), marked("   1       1; 0             -          -", "▀"));
    EXPECT_EQ(con.row(10),
              "   5       5; 0       5; 0,30         -1");  // 5;0,30 is 5;1 at one place
    EXPECT_EQ(con.row(11), "   6       6; 0             -          -");
    EXPECT_EQ(con.row(15), marked("  10      10; 0      10; 0, 1", "▄"));
}

TEST(Print, ThreeTablesAndAMissingSubtable) {
    const auto a = make_table({.name = "A", .subtables = {{.period = DAY, .values = counting(2)}}});
    const auto b = make_table({.name = "B", .subtables = {{.period = HOU, .values = counting(2)}}});
    ScriptedConsole con;
    view(con, 3, a.get(), b.get(), a.get(), true);  // no differences for three tables
    EXPECT_EQ(con.row(4).substr(0, 15), "4th column:  A ");
    EXPECT_EQ(con.row(5), "");
    // B has no days: a dash where the last digit of a value without places would stand.
    EXPECT_EQ(con.row(6), marked("   1       1; 0, 0       -       1; 0, 0", "▀"));
}

TEST(Print, EscapeLeavesBelowThePage) {
    const auto t = make_table({.subtables = {{.period = DAY, .values = counting(2)}}});
    ScriptedConsole con("<esc>");
    ASSERT_TRUE(con.run([&] { PRINT(1, t.get(), nullptr, nullptr, true, false, false, false); }));
    EXPECT_EQ(con.cursor_x(), 1);
    EXPECT_EQ(con.cursor_y(), 8);  // the line after the last row
    EXPECT_EQ(con.row(7).substr(0, 4), "   2");
    // The window is the whole screen again.
    EXPECT_EQ(CONSOLE.win_y1, 1);
    EXPECT_EQ(CONSOLE.win_y2, 25);
}

}  // namespace
}  // namespace zorvat
