// SP on the scripted console: the menu, the tables asked for, the new table's number, and
// what is left untouched when nothing is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_values.h"
#include "data/zij_block.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;
using testing::sxg;
using testing::TempDir;

// The menu as five console rows, compared with rows 1 to 5 after each run; the digit typed at the
// question on row 6 picks a function by its place in this list, so 4 is the reconstruction.
const std::vector<std::string> SPECIAL_MENU = {
    "Available Special Functions:",
    "  1  Add two mean motion tables",
    "  2  Subtract two mean motion tables",
    "  3  Halving a Double Elongation table",
    "  4  Reconstructing a Double Elongation table",
};

// The Moon and the Sun on days 1 and 2 and in one collected year with its epoch value.
void special_moon_and_sun() {
    // Index 0 of MS holds the epoch value and the entries follow from 1, so the correction keyed 2
    // falls on the Moon's first day (13;10,36 against 13;10,35).
    add_table({.name = "Moon",
               .mpd = "13;10,35",
               .subtables = {{.period = COL, .values = {"300;0"}},
                             {.period = DAY, .values = {"13;10,35", "26;21,10"}}},
               .epoch_value = "200;0",
               .corrections = {{2, "13;10,36"}}});
    // The Sun gets no corrections, so any corrected value in a table made from both comes from the
    // Moon.
    add_table({.name = "Sun",
               .mpd = "0;59,8",
               .subtables = {{.period = COL, .values = {"350;0"}},
                             {.period = DAY, .values = {"0;59,8", "1;58,17"}}},
               .epoch_value = "20;0"});
    // Mars carries only defaults; as table 3 it makes the next number 4, and as a table no
    // function chooses it must also come through unchanged.
    add_table({.name = "Mars"});
}

// Encodes each table by following NEXT from FIRSTTABLE, in list order, so a before-and-after
// comparison catches a byte changed in any table.
std::vector<std::string> special_blocks() {
    std::vector<std::string> out;
    for (const TABLE* t = FIRSTTABLE.get(); t != nullptr; t = t->NEXT.get())
        out.push_back(encode_table_blocks(*t));
    return out;
}

TEST(SpecialFunction, ReconstructsTheDoubleElongationAsTableFour) {
    // The 4 is taken without Enter, then 1 and 2 answer the lunar and the solar table questions.
    ScriptedConsole con("41<ret>2<ret>");
    special_moon_and_sun();
    const std::vector<std::string> before = special_blocks();
    ASSERT_TRUE(con.run(SPECIAL_FUNCTION));
    EXPECT_EQ(con.rows(1, 5), SPECIAL_MENU);
    EXPECT_EQ(con.row(6), "Which special function?  (1/2/3/4)  4");
    EXPECT_EQ(con.row(7), "Table for lunar mean motion:  1");
    EXPECT_EQ(con.row(8), "Table for solar mean motion:  2");
    EXPECT_EQ(con.row(9), "The reconstructed double elongation table has number 4.");
    EXPECT_EQ(con.cursor_y(), 10);
    ASSERT_EQ(NUMTABLES, 4);
    std::vector<std::string> after = special_blocks();
    // The made table is last in the list; dropping it leaves three encodings to compare with the
    // ones taken before the run.
    after.pop_back();
    EXPECT_EQ(after, before);  // the tables chosen are as they were
    const TABLE* made = LASTTABLE;
    EXPECT_EQ(made->NO, 4);
    EXPECT_EQ(made->NAME, "Reconstructed Double Elongation");
    EXPECT_FALSE(made->SAVED);
    // Twice the difference of the daily motions: (13;10,35 - 0;59,8) x 2 = 12;11,27 x 2 =
    // 24;22,54.
    EXPECT_EQ(made->MPD, sxg("24;22,54"));
    // (200 - 20) x 2 = 360 stays; (300 - 350 + 360) x 2 - 360 = 260.
    EXPECT_EQ(made->MS[0], sxg("360;0"));
    EXPECT_EQ(made->MS[1], sxg("260;0"));
    EXPECT_EQ(made->MS[2], sxg("24;22,54"));
    // From the Moon's correction: (13;10,36 - 0;59,8) x 2 = 24;22,56, two seconds above MS[2].
    EXPECT_EQ(made->CR[2], sxg("24;22,56"));
    // Day 2 has no correction: (26;21,10 - 1;58,17) x 2 = 24;22,53 x 2 = 48;45,46.
    EXPECT_EQ(made->CR[3], sxg("48;45,46"));
}

