// The table editor and the subtable editor: choosing, discarding, editing and taking
// subtables, the entry loop's keys, and what reaches the table.
#include "compute/table_editor.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "data/data_state.h"
#include "data/zij_block.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;
using testing::table_value;

// n values that no computation from the last one gives back: entry k is k;7k.
std::vector<std::string> editor_values(int n) {
    // Degrees are taken modulo 360 and minutes modulo 60, so entry 30 is 30;30 and entry 150 is
    // 150;30.
    std::vector<std::string> v;
    for (int k = 1; k <= n; ++k)
        v.push_back(std::to_string(k % 360) + ";" + std::to_string(k * 7 % 60));
    return v;
}

TABLE* editor_table(PERIOD P, int n, char era = 'A', bool epoch_given = false) {
    TABLE* t = add_table(
        {.era = era,
         .subtables = {{.period = P, .values = editor_values(n), .epoch_given = epoch_given}}});
    // Starts from the calendar's default intercalation; the Alt-I tests compare against it to
    // decide whether the table became unsaved.
    DEFAULTINTERCALATION(era, t->INTERCALATION);
    return t;
}

// The row of the screen on which entry n of subtable P of t stands, as it begins.
std::string editor_row_start(const TABLE* t, PERIOD P, int n) {
    const INFORECORD& info = t->INFOLIST[P];
    // ARG gives the entry's label from calendar, intercalation, period, epoch, step and entry
    // number; the row has one space before the label and four after it.
    return " " +
           ARG(t->ERA, t->INTERCALATION, P, info.EPOCH, info.STEP, static_cast<std::int16_t>(n),
               info.EPOCH_GIVEN) +
           "    ";
}

struct EditorMoveCase {
    const char* keys;
    int entry;  // under the cursor when the keys run out
    int row;    // the screen row it stands on
};

void PrintTo(const EditorMoveCase& c, std::ostream* os) {
    *os << c.keys;
}

class EditSubtableMoves : public ::testing::TestWithParam<EditorMoveCase> {};

// A days subtable of 30 entries, edited: every key that moves or stays.
TEST_P(EditSubtableMoves, OnThirtyEntries) {
    const EditorMoveCase& c = GetParam();
    // The leading e enters the entry loop, and the case's keys follow.
    ScriptedConsole con(std::string("e") + c.keys);
    TABLE* t = editor_table(DAY, 30);
    // Moving the cursor must leave the encoded table exactly as it was.
    const std::string before = encode_table_blocks(*t);
    // Stops the editor once the script is used up, so the cursor can be checked in the middle of
    // the edit.
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_EQ(con.cursor_y(), c.row);
    EXPECT_TRUE(con.row(c.row).starts_with(editor_row_start(t, DAY, c.entry))) << con.dump();
    EXPECT_EQ(encode_table_blocks(*t), before);
    EXPECT_EQ(subtable_under_edit.entry, c.entry);
}

// Entries 1 to 11 fill rows 14 to 24. Page Down lands on the bottom row ten entries on, Page Up on
// the top row, and Enter moves to the next entry. Esc, Ctrl-PgDn and Alt-D leave the cursor in
// place, and Down on the last entry stays there.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditSubtableMoves,
    ::testing::Values(
        EditorMoveCase{"", 1, 14}, EditorMoveCase{"<down><ret>", 3, 16},
        EditorMoveCase{"<up>", 1, 14}, EditorMoveCase{"<pgdn>", 11, 24},
        EditorMoveCase{"<pgdn><pgdn>", 21, 24}, EditorMoveCase{"<pgdn><pgdn><pgup>", 11, 14},
        EditorMoveCase{"<pgdn><pgdn><pgup><up>", 10, 14}, EditorMoveCase{"<pgdn><up><up>", 9, 22},
        EditorMoveCase{"<c-end>", 30, 24}, EditorMoveCase{"<c-end><down>", 30, 24},
        EditorMoveCase{"<c-end><up>", 29, 23}, EditorMoveCase{"<c-end><c-home>", 1, 14},
        EditorMoveCase{"<down>9<esc>", 2, 15}, EditorMoveCase{"<down><c-pgdn>", 2, 15},
        EditorMoveCase{"<down><a-d>", 2, 15}),
    ::zorvat::testing::ParamName());

