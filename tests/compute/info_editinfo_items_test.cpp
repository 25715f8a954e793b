// The information editor's items for the epoch of collected years, the intercalation as
// it bears on the values, and the mean motion of the header.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "compute/info_editor.h"
#include "compute/table_editor.h"
#include "data/data_state.h"
#include "data/sxg_values.h"
#include "data/zij_block.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

std::unique_ptr<TABLE> items_table(char era) {
    // The table's intercalation starts as the era's default, and SAVED starts true, so a test can
    // see whether an edit clears it.
    auto table = testing::make_table({.name = "Saturn", .era = era, .mpd = "0;2,0,35"});
    DEFAULTINTERCALATION(era, table->INTERCALATION);
    table->SAVED = true;
    return table;
}

// The subtable editor's screen around the information editor; row 10 (the first line of
// block 3) is overwritten so that a redraw of the block shows.
void items_run(TABLE* table, PERIOD P) {
    // All three blocks are drawn on the full screen. Then row 10 is overwritten with "stale", and
    // CLREOL clears the rest of that row. The window then narrows to the editor's area, and
    // EDITINFO starts at item 3. The key scripts count their arrow presses from that item.
    WINDOW(1, 1, 80, 25);
    for (std::int16_t n = 1; n <= 3; ++n)
        WRITE_INFO(table, P, n);
    GOTOXY(1, 10);
    write_text("stale");
    CLREOL();
    WINDOW(2, 14, 79, 24);
    GOTOXY(1, 5);
    std::int16_t currarg = 3;
    EDITINFO(table, P, currarg);
}

// Collected years of calendar A from 600 Hijra, 12 values of 30 years.
void items_collected() {
    // These values give twelve values of two sexagesimals every 30 years from 600, which is what
    // row 8 shows. The last value belongs to epoch + 12 × 30; with the epoch changed to 660, that
    // is 660 + 360 = 1020, as on row 11.
    NEWINFO = {0, 12, 2, 600, 30, true};
    EPOCHVALUE = sxg("100;0");
    LASTVALUE = sxg("200;0");
}

constexpr const char* ITEMS_RECOMPUTE =
    "Recompute all values ('A'), those below the cursor ('C') or none ('N')?  N";

// ---- item 0: the epoch value ----

TEST(EditInfoEpochValue, ChangedAsksAndIsWrittenBack) {
    // "+" adds one unit one place beyond the two sexagesimals, so 100;0 becomes 100;0,0,1.
    // Ctrl+PgDn then asks the recompute question, and "n" answers it. Row 10 still begins "stale",
    // so only the value's field was rewritten, not the whole block.
    ScriptedConsole con("<up>+<c-pgdn>n");
    auto table = items_table('A');
    ASSERT_TRUE(con.run([&] {
        items_collected();
        items_run(table.get(), COL);
    }));
    EXPECT_FALSE(con.keys_left());
    EXPECT_EQ(EXITCODE, CHANGENOTHINGCODE);
    EXPECT_TRUE(con.showed(ITEMS_RECOMPUTE));
    EXPECT_EQ(EPOCHVALUE, sxg("100;0,0,1"));
    EXPECT_EQ(con.row(10), "stale                          100;0,0,1");
    EXPECT_TRUE(table->SAVED);  // the epoch value belongs to the subtable, not the header
}

TEST(EditInfoEpochValue, UntouchedLeavesWithoutTheQuestion) {
    // Moving away from the epoch value and back, with no edit, counts as unchanged: Ctrl+PgDn
    // leaves with CTRLPGDNCODE and no question.
    ScriptedConsole con("<up><down><c-pgdn>");
    auto table = items_table('A');
    ASSERT_TRUE(con.run([&] {
        items_collected();
        items_run(table.get(), COL);
    }));
    EXPECT_EQ(EXITCODE, CTRLPGDNCODE);
    EXPECT_FALSE(con.showed(ITEMS_RECOMPUTE));
    EXPECT_EQ(EPOCHVALUE, sxg("100;0"));
}

