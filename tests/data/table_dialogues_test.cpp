// The dialogues that pick tables from the internal zij.
#include "data/table_dialogues.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include "data/data_state.h"
#include "data/internal_zij.h"
#include "dialogue/toolkit.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::add_tables;
using testing::ScriptedConsole;
using testing::table_numbers;

// keys is the script fed to the console, where <ret>, <esc>, <left>, <home> and <del> stand for
// those keys; first and last are the range expected back.
struct EnterRangeCase {
    const char* keys;
    int first, last;
    bool refused_once;  // "Incorrect range." was shown (with its pause) before
};

class EnterRange : public ::testing::TestWithParam<EnterRangeCase> {};

// The prompt is written first so that the field starts after it. fst and lst start at -9 so that
// values left unset would show. A read range leaves EXITCODE at 0 and the cursor on row 2. Each
// refusal adds a 500 ms pause to time_ms.
TEST_P(EnterRange, ReadsARangeOrRefusesIt) {
    const auto& c = GetParam();
    ScriptedConsole con(c.keys);
    write_text("Copy which tables?  ");
    std::int16_t fst = -9, lst = -9;
    ASSERT_TRUE(con.run([&] { ENTERRANGE(fst, lst); }));
    EXPECT_EQ(fst, c.first);
    EXPECT_EQ(lst, c.last);
    EXPECT_EQ(EXITCODE, 0);
    EXPECT_EQ(con.cursor_y(), 2);
    EXPECT_EQ(con.time_ms(), c.refused_once ? 500 : 0);
}

// A lone number gives both ends, "-4" means 1..4, "12-" means 12..32767, and an empty field means
// 1..32767. A reversed "9-3" is returned as typed. 0, 32768 and an over-long number are refused
// and a second entry is read. "1-2-3" reads as 1..23, so the second dash is not taken. In the last
// case, x is not taken into the field: 4, left, 1 gives "14", and home plus del leaves "4".
INSTANTIATE_TEST_SUITE_P(
    InternalZij, EnterRange,
    ::testing::Values(
        EnterRangeCase{"5<ret>", 5, 5, false}, EnterRangeCase{"3-7<ret>", 3, 7, false},
        EnterRangeCase{"-4<ret>", 1, 4, false}, EnterRangeCase{"12-<ret>", 12, 32767, false},
        EnterRangeCase{"<ret>", 1, 32767, false}, EnterRangeCase{"250<ret>", 250, 250, false},
        EnterRangeCase{"251<ret>", 251, 251, false},
        EnterRangeCase{"10000-10500<ret>", 10000, 10500, false},
        EnterRangeCase{"32767<ret>", 32767, 32767, false}, EnterRangeCase{"9-3<ret>", 9, 3, false},
        EnterRangeCase{"0-3<ret>2<ret>", 2, 2, true},
        EnterRangeCase{"7-32768<ret>7-30<ret>", 7, 30, true},
        EnterRangeCase{"0<ret>-<ret>", 1, 32767, true}, EnterRangeCase{"1-2-3<ret>", 1, 23, false},
        EnterRangeCase{"123456789012<ret>-<ret>", 1, 32767, true},
        EnterRangeCase{"4x<left>1<home><del><ret>", 4, 4, false}),
    ::zorvat::testing::ParamName());

// The script ends after the refused entry, so the run stops while the next entry is awaited. The
// typed text has been erased by then, and the cursor stands at column 21, just past the
// 20-character prompt.
TEST(EnterRangeScreen, ARefusedRangeIsClearedForTheNextTry) {
    ScriptedConsole con("0-3<ret>");
    write_text("Copy which tables?  ");
    con.run_until_keys_run_out([] {
        std::int16_t f = 0, l = 0;
        ENTERRANGE(f, l);
    });
    EXPECT_EQ(con.row(1), "Copy which tables?");
    EXPECT_EQ(con.cursor_x(), 21);
}

// "10000-10500" fills the eleven places, so the final 9 is dropped and the last end stays 10500.
TEST(EnterRangeScreen, TheFieldHoldsElevenCharacters) {
    ScriptedConsole con("10000-105009<ret>");
    write_text("Copy which tables?  ");
    std::int16_t f = 0, l = 0;
    ASSERT_TRUE(con.run([&] { ENTERRANGE(f, l); }));
    EXPECT_EQ(con.row(1), "Copy which tables?  10000-10500");
    EXPECT_EQ(l, 10500);
}

// The refusal message follows the typed "0-1" after eleven blanks, past where a full
// eleven-character field would end.
TEST(EnterRangeScreen, TheRefusalStandsClearOfAFullField) {
    ScriptedConsole con("0-1<ret>-<ret>");
    write_text("Copy which tables?  ");
    std::int16_t f = 0, l = 0;
    ASSERT_TRUE(con.run([&] { ENTERRANGE(f, l); }));
    EXPECT_TRUE(con.showed("Copy which tables?  0-1" + std::string(11, ' ') + "Incorrect range."));
}

