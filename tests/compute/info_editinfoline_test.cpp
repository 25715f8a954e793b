/*
 * Checks how EDITINFO in header mode edits a table's calendar and intercalation lines. Tab and
 * Shift+Tab move between the set members that choose a variant. A letter typed on the calendar
 * item changes the era, and Escape puts back the previous choice. editinfoline_header draws block
 * 1 and opens the editor on NP2 with the header marker in NUMSEX. It goes down from the name to
 * the calendar item, types the case's keys and ends with Enter, and every key must be used. The
 * tests then compare INTERCALATION, ERA and the redrawn rows.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "compute/compute_state.h"
#include "compute/info_editor.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;

// Sets each listed member on a fresh SET30.
SET30 editinfoline_set(std::initializer_list<int> members) {
    SET30 set;
    for (const int m : members)
        set.set(static_cast<std::size_t>(m));
    return set;
}

// The header editor on a table of `era` with set `ic`, from the calendar item on.
void editinfoline_header(ScriptedConsole& con, TABLE& table, const char* item_keys) {
    // Header editing starts on item 2, the name, so two downs reach item 4, the calendar line;
    // Enter ends the editor.
    con.keys(std::string("<down><down>") + item_keys + "<ret>");
    std::int16_t currarg = 1;
    ASSERT_TRUE(con.run([&] {
        NEWINFO = NULINFO;
        // The smallest int16 value in NUMSEX is the header marker, the same as EDITINFO_HEADER in
        // info_editinfo_test.
        NEWINFO.NUMSEX = -32768;
        WINDOW(1, 1, 80, 25);
        WRITE_INFO(&table, NP2, 1);
        EDITINFO(&table, NP2, currarg);
    }));
    EXPECT_FALSE(con.keys_left());
}

std::unique_ptr<TABLE> editinfoline_table(char era, bool with_months = false) {
    testing::TableSpec spec{.name = "Venus", .era = era};
    if (with_months)
        spec.subtables.push_back({.period = MON, .values = std::vector<std::string>(12, "1;0")});
    auto table = testing::make_table(spec);
    DEFAULTINTERCALATION(era, table->INTERCALATION);
    return table;
}

// For these eras, members 5 to 16 choose the first month. Tab moves to the next and Shift+Tab to
// the previous, wrapping between 16 and 5, while member 2 is kept; for month 16, Tab gives 5.
TEST(EditInfoLine, TabStepsThroughEveryFirstMonth) {
    for (const char era : {BY, JU}) {
        for (int month = 5; month <= 16; ++month) {
            const int next = month == 16 ? 5 : month + 1;
            const int previous = month == 5 ? 16 : month - 1;
            for (const bool forward : {true, false}) {
                ScriptedConsole con;
                auto table = editinfoline_table(era);
                table->INTERCALATION = editinfoline_set({2, month});
                editinfoline_header(con, *table, forward ? "<tab>" : "<s-tab>");
                EXPECT_EQ(table->INTERCALATION, editinfoline_set({2, forward ? next : previous}))
                    << era << " " << month << " " << forward;
                // Any change made on the header marks the table unsaved.
                EXPECT_FALSE(table->SAVED);
            }
        }
    }
}

struct EditInfoLineSetCase {
    const char* name;
    char era;
    std::vector<int> before;
    const char* keys;  // from the calendar item
    std::vector<int> after;
};

class EditInfoLineSet : public ::testing::TestWithParam<EditInfoLineSetCase> {};

TEST_P(EditInfoLineSet, Toggles) {
    const EditInfoLineSetCase& c = GetParam();
    ScriptedConsole con;
    auto table = editinfoline_table(c.era);
    // Starts from an empty set so that only the case's members are present.
    table->INTERCALATION.reset();
    for (const int m : c.before)
        table->INTERCALATION.set(static_cast<std::size_t>(m));
    editinfoline_header(con, *table, c.keys);
    SET30 after;
    for (const int m : c.after)
        after.set(static_cast<std::size_t>(m));
    EXPECT_EQ(table->INTERCALATION, after);
    // Row 4 is redrawn from the resulting set.
    EXPECT_EQ(con.row(4), "Type of calendar:  " + CALENDARSPECIFICATION(table->ERA, after));
}

// On the calendar item Egyptian toggles 1 and 2. One down reaches the intercalation item. There
// Arabic moves 16 to 15 and 15 to 16, and Persian moves 9 to 13 and back with Tab both ways.
// Julian moves 4 to 1 with Tab and back with Shift+Tab, keeping 5. Escape keeps the earlier set.
INSTANTIATE_TEST_SUITE_P(
    EditInfoLine, EditInfoLineSet,
    ::testing::Values(
        EditInfoLineSetCase{"EgyptianToSecondEpoch", 'E', {1}, "<tab>", {2}},
        EditInfoLineSetCase{"EgyptianBack", 'E', {2}, "<s-tab>", {1}},
        EditInfoLineSetCase{"EscapeRestores", 'E', {1}, "<tab><esc><up>", {1}},
        EditInfoLineSetCase{"ArabicSixteenToFifteen", 'A', {2, 16}, "<down><tab>", {2, 15}},
        EditInfoLineSetCase{"ArabicFifteenToSixteen", 'A', {2, 15}, "<down><tab>", {2, 16}},
        EditInfoLineSetCase{"JaiSinghFifteenToSixteen", 'S', {15}, "<down><s-tab>", {16}},
        EditInfoLineSetCase{"PersianAfterAban", 'P', {9}, "<down><tab>", {13}},
        EditInfoLineSetCase{"PersianBack", 'P', {13}, "<down><tab>", {9}},
        EditInfoLineSetCase{"JulianLeapPosition", 'J', {4, 5}, "<down><tab>", {1, 5}},
        EditInfoLineSetCase{"JulianLeapPositionBack", 'J', {1, 5}, "<down><s-tab>", {4, 5}},
        EditInfoLineSetCase{
            "IntercalationEscape", 'J', {1, 5}, "<down><tab><esc><up><up>", {1, 5}}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

struct EditInfoLineWarningCase {
    const char* name;
    bool with_months;
    const char* keys;
    char era;
    bool warned;
};

class EditInfoLineWarning : public ::testing::TestWithParam<EditInfoLineWarningCase> {};

TEST_P(EditInfoLineWarning, AsksBeforeTheLetterChanges) {
    const EditInfoLineWarningCase& c = GetParam();
    ScriptedConsole con;
    // An Arabic table, with or without a months subtable.
    auto table = editinfoline_table('A', c.with_months);
    editinfoline_header(con, *table, c.keys);
    EXPECT_EQ(table->ERA, c.era);
    SET30 ic;
    // Whichever letter results, the set must be that era's default.
    DEFAULTINTERCALATION(c.era, ic);
    EXPECT_EQ(table->INTERCALATION, ic);
    // A warning may be cleared before the run ends, so every row shown on the way is searched.
    bool warned = false;
    for (const std::string& row : con.shown_rows())
        warned = warned || row.find("WARNING!") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
    EXPECT_EQ(con.row(5), "Intercalation:  " + LEAPYEARS(c.era, ic));
    // Rows 6 to 18 are blank afterwards, so no warning stays on screen.
    for (int y = 6; y <= 18; ++y)
        EXPECT_EQ(con.row(y), "") << y;
}

// 'j' on an Arabic table with a subtable shows a warning; 'y' then makes it Julian and 'n' keeps
// Arabic. Without subtables 'j' switches at once, and Escape restores the letter.
INSTANTIATE_TEST_SUITE_P(EditInfoLine, EditInfoLineWarning,
                         ::testing::Values(EditInfoLineWarningCase{"Yes", true, "jy", 'J', true},
                                           EditInfoLineWarningCase{"No", true, "jn", 'A', true},
                                           EditInfoLineWarningCase{"NoSubtables", false, "j", 'J',
                                                                   false},
                                           EditInfoLineWarningCase{"EscapeRestoresTheLetter", false,
                                                                   "j<esc><up>", 'A', false}),
                         [](const auto& spec_case) { return std::string(spec_case.param.name); });

}  // namespace
}  // namespace zorvat