TEST(EditSubtable, EscRestoresOnlyTheEntryUnderTheCursorAndEnterOnTheLastCommits) {
    // Entry 1 gets 5 and is committed. Entry 2's 7 is dropped by Esc. Enter on entry 30 commits
    // and ends the edit, which also clears subtable_under_edit.
    ScriptedConsole con("e5<ret>7<esc><c-end>8<ret>");
    TABLE* t = editor_table(DAY, 30);
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, DAY); }));
    // The expected values are the old ones with the typed digit as a further place: 1;7 becomes
    // 1;7,5 and 30;30 becomes 30;30,8.
    EXPECT_EQ(t->MS[1], table_value("1;7,5"));
    EXPECT_EQ(t->MS[2], table_value("2;14"));
    EXPECT_EQ(t->MS[30], table_value("30;30,8"));
    EXPECT_EQ(t->CR[30], table_value("30;30,8"));
    EXPECT_EQ(t->TOTNUMVAL, 30);
    EXPECT_FALSE(t->SAVED);
    EXPECT_EQ(subtable_under_edit.table, nullptr);
}

TEST(EditSubtable, AlternateDisplayModeStaysOnTheEntry) {
    ScriptedConsole con("e<down><a-d>");
    TABLE* t = editor_table(DAY, 30);
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, DAY); }));
    // DISPLAYMODE is global and is read after the run.
    EXPECT_EQ(DISPLAYMODE, SIGNS);
    EXPECT_EQ(con.cursor_y(), 15);
}

TEST(EditSubtable, TheEpochEntryOfDaysIsZeroAndNeverHoldsTheCursor) {
    ScriptedConsole con("e<up>");
    // With the epoch given, entry 1 is the epoch: it shows as zero on row 14, and the cursor
    // starts at entry 2 on row 15. Up goes no further.
    TABLE* t = editor_table(DAY, 5, 'A', true);
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_EQ(con.cursor_y(), 15);
    EXPECT_EQ(subtable_under_edit.entry, 2);
    EXPECT_EQ(con.row(14), editor_row_start(t, DAY, 1) + "  0; 0, 0");
}

TEST(EditSubtable, AOneEntryEpochSubtableIsEditedAsAnOrdinaryEntry) {
    ScriptedConsole con("e<ret>");
    TABLE* t = editor_table(DAY, 1, 'A', true);
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, DAY); }));
    // The only entry is also the epoch, yet Enter is taken there; no keys remain, so the edit
    // ended on it.
    EXPECT_FALSE(con.keys_left());
}

// Ctrl-C: at once when nothing changed; after a change only when confirmed.
struct EditorAbandonCase {
    const char* keys;
    bool question;
};

class EditSubtableAbandon : public ::testing::TestWithParam<EditorAbandonCase> {};

TEST_P(EditSubtableAbandon, LeavesTheTableAsItWas) {
    const EditorAbandonCase& c = GetParam();
    ScriptedConsole con(c.keys);
    TABLE* t = editor_table(DAY, 30);
    const std::string before = encode_table_blocks(*t);
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_EQ(encode_table_blocks(*t), before);
    // SAVED stays true because nothing reached the table.
    EXPECT_TRUE(t->SAVED);
    EXPECT_EQ(con.showed("Are you sure to discard the changes to this subtable?  (Y/N)  N"),
              c.question);
    EXPECT_EQ(subtable_under_edit.table, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditSubtableAbandon,
    ::testing::Values(EditorAbandonCase{"e<c-c>", false}, EditorAbandonCase{"e<down>9<c-c>", false},
                      EditorAbandonCase{"e<down>9<ret><c-c>y", true},
                      EditorAbandonCase{"e<down>9<ret><c-c>n<c-c><esc><c-c>Y", true},
                      EditorAbandonCase{"e<c-pgup><c-c>", false}, EditorAbandonCase{"<esc>", false},
                      EditorAbandonCase{"d<esc>", false}, EditorAbandonCase{"dn", false},
                      EditorAbandonCase{"d<ret>", false}),
    ::zorvat::testing::ParamName());

TEST(EditSubtable, ANoAtTheDiscardQuestionGoesOnAtTheSameEntry) {
    ScriptedConsole con("e<down>9<ret><c-c>n");
    TABLE* t = editor_table(DAY, 30);
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, DAY); }));
    // Declining returns to entry 3, where Enter had left the cursor, and row 12, which held the
    // question, is cleared.
    EXPECT_EQ(con.cursor_y(), 16);
    EXPECT_EQ(con.row(12), "");
    EXPECT_EQ(subtable_under_edit.entry, 3);
}