TEST(SpecialFunction, TheNewTableIsSavedAndReadBackAsItWasMade) {
    TempDir dir;
    ScriptedConsole con("3<ret>1<ret>");
    special_moon_and_sun();
    ASSERT_TRUE(con.run(SPECIAL_FUNCTION));
    EXPECT_EQ(con.row(7), "Halve table 1");
    EXPECT_EQ(con.row(8), "The reconstructed elongation table has number 4.");
    // Saves table 4 in the file SP; the save must set SAVED before the encoding is taken.
    con.keys("4<ret>SP<ret>");
    ASSERT_TRUE(con.run(SAVETABLES));
    ASSERT_TRUE(LASTTABLE->SAVED);
    const std::string saved = encode_table_blocks(*LASTTABLE);
    // With the internal zij emptied, reading SP back gives one table, and it is numbered 1.
    clear_internal_zij();
    con.keys("SP<ret>");
    ASSERT_TRUE(con.run(GETZIJ));
    ASSERT_EQ(NUMTABLES, 1);
    EXPECT_EQ(FIRSTTABLE->NAME, "Reconstructed Mean Elongation");
    EXPECT_EQ(FIRSTTABLE->INFOLIST[DAY].NUMSEX, 3);
    EXPECT_EQ(FIRSTTABLE->CR[3], sxg("13;10,35"));  // 26;21,10 with no revolution to restore
    // The whole encoding matches the one taken after saving, so name, subtable information and
    // values all survive the round trip.
    EXPECT_EQ(encode_table_blocks(*FIRSTTABLE), saved);
}

// A run that makes nothing: the keys typed, the row left holding the last prompt, and that
// prompt's text with no answer after it.
struct SpecialNothingCase {
    const char* label;
    const char* keys;
    int last_row;
    const char* last_text;
};

class SpecialNothingMade : public ::testing::TestWithParam<SpecialNothingCase> {};

// Each case first builds the three tables, so every count is 3 before the run.
TEST_P(SpecialNothingMade, AndTheNumbersStay) {
    const SpecialNothingCase& c = GetParam();
    ScriptedConsole con(c.keys);
    special_moon_and_sun();
    ASSERT_TRUE(con.run(SPECIAL_FUNCTION));
    EXPECT_EQ(con.row(c.last_row), c.last_text);
    // TABLENO staying 3 shows that no number is used up when no table is made.
    EXPECT_EQ(NUMTABLES, 3);
    EXPECT_EQ(TABLENO, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpecialNothingMade,
    ::testing::Values(
        SpecialNothingCase{"EscapeAtTheMenu", "x<ret><esc>", 6,
                           "Which special function?  (1/2/3/4)"},
        SpecialNothingCase{"EscapeAtTheFirstTable", "1<esc>", 7, "First table to add:"},
        SpecialNothingCase{"EscapeAtTheSecondTable", "21<ret><esc>", 8, "Table to be subtracted:"},
        SpecialNothingCase{"EscapeAtHalve", "3<esc>", 7, "Halve which table?"}),
    [](const auto& special_case) { return std::string(special_case.param.label); });

// With one table present, both questions are answered with table 1 and no keys, as rows 7 and 8
// show.
TEST(SpecialFunction, TheOnlyTableIsTakenWithoutAsking) {
    ScriptedConsole con("1");
    add_table({.mpd = "0;59,8", .subtables = {{.period = DAY, .values = {"359;0"}}}});
    ASSERT_TRUE(con.run(SPECIAL_FUNCTION));
    EXPECT_EQ(con.row(7), "First table to add:   1");
    EXPECT_EQ(con.row(8), "Second table to add:  1");
    EXPECT_EQ(con.row(9), "The sum table has number 2.");
    // The single day value doubled: 359;0 + 359;0 = 718;0, reduced by 360 to 358;0.
    EXPECT_EQ(LASTTABLE->MS[1], sxg("358;0"));
    // 0;59,8 x 2 = 1;58,16.
    EXPECT_EQ(LASTTABLE->MPD, sxg("1;58,16"));
}

TEST(SpecialFunction, TheNewNumberIsOneAboveTheHighestGivenUpTo32767) {
    ScriptedConsole con("3<ret>2<ret>");
    special_moon_and_sun();
    // The new number is TABLENO + 1, so this leaves exactly one number, 32767.
    TABLENO = MAXINT - 1;
    ASSERT_TRUE(con.run(SPECIAL_FUNCTION));
    EXPECT_EQ(con.row(8), "The reconstructed elongation table has number 32767.");
    EXPECT_EQ(LASTTABLE->NO, MAXINT);
    // With TABLENO now at 32767 the second run stops at once with the message.
    ASSERT_TRUE(con.run(SPECIAL_FUNCTION));  // no number left: refused before the menu
    EXPECT_EQ(con.row(9),
              "Table numbers cannot go beyond 32767. Renumber the internal zij (RN) first.");
    // Nothing follows the refusal, and NUMTABLES stays at the four tables already present.
    EXPECT_EQ(con.row(10), "");
    EXPECT_EQ(NUMTABLES, 4);
}

TEST(SpecialFunction, AnEmptyZijGivesNoTable) {
    // The 2 picks subtraction, but with no tables the command only reports it.
    ScriptedConsole con("2");
    ASSERT_TRUE(con.run(SPECIAL_FUNCTION));
    EXPECT_EQ(con.row(7), "No tables present.");
    EXPECT_EQ(NUMTABLES, 0);
    EXPECT_EQ(TABLENO, 0);
}

}  // namespace
}  // namespace zorvat
