/*
 * Drives EDITINFO, the information editor of the subtable screen, with scripted keys. It checks
 * where the cursor lands, which exit code the editor leaves with, which questions it shows and
 * what it writes back to the table and the shared compute state. Each test builds a table with
 * editinfo_table and sets NEWINFO and LASTVALUE inside its console run. For days it also fills
 * NEWCR through editinfo_days. editinfo_run then draws the three information blocks and hands the
 * screen to EDITINFO. The exit code, cursor position, NEWINFO, NEWCR, NEWMS and LASTVALUE are read
 * back afterwards as globals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "compute/compute_state.h"
#include "compute/info_editor.h"
#include "compute/subtable.h"
#include "data/sxg_values.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

// The smallest std::int16_t value, stored in NEWINFO.NUMSEX for the header walk; with it and
// period NP2, WRITE_INFO leaves rows 8 to 11 blank, as the header case of info_editor_test shows.
constexpr std::int16_t EDITINFO_HEADER = -32768;

// A table of calendar `era` (mean motion 0;59,8,20) with a months subtable when asked.
std::unique_ptr<TABLE> editinfo_table(char era, bool with_months = false) {
    // editinfo_day_seconds computes the expected day entries from these same 59, 8 and 20.
    testing::TableSpec spec{.name = "Sun", .era = era, .mpd = "0;59,8,20"};
    // The optional months subtable holds twelve values of 1;0 with one sexagesimal place.
    if (with_months)
        spec.subtables.push_back(
            {.period = MON, .values = std::vector<std::string>(12, "1;0"), .numsex = 1});
    auto table = testing::make_table(spec);
    // Starts from the era's default intercalation set so the calendar lines WRITE_INFO draws match
    // the era.
    DEFAULTINTERCALATION(era, table->INTERCALATION);
    // Marked saved so that EditInfoName can see the editor clear SAVED after a name change.
    table->SAVED = true;
    return table;
}

// A days subtable of `n` values at 0;59,8,20 a day, computed as the subtable editor does.
void editinfo_days(const TABLE& table, std::int16_t n) {
    // Positional fields: n values, 2 sexagesimal places, epoch 0, step 1, epoch not given; the
    // WriteInfo case {0, 30, 2, 0, 1, false} shows the same order as "30 values; 2 sexagesimals;
    // increment: 1 day".
    NEWINFO = {0, n, 2, 0, 1, false};
    // 0;59,8,20 is 212900 thirds; times 12 this is 2554800 thirds, exactly 11;49,40.
    LASTVALUE = sxg("11;49,40");  // 12 days
    // NUMVAL is 12 only while computing, so arguments 0 to 12 are filled, and is then put back to
    // n.
    NEWINFO.NUMVAL = 12;
    COMPUTE_SUBTABLE(table, DAY, 0, 12);
    NEWINFO.NUMVAL = n;
    // Taking the last value from entry n keeps it equal to the computed entry; callers pass 12 or
    // 8, both inside the computed range.
    LASTVALUE = NEWCR[static_cast<std::size_t>(n)];
}

// The subtable editor's screen around the information editor; the cursor on row `row` of
// the value window.
void editinfo_run(TABLE* table, PERIOD P, std::int16_t& currarg, int row = 5) {
    // The whole screen, on which the three blocks take rows 1 to 11.
    WINDOW(1, 1, 80, 25);
    for (std::int16_t n = 1; n <= 3; ++n)
        WRITE_INFO(table, P, n);
    // The value window, rows 14 to 24; cursor checks use screen coordinates, so window row 9 is
    // screen row 22 and window column 1 is screen column 2.
    WINDOW(2, 14, 79, 24);
    GOTOXY(1, row);
    // currarg is passed by reference because lowering the number of values can move it.
    EDITINFO(table, P, currarg);
}

// ---- the item walks ----

struct EditInfoWalkCase {
    const char* name;
    PERIOD period;
    // Keys typed once the editor is open; none of the walks leaves the editor.
    const char* keys;
    int item;  // the item whose value the cursor rests on afterwards
};

class EditInfoWalk : public ::testing::TestWithParam<EditInfoWalkCase> {};

TEST_P(EditInfoWalk, VisitsTheItemsOfThePeriod) {
    const EditInfoWalkCase& c = GetParam();
    ScriptedConsole con(c.keys);
    auto table = editinfo_table('A');
    std::int16_t currarg = 1;
    // The editor keeps waiting for keys, so the run is cut off when the script is spent, not by an
    // exit key.
    con.run_until_keys_run_out([&] {
        // EPOCH_GIVEN is true only in the collected-years cases.
        NEWINFO = {0, 12, 2, 600, 30, c.period == COL};
        // The header walk starts from the empty record with the header marker in NUMSEX.
        if (c.period == NP2) {
            NEWINFO = NULINFO;
            NEWINFO.NUMSEX = EDITINFO_HEADER;
        }
        LASTVALUE = sxg("10;0");
        editinfo_run(table.get(), c.period, currarg);
    });
    const auto item = static_cast<std::size_t>(c.item);
    // The cursor must be on the item's row and within 12 columns of where its value starts.
    EXPECT_EQ(con.cursor_y(), Y[item]);
    EXPECT_GE(con.cursor_x(), X[item]);
    EXPECT_LT(con.cursor_x(), X[item] + 12);
}

// Items as spec_item_texts numbers them: 1 last value, 2 name, 3 mean motion, 4 calendar, 5
// intercalation, 6 number of values, 7 sexagesimals, 8 increment, 9 epoch, 0 epoch value. Months
// walk 1 to 7, days 1 to 8, collected years 1 to 9 then 0, the header 2 to 5, each wrapping at
// both ends; seven downs in months return to 1, PgUp from 1 in collected years gives 2.
INSTANTIATE_TEST_SUITE_P(
    EditInfo, EditInfoWalk,
    ::testing::Values(
        EditInfoWalkCase{"MonthsStart", MON, "", 1},
        EditInfoWalkCase{"MonthsSix", MON, "<down><down><down><down><down>", 6},
        EditInfoWalkCase{"MonthsSeven", MON, "<down><down><down><down><down><down>", 7},
        EditInfoWalkCase{"MonthsAround", MON, "<down><down><down><down><down><down><down>", 1},
        EditInfoWalkCase{"MonthsUpFromOne", MON, "<up>", 7},
        EditInfoWalkCase{"DaysUpFromOne", DAY, "<up>", 8},
        EditInfoWalkCase{"DaysAround", DAY, "<down><down><down><down><down><down><down><down>", 1},
        EditInfoWalkCase{"CollectedNine", COL, "<down><down><down><down><down><down><down><down>",
                         9},
        EditInfoWalkCase{"CollectedZero", COL,
                         "<down><down><down><down><down><down><down><down><down>", 0},
        EditInfoWalkCase{"CollectedAround", COL,
                         "<down><down><down><down><down><down><down><down><down>"
                         "<down>",
                         1},
        EditInfoWalkCase{"CollectedPgDn", COL, "<down><pgdn>", 0},
        EditInfoWalkCase{"CollectedPgUp", COL, "<pgup>", 2},
        EditInfoWalkCase{"HeaderStart", NP2, "", 2},
        EditInfoWalkCase{"HeaderFive", NP2, "<down><down><down>", 5},
        EditInfoWalkCase{"HeaderAround", NP2, "<down><down><down><down>", 2},
        EditInfoWalkCase{"HeaderUpFromThree", NP2, "<down><up>", 2}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

// ---- leaving: the recomputation question and Ctrl+C ----

struct EditInfoLeaveCase {
    const char* name;
    const char* keys;
    int exitcode;
    const char* shown;  // a row shown on the way, or empty
};

class EditInfo : public ::testing::TestWithParam<EditInfoLeaveCase> {};

TEST_P(EditInfo, Leaves) {
    const EditInfoLeaveCase& c = GetParam();
    ScriptedConsole con(c.keys);
    auto table = editinfo_table('A');
    // Argument 3 at window row 5, the default row of editinfo_run.
    std::int16_t currarg = 3;
    ASSERT_TRUE(con.run([&] {
        editinfo_days(*table, 12);
        editinfo_run(table.get(), DAY, currarg);
    }));
    EXPECT_EQ(EXITCODE, c.exitcode);
    // An empty shown string means no row is looked for.
    if (*c.shown) {
        EXPECT_TRUE(con.showed(c.shown));
    }
    EXPECT_FALSE(con.keys_left());
    // Whatever was asked, row 12 is blank when the editor returns.
    EXPECT_EQ(con.row(12), "");
}

// Each row as shown ends with its default answer N.
constexpr const char* EDITINFO_RECOMPUTE =
    "Recompute all values ('A'), those below the cursor ('C') or none ('N')?  N";
constexpr const char* EDITINFO_SURE = "Are you sure to recompute the complete subtable?  (Y/N)  N";
constexpr const char* EDITINFO_DISCARD =
    "Are you sure to discard the changes to this subtable?  (Y/N)  N";

// '+' on the last value counts as a change, so Ctrl+PgDn asks to recompute: 'a' asks for
// confirmation, 'c' and Enter answer at once, and 'n' at the confirmation or Esc at the question
// returns to editing. A name change or retyping the current 2 places leaves at once, while 3 asks.
// Ctrl+C leaves at once only when nothing changed; after any change, the name included, it asks to
// discard, and 'n' or Esc returns to editing.
INSTANTIATE_TEST_SUITE_P(
    LastValue, EditInfo,
    ::testing::Values(
        EditInfoLeaveCase{"AllConfirmed", "+<c-pgdn>ay", CHANGEALLCODE, EDITINFO_SURE},
        EditInfoLeaveCase{"AllDeclinedGoesOn", "+<c-pgdn>an<c-pgdn>c", CHANGECURSORCODE,
                          EDITINFO_SURE},
        EditInfoLeaveCase{"Cursor", "+<c-pgdn>c", CHANGECURSORCODE, EDITINFO_RECOMPUTE},
        EditInfoLeaveCase{"Nothing", "+<c-pgdn><ret>", CHANGENOTHINGCODE, EDITINFO_RECOMPUTE},
        EditInfoLeaveCase{"EscapeGoesOn", "+<c-pgdn><esc><c-pgdn>n", CHANGENOTHINGCODE,
                          EDITINFO_RECOMPUTE},
        EditInfoLeaveCase{"UnchangedLeavesAtOnce", "<c-pgdn>", CTRLPGDNCODE, ""},
        EditInfoLeaveCase{"NameOnlyLeavesAtOnce", "<down>Moon<c-pgdn>", CTRLPGDNCODE, ""},
        EditInfoLeaveCase{"CtrlCUnchanged", "<c-c>", CTRLCCODE, ""},
        EditInfoLeaveCase{"CtrlCAsksAfterAChange", "+<down><c-c>n<c-c>y", CTRLCCODE,
                          EDITINFO_DISCARD},
        EditInfoLeaveCase{"CtrlCAfterANameChange", "<down>Moon<down><c-c><esc><c-c>y", CTRLCCODE,
                          EDITINFO_DISCARD},
        EditInfoLeaveCase{"SamePlacesLeavesAtOnce", "<down><down><down><down><down><down>2<c-pgdn>",
                          CTRLPGDNCODE, ""},
        EditInfoLeaveCase{"OtherPlacesAsks", "<down><down><down><down><down><down>3<c-pgdn>n",
                          CHANGENOTHINGCODE, EDITINFO_RECOMPUTE}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

// A name change alone asks nothing, but it reaches the table, clears SAVED and becomes DEFNAME.
TEST(EditInfoName, ChangedAtOnce) {
    ScriptedConsole con("<down>Moon<c-pgdn>");
    auto table = editinfo_table('A');
    std::int16_t currarg = 3;
    ASSERT_TRUE(con.run([&] {
        editinfo_days(*table, 12);
        editinfo_run(table.get(), DAY, currarg);
    }));
    EXPECT_EQ(table->NAME, "Moon");
    EXPECT_FALSE(table->SAVED);
    EXPECT_EQ(DEFNAME, "Moon");
}

// ---- the number of values ----

// Entry n of a days subtable at 0;59,8,20 a day, in seconds rounded half up.
std::int64_t editinfo_day_seconds(std::int64_t n) {
    // 0;59,8,20 is 212900 thirds a day, and (2t + 60) / 120 rounds t / 60 half up; for n = 14,
    // 2980600 thirds is 49676.67 seconds, rounded to 49677.
    const std::int64_t thirds = (59 * 3600 + 8 * 60 + 20) * n;
    return (2 * thirds + 60) / 120;
}

// Splits seconds into degrees, minutes in DIGITS[1] and seconds in DIGITS[2]: 49677 gives
// 13;47,57, the value row 10 shows; other digits stay as SXG's default construction leaves them.
SXG editinfo_seconds(std::int64_t s) {
    SXG v;
    v.DEGREES = static_cast<std::int32_t>(s / 3600);
    v.DIGITS[1] = static_cast<std::int8_t>(s / 60 % 60);
    v.DIGITS[2] = static_cast<std::int8_t>(s % 60);
    return v;
}

TEST(EditInfoNumval, RaisedComputesTheNewEntriesAndTheLastValueFollows) {
    // Five downs reach item 6, the number of values; 14 is confirmed by a down before Ctrl+PgDn.
    ScriptedConsole con("<down><down><down><down><down>14<down><c-pgdn>");
    auto table = editinfo_table('A');
    std::int16_t currarg = 3;
    ASSERT_TRUE(con.run([&] {
        editinfo_days(*table, 12);
        editinfo_run(table.get(), DAY, currarg);
    }));
    // Raising the count alone asks no recompute question.
    EXPECT_EQ(EXITCODE, CTRLPGDNCODE);
    EXPECT_EQ(NEWINFO.NUMVAL, 14);
    // Entries 13 and 14 are new and must equal the day motion rounded to seconds.
    EXPECT_EQ(NEWCR[13], editinfo_seconds(editinfo_day_seconds(13)));
    EXPECT_EQ(NEWCR[14], editinfo_seconds(editinfo_day_seconds(14)));
    // NEWMS receives the same new last entry.
    EXPECT_EQ(NEWMS[14], NEWCR[14]);
    EXPECT_EQ(LASTVALUE, NEWCR[14]);
    // Row 8 shows the new count, and row 10 shows the new last argument and its value.
    EXPECT_EQ(con.row(8).substr(0, 11), " 14 values;");
    EXPECT_EQ(con.row(10), "Tabular value for   14 DAYS:  13;47,57");
}

struct EditInfoLowerCase {
    const char* name;
    const char* numval;
    std::int16_t currarg;
    int row;
    std::int16_t new_currarg;
    int cursor_y;
};

class EditInfoLower : public ::testing::TestWithParam<EditInfoLowerCase> {};

TEST_P(EditInfoLower, CursorComesToTheLastEntry) {
    const EditInfoLowerCase& c = GetParam();
    // Five downs reach the number of values, which is lowered to c.numval.
    ScriptedConsole con(std::string("<down><down><down><down><down>") + c.numval + "<c-pgdn>");
    auto table = editinfo_table('A');
    std::int16_t currarg = c.currarg;
    ASSERT_TRUE(con.run([&] {
        editinfo_days(*table, 12);
        editinfo_run(table.get(), DAY, currarg, c.row);
    }));
    EXPECT_EQ(currarg, c.new_currarg);
    EXPECT_EQ(con.cursor_y(), c.cursor_y);
    // Column 2 is the first column of the value window.
    EXPECT_EQ(con.cursor_x(), 2);
    EXPECT_EQ(LASTVALUE, NEWCR[static_cast<std::size_t>(NEWINFO.NUMVAL)]);
}

// Argument 10 sits at window row 9. With 11 values it stays, at screen row 22. With 3 values,
// argument 3 is seven rows up, at window row 2 (screen 15). From window row 3 that would fall
// above the window, so the list starts with argument 3 on screen row 14.
INSTANTIATE_TEST_SUITE_P(EditInfo, EditInfoLower,
                         ::testing::Values(EditInfoLowerCase{"AboveTheCursorStays", "11", 10, 9, 10,
                                                             22},
                                           EditInfoLowerCase{"BelowTheCursor", "3", 10, 9, 3, 15},
                                           EditInfoLowerCase{"FarBelowClears", "3", 10, 3, 3, 14}),
                         [](const auto& spec_case) { return std::string(spec_case.param.name); });

TEST(EditInfoNumval, NoMoreThanTheSpace) {
    // 190 values elsewhere: this new subtable may have 10.
    ScriptedConsole con("<down><down><down><down><down>99<down><c-pgdn>");
    auto table = editinfo_table('A');
    // 190 values already counted for the table leave little room for this subtable.
    table->TOTNUMVAL = 190;
    std::int16_t currarg = 3;
    ASSERT_TRUE(con.run([&] {
        editinfo_days(*table, 8);
        editinfo_run(table.get(), DAY, currarg);
    }));
    // The 99 asked for is cut to 9.
    EXPECT_EQ(NEWINFO.NUMVAL, 9);
}

TEST(EditInfoNumval, EpochEntryKeepsTwo) {
    ScriptedConsole con("<down><down><down><down><down>1<down><c-pgdn>");
    auto table = editinfo_table('A');
    std::int16_t currarg = 3;
    ASSERT_TRUE(con.run([&] {
        editinfo_days(*table, 12);
        // With EPOCH_GIVEN set, an answer of 1 for the number of values is refused.
        NEWINFO.EPOCH_GIVEN = true;
        editinfo_run(table.get(), DAY, currarg);
    }));
    EXPECT_EQ(NEWINFO.NUMVAL, 12);  // 1 is refused; the default stands
}

}  // namespace
}  // namespace zorvat