// Escape sets EXITCODE to ESCCODE and returns 1..0, a range with its first end above its last.
TEST(EnterRangeScreen, EscapeGivesAnEmptyRange) {
    ScriptedConsole con("12<esc>");
    std::int16_t f = 0, l = 0;
    ASSERT_TRUE(con.run([&] { ENTERRANGE(f, l); }));
    EXPECT_EQ(EXITCODE, ESCCODE);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(con.cursor_y(), 2);
}

// With a single table no number is asked for; the prompt is finished as a statement naming table
// 1.
TEST(SelectTable, OneTableIsTakenWithoutAQuestion) {
    ScriptedConsole con;
    add_tables(1);
    bool mc = false;
    TABLE* t = nullptr;
    ASSERT_TRUE(con.run([&] { t = SELECTTABLE("Print", mc); }));
    EXPECT_EQ(t, FIRSTTABLE.get());
    EXPECT_EQ(con.row(1), "Print table 1");
    EXPECT_EQ(con.cursor_y(), 2);
}

// 7 is refused at the keystroke without a pause because only tables 1..4 exist; 3 is then taken
// and the question row is rewritten as a statement.
TEST(SelectTable, TheQuestionBecomesAStatement) {
    ScriptedConsole con("7<ret>3<ret>");
    add_tables(4);
    bool mc = false;
    TABLE* t = nullptr;
    ASSERT_TRUE(con.run([&] { t = SELECTTABLE("Print", mc); }));
    EXPECT_EQ(t->NO, 3);
    EXPECT_EQ(con.row(1), "Print table 3");
    EXPECT_EQ(con.time_ms(), 0);  // 7 is refused as a digit: only 1..4 exist
}

TEST(SelectTable, AMissingNumberIsRefusedWithAPause) {
    ScriptedConsole con("2<ret>3<ret>");
    add_tables(3);
    // Unlinking the second node and lowering NUMTABLES leaves tables 1 and 3. Typing 2 is a valid
    // digit for a table that is missing, which costs the 500 ms pause.
    FIRSTTABLE->NEXT = std::move(FIRSTTABLE->NEXT->NEXT);  // table 2 is gone
    --NUMTABLES;
    bool mc = false;
    TABLE* t = nullptr;
    ASSERT_TRUE(con.run([&] { t = SELECTTABLE("View", mc); }));
    EXPECT_EQ(t->NO, 3);
    EXPECT_EQ(con.time_ms(), 500);
    EXPECT_EQ(con.row(1), "View table 3");
}

// When the title ends in a colon, the number follows after two blanks. With mc true the version
// question is also asked, and answering c for the corrected version leaves mc false.
TEST(SelectTable, WithAColonAndTheVersionQuestion) {
    ScriptedConsole con("c");
    add_tables(1);
    bool mc = true;
    TABLE* t = nullptr;
    ASSERT_TRUE(con.run([&] { t = SELECTTABLE("Table to be recomputed:", mc); }));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(mc);
    EXPECT_EQ(con.row(1), "Table to be recomputed:  1   Corrected version");
}

// An empty zij gives nullptr and a message. With two tables, escape at the question also gives
// nullptr and leaves the cursor on the next row.
TEST(SelectTable, EmptyZijAndEscape) {
    ScriptedConsole con("<esc>");
    bool mc = false;
    TABLE* t = FIRSTTABLE.get();
    ASSERT_TRUE(con.run([&] { t = SELECTTABLE("Print", mc); }));
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(con.row(1), "No tables present.");
    add_tables(2);
    ASSERT_TRUE(con.run([&] { t = SELECTTABLE("Print", mc); }));
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(con.row(2), "Print which table?");
    EXPECT_EQ(con.cursor_y(), 3);
}

// The script is only read on the third call. With no tables the call ends with ESCCODE. With one
// table it gives 1..1 without asking. With three tables, "2-9" is asked for and its last end is
// brought down to 3.
TEST(SelectTableRange, EmptyOneAndManyTables) {
    ScriptedConsole con("2-9<ret>");
    std::int16_t f = 0, l = 0;
    ASSERT_TRUE(con.run([&] { SELECTTABLERANGE("Copy", f, l); }));
    EXPECT_EQ(EXITCODE, ESCCODE);
    EXPECT_EQ(con.row(1), "No tables present.");
    add_tables(1);
    ASSERT_TRUE(con.run([&] { SELECTTABLERANGE("Copy", f, l); }));
    EXPECT_EQ(EXITCODE, 0);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(con.row(2), "Copy table 1");
    add_tables(2);
    ASSERT_TRUE(con.run([&] { SELECTTABLERANGE("Copy", f, l); }));
    EXPECT_EQ(con.row(3), "Copy which tables?  2-9");
    EXPECT_EQ(f, 2);
    EXPECT_EQ(l, 3);  // lowered to TABLENO
}

}  // namespace
}  // namespace zorvat