TEST(EditSubtable, DiscardingConfirmedRemovesTheSubtable) {
    ScriptedConsole con("dy");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = editor_values(3)},
                                        {.period = HOU, .values = editor_values(2)}}});
    // Discarding the days moves the hours' 2 values down to offset 0, and the total drops from 5
    // to 2.
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_EQ(t->INFOLIST[DAY].NUMVAL, 0);
    EXPECT_EQ(t->INFOLIST[HOU].OFFSET, 0);
    EXPECT_EQ(t->MS[1], table_value("1;7"));
    EXPECT_EQ(t->TOTNUMVAL, 2);
    EXPECT_FALSE(t->SAVED);
}

// Taking a subtable from table 2: its values and information, this table's offset.
TEST(EditSubtable, ReplacingByATakeKeepsThisTablesOffset) {
    // r replaces by a take from table 2. The taken hours bring 3 values and 3 places but sit at
    // this table's hours offset 3, after the 3 days.
    ScriptedConsole con("r2<ret><c-end><ret>");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = editor_values(3)},
                                        {.period = HOU, .values = editor_values(2)}}});
    add_table({.subtables = {{.period = MON, .values = editor_values(4)},
                             {.period = HOU, .values = {"7;7", "8;8", "9;9"}, .numsex = 3}}});
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, HOU); }));
    EXPECT_EQ(t->INFOLIST[HOU].OFFSET, 3);
    EXPECT_EQ(t->INFOLIST[HOU].NUMVAL, 3);
    EXPECT_EQ(t->INFOLIST[HOU].NUMSEX, 3);
    EXPECT_EQ(t->TOTNUMVAL, 6);
    EXPECT_EQ(t->MS[4], table_value("7;7"));
    EXPECT_EQ(t->CR[6], table_value("9;9"));
    EXPECT_FALSE(t->SAVED);
}

TEST(EditSubtable, ANewSubtableTakenGoesAfterTheOthers) {
    // For an absent subtable the first question is the source table. The collected years are
    // copied with their epoch and epoch value and go after the days at offset 3.
    ScriptedConsole con("2<ret><c-end><ret>");
    TABLE* t = editor_table(DAY, 3);
    add_table({.subtables = {{.period = COL, .values = {"7;7", "8;8"}, .epoch = 600, .step = 30}},
               .epoch_value = "5;5"});
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, COL); }));
    EXPECT_EQ(t->INFOLIST[COL].OFFSET, 3);
    EXPECT_EQ(t->INFOLIST[COL].EPOCH, 600);
    EXPECT_EQ(t->MS[0], table_value("5;5"));
    EXPECT_EQ(t->MS[5], table_value("8;8"));
    EXPECT_EQ(t->TOTNUMVAL, 5);
}

// A take that cannot be used is refused before anything is copied; the questions follow
// (not answered here), and the table stays as it was.
struct EditorTakeCase {
    const char* keys;
    const char* message;  // shown for half a second; empty: none
};

class EditSubtableRefusedTake : public ::testing::TestWithParam<EditorTakeCase> {};