TEST(EditInfoEpochValue, PlacesFollowTheSubtablesUpToTen) {
    // With NUMSEX at 10, the unit lands in DIGITS[10], the tenth place, not one place further out
    // as it does with two.
    ScriptedConsole con("<up>+<c-pgdn>n");
    auto table = items_table('A');
    ASSERT_TRUE(con.run([&] {
        items_collected();
        NEWINFO.NUMSEX = 10;
        items_run(table.get(), COL);
    }));
    SXG expected = sxg("100;0");
    expected.DIGITS[10] = 1;
    EXPECT_EQ(EPOCHVALUE, expected);
}

// ---- item 9: the epoch ----

TEST(EditInfoEpoch, ChangedRedrawsTheCountsAndTheValueRows) {
    // The new epoch 660 redraws block 3, so "stale" is gone from row 10. Its years are recomputed
    // from the new epoch, while both values stay as they were.
    ScriptedConsole con("<up><up>660<ret><c-pgdn>n");
    auto table = items_table('A');
    ASSERT_TRUE(con.run([&] {
        items_collected();
        items_run(table.get(), COL);
    }));
    EXPECT_FALSE(con.keys_left());
    EXPECT_EQ(EXITCODE, CHANGENOTHINGCODE);
    EXPECT_TRUE(con.showed(ITEMS_RECOMPUTE));
    EXPECT_EQ(NEWINFO.EPOCH, 660);
    EXPECT_EQ(con.row(8), " 12 values; 2 sexagesimals;  increment: 30 years");
    EXPECT_EQ(con.row(10), "Epoch value for    660 Hijra:  100;0");
    EXPECT_EQ(con.row(11), "Tabular value for 1020 Hijra:  200;0");
    EXPECT_TRUE(table->SAVED);
}

TEST(EditInfoEpoch, TheSameEpochLeavesWithoutTheQuestion) {
    // Typing the epoch already in force, 600, counts as no change, so no question is asked.
    ScriptedConsole con("<up><up>600<ret><c-pgdn>");
    auto table = items_table('A');
    ASSERT_TRUE(con.run([&] {
        items_collected();
        items_run(table.get(), COL);
    }));
    EXPECT_EQ(EXITCODE, CTRLPGDNCODE);
    EXPECT_EQ(NEWINFO.EPOCH, 600);
    EXPECT_FALSE(con.showed(ITEMS_RECOMPUTE));
}

struct EditInfoEpochWalkCase {
    const char* name;
    const char* keys;  // at item 9
    int item;
};

class EditInfoEpochWalk : public ::testing::TestWithParam<EditInfoEpochWalkCase> {};

TEST_P(EditInfoEpochWalk, LeavesItemNineBy) {
    const EditInfoEpochWalkCase& c = GetParam();
    ScriptedConsole con(std::string("<up><up>") + c.keys);
    auto table = items_table('A');
    con.run_until_keys_run_out([&] {
        items_collected();
        items_run(table.get(), COL);
    });
    const auto item = static_cast<std::size_t>(c.item);
    // X and Y hold each item's screen position. After the keys, the cursor must be on that item's
    // row and within 12 columns of its start. NEWINFO.EPOCH stays 600, because no key types a new
    // one.
    EXPECT_EQ(con.cursor_y(), Y[item]);
    EXPECT_GE(con.cursor_x(), X[item]);
    EXPECT_LT(con.cursor_x(), X[item] + 12);
    EXPECT_EQ(NEWINFO.EPOCH, 600);
}

INSTANTIATE_TEST_SUITE_P(EditInfo, EditInfoEpochWalk,
                         ::testing::Values(EditInfoEpochWalkCase{"Stays", "", 9},
                                           EditInfoEpochWalkCase{"EnterStays", "<ret>", 9},
                                           EditInfoEpochWalkCase{"Up", "<up>", 8},
                                           EditInfoEpochWalkCase{"Down", "<down>", 0},
                                           EditInfoEpochWalkCase{"Esc", "<esc>", 0},
                                           EditInfoEpochWalkCase{"PgUp", "<pgup>", 2},
                                           EditInfoEpochWalkCase{"PgDn", "<pgdn>", 0}),
                         [](const auto& walk_case) { return std::string(walk_case.param.name); });

