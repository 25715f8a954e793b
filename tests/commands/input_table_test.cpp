/*
 * Runs the INPUTTABLE command from scripted keys and checks the one table it adds. The checks
 * cover its name, which also becomes DEFNAME, its era letter, the default intercalation for that
 * era and its MPD, and confirm it starts unsaved with no values and empty info lists. A second
 * suite presses Esc at each stage of the dialogue and checks that the two tables already present
 * stay numbered 1 and 2. A last test uses up the number range so that the command refuses.
 */
#include <gtest/gtest.h>

#include "support/param_names.h"

#include <string>

#include "calendar/calendar.h"
#include "commands/commands.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_values.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

// One key script, with the era letter and the MPD in sxg notation that the new table must end up
// with.
struct InputTableCase {
    const char* name;
    const char* keys;
    char era;
    const char* mpd;
};

class InputTable : public ::testing::TestWithParam<InputTableCase> {};

TEST_P(InputTable, MakesTheTable) {
    const InputTableCase& c = GetParam();
    // Esc leaves the table editor that IT opens on the new table.
    ScriptedConsole con(std::string(c.keys) + "<esc>");
    ASSERT_TRUE(con.run(INPUTTABLE));
    ASSERT_EQ(NUMTABLES, 1);
    const TABLE* table = FINDTABLE(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->NAME, "Mars of Ibn Yunus");
    EXPECT_EQ(DEFNAME, "Mars of Ibn Yunus");
    EXPECT_EQ(table->ERA, c.era);
    // The expected intercalation comes from DEFAULTINTERCALATION for the same era, so the table
    // must carry that era's default.
    SET30 ic;
    DEFAULTINTERCALATION(c.era, ic);
    EXPECT_EQ(table->INTERCALATION, ic);
    EXPECT_EQ(table->MPD, sxg(c.mpd));
    EXPECT_FALSE(table->SAVED);
    EXPECT_EQ(table->TOTNUMVAL, 0);
    for (PERIOD P = FRA; P <= COL; P = static_cast<PERIOD>(P + 1))
        EXPECT_EQ(table->INFOLIST[P], NULINFO);
    EXPECT_FALSE(con.keys_left());
}

// In OtherLettersRefused, x and z are ignored before s is taken; in OtherKeepsEveryPlace, the
// typed MPD keeps all five fractional places.
INSTANTIATE_TEST_SUITE_P(
    Commands, InputTable,
    ::testing::Values(
        InputTableCase{"MoonType", "Mars of Ibn Yunus<ret>a2<ret>", 'A', "13;10,35"},
        InputTableCase{"MenuFirst", "Mars of Ibn Yunus<ret>j0<ret>2<ret>", 'J', "13;10,35"},
        InputTableCase{"Linear", "Mars of Ibn Yunus<ret>l2<ret>", 'L', "13;10,35"},
        InputTableCase{"OtherKeepsEveryPlace", "Mars of Ibn Yunus<ret>p15<ret>0;31,26,39,40,1<ret>",
                       'P', "0;31,26,39,40,1"},
        InputTableCase{"OtherLettersRefused", "Mars of Ibn Yunus<ret>xzs2<ret>", 'S', "13;10,35"}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

class InputTableEscape : public ::testing::TestWithParam<const char*> {};

TEST_P(InputTableEscape, LeavesTheZijUnchanged) {
    ScriptedConsole con(GetParam());
    testing::add_tables(2);
    ASSERT_TRUE(con.run(INPUTTABLE));
    EXPECT_EQ(NUMTABLES, 2);
    EXPECT_EQ(testing::table_numbers(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(con.keys_left());
}

INSTANTIATE_TEST_SUITE_P(Commands, InputTableEscape,
                         ::testing::Values("<esc>", "Sun<esc>", "Sun<ret><esc>", "Sun<ret>a<esc>",
                                           "Sun<ret>a0<ret><esc>", "Sun<ret>a15<ret><esc>"),
                         ::zorvat::testing::ParamName());

// With TABLENO and the only table both at 32767, no number is left, so the refusal appears on row
// 1 and nothing is added.
TEST(InputTableNumbers, RefusedWhenNoNumberIsLeft) {
    ScriptedConsole con("");
    testing::add_tables(1);
    TABLENO = 32767;
    FIRSTTABLE->NO = 32767;
    ASSERT_TRUE(con.run(INPUTTABLE));
    EXPECT_EQ(NUMTABLES, 1);
    EXPECT_EQ(con.row(1),
              "Table numbers cannot go beyond 32767. Renumber the internal zij (RN) first.");
}

}  // namespace
}  // namespace zorvat