TEST_P(EditSubtableRefusedTake, LeavesTheTableAsItWas) {
    const EditorTakeCase& c = GetParam();
    ScriptedConsole con(c.keys);
    // 195 values leave space for 5, so table 2's 6 hours cannot fit, and table 3 has no hours.
    TABLE* t = editor_table(DAY, 195);
    add_table({.subtables = {{.period = HOU, .values = editor_values(6)}}});
    add_table({.subtables = {{.period = MON, .values = editor_values(5)}}});
    const std::string before = encode_table_blocks(*t);
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, HOU); }));
    EXPECT_EQ(encode_table_blocks(*t), before);
    if (*c.message != '\0') {
        EXPECT_TRUE(con.showed(c.message)) << con.dump();
    }
    EXPECT_EQ(subtable_under_edit.table, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, EditSubtableRefusedTake,
    // The questions follow a refused take; Esc at the first (the increment) ends the edit.
    ::testing::Values(EditorTakeCase{"2<ret><esc>", "Space is left for only 5 values!"},
                      EditorTakeCase{"3<ret><esc>", "Table 3 does not have a subtable for HOURS"},
                      EditorTakeCase{"<esc><esc>", ""}),
    ::zorvat::testing::ParamName());

TEST(EditSubtable, AFullTableTakesNoNewSubtable) {
    ScriptedConsole con;
    // 200 values fill the table; with an empty script the run still ends and nothing is added.
    TABLE* t = editor_table(DAY, 200);
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, HOU); }));
    EXPECT_EQ(t->TOTNUMVAL, 200);
}

// Alt-I by calendar: the intercalation as it ends, the entries recomputed, and the alarm.
struct EditorLeapCase {
    char era;
    PERIOD period;
    int entry;
    std::vector<int> after;  // INTERCALATION once the key is taken
    int first_recomputed;    // 0: none
    int beeps;
};

void PrintTo(const EditorLeapCase& c, std::ostream* os) {
    *os << c.era << " entry " << c.entry;
}

class EditSubtableLeapYear : public ::testing::TestWithParam<EditorLeapCase> {};

TEST_P(EditSubtableLeapYear, MovesAtTheEntry) {
    const EditorLeapCase& c = GetParam();
    std::string keys = "e";
    // Down presses move from entry 1 to c.entry before Alt-I.
    for (int i = 1; i < c.entry; ++i)
        keys += "<down>";
    keys += "<a-i>";
    ScriptedConsole con(keys);
    TABLE* t = editor_table(c.period, 30, c.era);
    // A daily motion for the recomputation that Alt-I causes.
    t->MPD = table_value("0;59,8,20");
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, c.period); }));
    SET30 expected;
    for (const int y : c.after)
        expected.set(static_cast<std::size_t>(y));
    EXPECT_EQ(t->INTERCALATION, expected);
    SET30 before;
    DEFAULTINTERCALATION(c.era, before);
    // The table becomes unsaved only if the intercalation differs from the calendar's default.
    EXPECT_EQ(t->SAVED, expected == before);
    EXPECT_EQ(con.beeps(), c.beeps);
    for (int i = 1; i <= 29; ++i) {
        // For B, J and P every entry from the first recomputed one on is recomputed; for the other
        // calendars only the entry under the cursor is.
        const bool recomputed = c.first_recomputed > 0 && i >= c.first_recomputed &&
                                (c.era == 'B' || c.era == 'J' || c.era == 'P' || i == c.entry);
        // Recomputed entries come from the last value, not from the typed k;k.
        EXPECT_EQ(NEWMS[static_cast<std::size_t>(i)] == table_value(editor_values(30)[i - 1]),
                  !recomputed)
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, EditSubtableLeapYear,
    ::testing::Values(
        EditorLeapCase{'A', EXT, 15, {2, 5, 7, 10, 13, 15, 18, 21, 24, 26, 29}, 15, 0},
        EditorLeapCase{'A', EXT, 16, {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29}, 16, 0},
        EditorLeapCase{'K', EXT, 14, {1, 4, 6, 9, 12, 16, 17, 20, 23, 25, 28}, 14, 0},
        EditorLeapCase{'S', EXT, 17, {1, 4, 6, 9, 12, 15, 17, 18, 20, 23, 25, 28}, 17, 0},
        EditorLeapCase{'B', EXT, 1, {1, 13}, 1, 0}, EditorLeapCase{'B', EXT, 3, {4, 13}, 3, 0},
        EditorLeapCase{'B', EXT, 4, {3, 13}, 0, 1}, EditorLeapCase{'J', EXT, 2, {2, 11}, 2, 0},
        EditorLeapCase{'J', EXT, 4, {4, 11}, 0, 1}, EditorLeapCase{'P', MON, 5, {13}, 5, 0}),
    ::zorvat::testing::ParamName());