// ---- item 5: the intercalation, and whether the values follow it ----

struct EditInfoLeapCase {
    const char* name;
    char era;
    PERIOD period;
    std::int16_t step;
    // Whether the new leap-year pattern bears on the values of that period and step, which decides
    // the question and the redraw.
    bool changed;
};

class EditInfoLeapYears : public ::testing::TestWithParam<EditInfoLeapCase> {};

TEST_P(EditInfoLeapYears, ChangeTheValuesOnlyWhereTheyCount) {
    const EditInfoLeapCase& c = GetParam();
    // Four Down presses reach the intercalation item, and Tab moves to another pattern. "n" is
    // sent only when the recompute question is expected, so keys_left checks that exactly the
    // right keys were used.
    ScriptedConsole con(std::string("<down><down><down><down><tab><c-pgdn>") +
                        (c.changed ? "n" : ""));
    auto table = items_table(c.era);
    SET30 before = table->INTERCALATION;
    ASSERT_TRUE(con.run([&] {
        NEWINFO = {0,      12,
                   2,      c.period == COL ? std::int16_t{600} : std::int16_t{0},
                   c.step, c.period == COL};
        EPOCHVALUE = sxg("100;0");
        LASTVALUE = sxg("200;0");
        items_run(table.get(), c.period);
    }));
    EXPECT_FALSE(con.keys_left());
    // Tab always changes INTERCALATION and clears SAVED, even where the values are untouched.
    // Block 3 on row 10 is redrawn only when the change bears on the values. Row 5 always shows
    // the new pattern.
    EXPECT_NE(table->INTERCALATION, before);
    EXPECT_FALSE(table->SAVED);
    EXPECT_EQ(EXITCODE, c.changed ? CHANGENOTHINGCODE : CTRLPGDNCODE);
    EXPECT_EQ(con.showed(ITEMS_RECOMPUTE), c.changed);
    EXPECT_EQ(con.row(10).starts_with("stale"), !c.changed) << con.row(10);
    EXPECT_EQ(con.row(5), "Intercalation:  " + LEAPYEARS(c.era, table->INTERCALATION));
}

INSTANTIATE_TEST_SUITE_P(
    EditInfo, EditInfoLeapYears,
    ::testing::Values(EditInfoLeapCase{"PersianMonths", 'P', MON, 1, true},
                      EditInfoLeapCase{"PersianExtended", 'P', EXT, 1, false},
                      EditInfoLeapCase{"PersianCollected", 'P', COL, 7, false},
                      EditInfoLeapCase{"ArabicMonths", 'A', MON, 1, false},
                      EditInfoLeapCase{"ArabicExtended", 'A', EXT, 1, true},
                      EditInfoLeapCase{"ArabicCollectedThirty", 'A', COL, 30, false},
                      EditInfoLeapCase{"ArabicCollectedTwenty", 'A', COL, 20, true},
                      EditInfoLeapCase{"ArabicSingle", 'A', SI1, 30, false},
                      EditInfoLeapCase{"ArabicDays", 'A', DAY, 1, false},
                      EditInfoLeapCase{"JaiSinghExtended", 'S', EXT, 1, true},
                      EditInfoLeapCase{"JaiSinghCollectedSixty", 'S', COL, 60, false},
                      EditInfoLeapCase{"JaiSinghCollectedFortyFive", 'S', COL, 45, true},
                      EditInfoLeapCase{"ByzantineExtended", 'B', EXT, 1, true},
                      EditInfoLeapCase{"ByzantineCollectedEight", 'B', COL, 8, false},
                      EditInfoLeapCase{"ByzantineCollectedTwo", 'B', COL, 2, true},
                      EditInfoLeapCase{"JulianExtended", 'J', EXT, 1, true},
                      EditInfoLeapCase{"JulianCollectedFour", 'J', COL, 4, false},
                      EditInfoLeapCase{"JulianCollectedSix", 'J', COL, 6, true},
                      EditInfoLeapCase{"JulianMonths", 'J', MON, 1, false},
                      EditInfoLeapCase{"JulianSingle", 'J', SI1, 4, false}),
    [](const auto& leap_case) { return std::string(leap_case.param.name); });

