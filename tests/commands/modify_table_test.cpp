// MO: the table editor on a table chosen from the internal zij.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "data/data_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;
using testing::table_value;

TEST(Modify, RefusesAnEmptyZij) {
    // With no table added, the command stops at once with its message, so no keys are scripted.
    ScriptedConsole con;
    ASSERT_TRUE(con.run(MODIFY));
    EXPECT_EQ(con.row(1), "No tables present.");
}

TEST(Modify, EditsTheChosenTable) {
    // 2<ret> chooses the second of two equal tables. The editing keys make its entry 2 read 2;0,5,
    // and Escape leaves the editor. Only the chosen table changes, and its SAVED flag is cleared.
    ScriptedConsole con("2<ret>de<c-end>5<ret><esc>");
    add_table({.subtables = {{.period = DAY, .values = {"1;0", "2;0"}}}});
    TABLE* second = add_table({.subtables = {{.period = DAY, .values = {"1;0", "2;0"}}}});
    ASSERT_TRUE(con.run(MODIFY));
    EXPECT_EQ(second->MS[2], table_value("2;0,5"));
    EXPECT_FALSE(second->SAVED);
    EXPECT_EQ(FIRSTTABLE->MS[2], table_value("2;0"));
}

}  // namespace
}  // namespace zorvat