TEST(PerformModify, EscLeavesAndTheMenuHeadsTheScreen) {
    ScriptedConsole con("<esc>");
    TABLE* t = editor_table(DAY, 3);
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    EXPECT_EQ(con.row(1), "Table");
    EXPECT_EQ(con.row(3), "Edit menu");
    EXPECT_EQ(con.row(18), "Modify or add which type of subtable?");
}

struct ModifyWarningCase {
    int total;
    const char* warning;  // row 18; empty: the question stands there
};

class PerformModifyWarning : public ::testing::TestWithParam<ModifyWarningCase> {};

TEST_P(PerformModifyWarning, ShowsTheSpaceLeft) {
    const ModifyWarningCase& c = GetParam();
    ScriptedConsole con("<esc>");
    // The space left is 200 less the total. 195 and 199 warn, with the singular for one value; 159
    // leaves 41 and gives no warning.
    TABLE* t = editor_table(DAY, c.total);
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    if (*c.warning == '\0') {
        EXPECT_EQ(con.row(18), "Modify or add which type of subtable?");
    } else {
        EXPECT_EQ(con.row(18), std::string(30, ' ') + c.warning);
        EXPECT_EQ(con.row(20), "Modify or add which type of subtable?");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Totals, PerformModifyWarning,
    ::testing::Values(ModifyWarningCase{195, "WARNING! Space is left for only 5 values!"},
                      ModifyWarningCase{199, "WARNING! Space is left for only 1 value!"},
                      ModifyWarningCase{159, ""}),
    ::zorvat::testing::ParamName());

TEST(PerformModify, TheSingleYearsAreOrderedAfterAnEdit) {
    // The keys edit one single-years subtable, commit on its last entry and leave the menu.
    ScriptedConsole con("se<c-end><ret><esc>");
    TABLE* t = add_table({.subtables = {{.period = SI1, .values = editor_values(2), .step = 60},
                                        {.period = SI2, .values = editor_values(3), .step = 30}}});
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    // After the edit the information records are swapped so that the smaller step comes first. The
    // values stay where they were, so SI1 now points at offset 2, where the three step-30 values
    // stand.
    EXPECT_EQ(t->INFOLIST[SI1].STEP, 30);
    EXPECT_EQ(t->INFOLIST[SI2].STEP, 60);
    EXPECT_EQ(t->INFOLIST[SI1].OFFSET, 2);
}

// A full table: an absent subtable is not opened, an existing one still is, and nothing
// reaches beyond index 200.
TEST(PerformModify, AFullTableIsEditedButNeverGrows) {
    // h asks for the absent hours, which a full table refuses. d and e edit the days and commit 5
    // on entry 150; m, d and y discard the months.
    ScriptedConsole con("hde<c-end>5<ret>mdy<esc>");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = editor_values(150)},
                                        {.period = MON, .values = editor_values(50)}}});
    // Index 200 holds the last month value before the discard.
    const SXG last = t->MS[200];
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    EXPECT_EQ(t->MS[150], table_value("150;30,5"));
    EXPECT_EQ(t->INFOLIST[MON].NUMVAL, 0);
    EXPECT_EQ(t->TOTNUMVAL, 150);
    // Discarding the months zeroes their old slots, up to index 200 and no further.
    EXPECT_EQ(t->MS[200], ZERO);
    EXPECT_NE(last, ZERO);
}

}  // namespace
}  // namespace zorvat