// Calendar K has one leap-year pattern: Tab offers no other, and nothing changes.
TEST(EditInfoLeapYearsFixed, BahadurKhaniExtendedYearsStayAsTheyAre) {
    // With only one pattern for calendar K, Tab leaves INTERCALATION equal and SAVED true, and
    // Ctrl+PgDn leaves without the question.
    ScriptedConsole con("<down><down><down><down><tab><c-pgdn>");
    auto table = items_table('K');
    const SET30 before = table->INTERCALATION;
    ASSERT_TRUE(con.run([&] {
        NEWINFO = {0, 12, 2, 0, 1, false};
        LASTVALUE = sxg("200;0");
        items_run(table.get(), EXT);
    }));
    EXPECT_EQ(table->INTERCALATION, before);
    EXPECT_TRUE(table->SAVED);
    EXPECT_EQ(EXITCODE, CTRLPGDNCODE);
}

// ---- header mode: the mean motion per day ----

struct HeaderQuestionCase {
    const char* name;
    const char* keys;  // from the name item
    bool asked;
};

class EditInfoHeaderQuestion : public ::testing::TestWithParam<HeaderQuestionCase> {};

// The table editor's header: the question follows a new mean motion, and whatever its answer,
// no value of the table moves.
TEST_P(EditInfoHeaderQuestion, AskedOnlyAfterTheMeanMotion) {
    const HeaderQuestionCase& c = GetParam();
    // Return enters the header at the name item, and the final Escape leaves PERFORM_MODIFY.
    // Whichever answer is given, all four MS values must equal their CR values, the fourth must
    // still be 0;9, and NUMVAL must stay 4. SAVED is cleared even by a name change, and the
    // encoded blocks differ because they include the header.
    ScriptedConsole con(std::string("<ret>") + c.keys + "<esc>");
    TABLE* t = testing::add_table(
        {.name = "Saturn",
         .mpd = "0;2,0,35",
         .subtables = {{.period = DAY, .values = {"0;2", "0;4", "0;6", "0;9"}}}});
    const std::string values_before = encode_table_blocks(*t);
    const SXG mpd_before = t->MPD;
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    EXPECT_FALSE(con.keys_left());
    bool asked = false;
    for (const std::string& row : con.shown_rows())
        asked = asked || row.starts_with("Recompute all values ('A')");
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(t->MPD != mpd_before, c.asked);
    for (int i = 1; i <= 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(t->MS[at], t->CR[at]) << i;
    }
    EXPECT_EQ(t->MS[4], sxg("0;9"));
    EXPECT_EQ(t->INFOLIST[DAY].NUMVAL, 4);
    EXPECT_FALSE(t->SAVED);
    EXPECT_NE(encode_table_blocks(*t), values_before);  // the header, not the values
}

INSTANTIATE_TEST_SUITE_P(
    EditInfo, EditInfoHeaderQuestion,
    ::testing::Values(HeaderQuestionCase{"MeanMotionAll", "<down>+<c-pgdn>ay", true},
                      HeaderQuestionCase{"MeanMotionCursor", "<down>+<c-pgdn>c", true},
                      HeaderQuestionCase{"MeanMotionNone", "<down>+<c-pgdn>n", true},
                      HeaderQuestionCase{"NameOnly", "Jupiter<c-pgdn>", false}),
    [](const auto& header_case) { return std::string(header_case.param.name); });

}  // namespace
}  // namespace zorvat
