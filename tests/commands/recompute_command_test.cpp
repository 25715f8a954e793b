// RC on the scripted console: the parameter with its history, the rounding, the display of
// the table beside its recomputation, and the refusals.
#include <gtest/gtest.h>

#include "support/param_names.h"

#include <string>
#include <vector>

#include "commands/commands.h"
#include "data/data_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;

// A Sun whose three DAY entries agree with 0;59,8,20 a day taken to two places.
void recompute_sun() {
    add_table({.name = "Sun",
               .mpd = "0;59,8",
               .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17", "2;57,25"}}}});
}

void recompute_history(const std::vector<std::string>& entries) {
    // The history is filled from index 1, and entry 0 is left alone.
    for (std::size_t i = 0; i < entries.size(); ++i)
        DEFPAR[i + 1] = entries[i];
}

// The prompt is thirty characters long, which fixes where the history field starts.
const std::string RECOMPUTE_PROMPT = "Which mean motion parameter?  ";

TEST(RecomputeCommand, ShowsTableRecomputationAndDifferences) {
    ScriptedConsole con("0;59,8,20<ret>m");
    recompute_sun();
    ASSERT_TRUE(con.run_until_keys_run_out(RECOMPUTE));
    EXPECT_EQ(con.row(1), "Values for DAYS");
    // The 61 spaces here, and the 31 in the next row where ° counts as one cell, both put CR in
    // columns 78 and 79.
    EXPECT_EQ(con.row(2), "2nd column:  Sun" + std::string(61, ' ') + "CR");
    EXPECT_EQ(con.row(3),
              "3rd column:  Recomputation for 0;59,8,20 °/day" + std::string(31, ' ') + "CR");
    EXPECT_EQ(con.row(4), "4th column:  differences");
    // 0;59,8,20 x 2 = 1;58,16,40 rounds to 1;58,17; x 3 = 2;57,25 exactly.
    EXPECT_EQ(con.row(6).substr(0, 46), "   1       0;59, 8       0;59, 8,20           ");
    // Row 7 is checked whole: the rounded recomputation matches the table, so nothing follows the
    // third column.
    EXPECT_EQ(con.row(7), "   2       1;58,17       1;58,16,40");
    EXPECT_EQ(con.row(8).substr(0, 46), "   3       2;57,25       2;57,25, 0           ");
    // The parameter joins the history, and the rounding answer becomes the global setting.
    EXPECT_EQ(DEFPAR[1], "0;59,8,20");
    EXPECT_EQ(ROUNDING, MODERN);
}

struct RecomputeRoundingCase {
    const char* key;
    std::string row;
};

class RecomputeRounding : public ::testing::TestWithParam<RecomputeRoundingCase> {};

// 10;0,29 against 10;0,29,40: truncated the same, rounded one unit above.
TEST_P(RecomputeRounding, DifferenceInTheTablesLastPlace) {
    // m rounds 10;0,29,40 to 10;0,30, one above the table, shown as -1. t truncates it to 10;0,29
    // and leaves the column blank.
    ScriptedConsole con(std::string("10;0,29,40<ret>") + GetParam().key);
    add_table(
        {.name = "T", .mpd = "10;0,29,40", .subtables = {{.period = DAY, .values = {"10;0,29"}}}});
    ASSERT_TRUE(con.run_until_keys_run_out(RECOMPUTE));
    EXPECT_EQ(con.row(6).substr(0, 46), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Types, RecomputeRounding,
    ::testing::Values(RecomputeRoundingCase{"m", "   1      10; 0,29      10; 0,29,40         -1"},
                      RecomputeRoundingCase{"t", "   1      10; 0,29      10; 0,29,40           "}),
    ::zorvat::testing::ParamName());

TEST(RecomputeCommand, CollectedYearsFromTheirEpoch) {
    // Adding 38;25,32 per 30 years to the epoch value 280;19 gives 318;44,32 and then 357;10,4, so
    // the second COL entry differs by -1.
    ScriptedConsole con("38;25,32<ret>t");
    add_table({.name = "Sun",
               .mpd = "0;59,8",
               .subtables = {{.period = COL, .values = {"318;44,32", "357;10,3"}, .step = 30}},
               .epoch_value = "280;19,0"});
    ASSERT_TRUE(con.run_until_keys_run_out(RECOMPUTE));
    EXPECT_EQ(con.row(1), "Values for COLLECTED YEARS");
    // (Truncated) lengthens the title, and 15 spaces keep CR at column 78.
    EXPECT_EQ(con.row(3), "3rd column:  Recomputation for 38;25,32 °/30 years (Truncated)" +
                              std::string(15, ' ') + "CR");
    // The epoch row holds the table's own epoch value in both columns.
    EXPECT_EQ(con.row(6).substr(0, 46), "   0     280;19, 0     280;19, 0, 0           ");
    EXPECT_EQ(con.row(7), "  30     318;44,32     318;44,32, 0");
    EXPECT_EQ(con.row(8).substr(0, 46), "  60     357;10, 3     357;10, 4, 0         -1");
}

TEST(RecomputeCommand, RefusesParameterFarFromTheDailyMotion) {
    // 13;10,35 is far from 0;59,8 a day, so the refusal comes after the rounding question. The
    // parameter is still kept in the history.
    ScriptedConsole con("13;10,35<ret>m");
    recompute_sun();
    ASSERT_TRUE(con.run(RECOMPUTE));
    EXPECT_EQ(con.rows(1, 5),
              (std::vector<std::string>{
                  "Recomputation of table 1", RECOMPUTE_PROMPT + "13;10,35",
                  "Which type of rounding?  (Modern / Truncation)  M",
                  "The parameter is not in agreement with the recorded daily mean motion.",
                  "The recomputation is not possible."}));
    EXPECT_EQ(DEFPAR[1], "13;10,35");
}

// Where the field stands after the keys: Up goes to older entries and back to empty, Down
// from empty to the oldest.
struct RecomputeHistoryCase {
    // Holds the keys pressed at the parameter question and the text the field must then show.
    const char* keys;
    std::string field;
};

class RecomputeHistoryWalk : public ::testing::TestWithParam<RecomputeHistoryCase> {};

TEST_P(RecomputeHistoryWalk, FieldShowsTheEntry) {
    ScriptedConsole con(GetParam().keys);
    recompute_sun();
    recompute_history({"1;0", "2;0", "3;0"});
    ASSERT_TRUE(con.run_until_keys_run_out(RECOMPUTE));
    std::string shown = RECOMPUTE_PROMPT + GetParam().field;
    // The row is compared without trailing spaces, which matters when the field is empty and the
    // prompt ends in two spaces.
    while (shown.back() == ' ')
        shown.pop_back();
    EXPECT_EQ(con.row(con.cursor_y()), shown);
    // The cursor stands just after the field: with 1;0 it is at 30 + 3 + 1 = 34.
    EXPECT_EQ(con.cursor_x(),
              static_cast<int>(RECOMPUTE_PROMPT.size() + GetParam().field.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, RecomputeHistoryWalk,
                         ::testing::Values(RecomputeHistoryCase{"<up>", "1;0"},
                                           RecomputeHistoryCase{"<up><up><up>", "3;0"},
                                           RecomputeHistoryCase{"<up><up><up><up>", ""},
                                           RecomputeHistoryCase{"<down>", "3;0"},
                                           RecomputeHistoryCase{"<down><down>", "2;0"},
                                           RecomputeHistoryCase{"<down><down><down><down>", ""},
                                           RecomputeHistoryCase{"5<up>", "1;0"}),
                         ::zorvat::testing::ParamName());

TEST(RecomputeHistory, RepeatedParameterMovesToTheFront) {
    // Two Ups reach 0;59,8,20, Return accepts it, and Escape stops at the rounding question. The
    // entry moves to the front without a duplicate, and slot 4 stays empty.
    ScriptedConsole con("<up><up><ret><esc>");
    recompute_sun();
    recompute_history({"1;0", "0;59,8,20", "3;0"});
    ASSERT_TRUE(con.run(RECOMPUTE));
    EXPECT_EQ(DEFPAR[1], "0;59,8,20");
    EXPECT_EQ(DEFPAR[2], "1;0");
    EXPECT_EQ(DEFPAR[3], "3;0");
    EXPECT_EQ(DEFPAR[4], "");
}

TEST(RecomputeHistory, FullListDropsTheOldest) {
    ScriptedConsole con("0;59,8,20<ret><esc>");
    recompute_sun();
    std::vector<std::string> full;
    // Fills all NUMDEFPAR slots with 1;0, 2;0 and so on.
    for (int i = 1; i <= NUMDEFPAR; ++i)
        full.push_back(std::to_string(i) + ";0");
    recompute_history(full);
    ASSERT_TRUE(con.run(RECOMPUTE));
    // The new parameter takes slot 1, every old entry moves down one slot, and the last is
    // dropped.
    EXPECT_EQ(DEFPAR[1], "0;59,8,20");
    for (int i = 2; i <= NUMDEFPAR; ++i)
        EXPECT_EQ(DEFPAR[static_cast<std::size_t>(i)], std::to_string(i - 1) + ";0");
}

TEST(RecomputeHistory, EscapeAtTheParameterChangesNothing) {
    // Escape while editing a recalled entry leaves the history unchanged and shows no table.
    ScriptedConsole con("<up>0;59,8,20<esc>");
    recompute_sun();
    recompute_history({"1;0", "2;0"});
    const auto before = DEFPAR;
    ASSERT_TRUE(con.run(RECOMPUTE));
    EXPECT_EQ(DEFPAR, before);
    EXPECT_FALSE(con.showed("Values for DAYS"));
}

}  // namespace
}  // namespace zorvat
