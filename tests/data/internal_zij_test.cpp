/*
 * Checks the global list of tables: how FIRSTTABLE, LASTTABLE, NUMTABLES and TABLENO move together
 * as tables are added, unlinked, deleted and cleared, how copy_table duplicates a table outside
 * the list, how FINDP maps menu letters to periods, and how LENGTHTABLE and LENGTHZIJ size tables
 * in bytes. Tables are built with the add_table, add_tables and make_table helpers, and each test
 * expects to start from an empty list, so the numbers it checks begin at 1.
 */
#include "data/internal_zij.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include "data/data_state.h"
#include "dialogue/toolkit.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::add_tables;
using testing::ScriptedConsole;
using testing::table_numbers;

TEST(InternalZij, InsertionNumbersTablesInOrder) {
    ScriptedConsole con;
    add_tables(3);
    // Numbers are handed out from 1 in insertion order and TABLENO holds the highest one given,
    // while PRESENT(0) and FINDTABLE(4) show that a number outside 1..3 finds nothing.
    EXPECT_EQ(table_numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(NUMTABLES, 3);
    EXPECT_EQ(TABLENO, 3);
    EXPECT_EQ(LASTTABLE->NO, 3);
    EXPECT_EQ(FINDTABLE(2)->NAME, "T2");
    EXPECT_EQ(FINDTABLE(4), nullptr);
    EXPECT_TRUE(PRESENT(1));
    EXPECT_FALSE(PRESENT(0));
}

TEST(InternalZij, UnlinkingDeletingAndClearingKeepTheCountsRight) {
    add_tables(4);
    // Taking out the last table moves LASTTABLE back; its number stays given out.
    std::unique_ptr<TABLE> taken = unlink_table(LASTTABLE);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->NO, 4);
    // unlink_table hands back ownership and cuts NEXT, so the taken table no longer points into
    // the list.
    EXPECT_EQ(taken->NEXT, nullptr);
    EXPECT_EQ(LASTTABLE->NO, 3);
    EXPECT_EQ(NUMTABLES, 3);
    EXPECT_EQ(TABLENO, 4);
    EXPECT_EQ(unlink_table(taken.get()), nullptr);  // not in the list: nothing changes
    EXPECT_EQ(NUMTABLES, 3);
    // Deleting the highest number brings TABLENO down to the highest one left.
    delete_table(FINDTABLE(3));
    EXPECT_EQ(table_numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(TABLENO, 2);
    // Deleting table 1, which is not the highest, leaves TABLENO at 2, and the one table left is
    // both first and last.
    delete_table(FIRSTTABLE.get());
    EXPECT_EQ(table_numbers(), (std::vector<int>{2}));
    EXPECT_EQ(FIRSTTABLE.get(), LASTTABLE);
    EXPECT_EQ(NUMTABLES, 1);
    EXPECT_EQ(TABLENO, 2);
    // Clearing empties the list and resets TABLENO, so numbering starts again at 1.
    clear_internal_zij();
    EXPECT_EQ(FIRSTTABLE, nullptr);
    EXPECT_EQ(LASTTABLE, nullptr);
    EXPECT_EQ(NUMTABLES, 0);
    EXPECT_EQ(TABLENO, 0);
    add_tables(1);
    EXPECT_EQ(LASTTABLE->NO, 1);
}

TEST(InternalZij, ACopyHasEveryFieldButTheLink) {
    TABLE* t = add_table({.name = "Sun",
                          .era = 'J',
                          .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17"}}},
                          .epoch_value = "100;1,2",
                          .corrections = {{2, "1;58,16"}},
                          .saved = false,
                          .filename = "/z/SUN.ZVT"});
    t->INTERCALATION.set(11);
    t->CRSET.set(2);
    t->NUMCR = 1;
    // A second table gives t a NEXT, so the copy's null NEXT shows that the link is dropped rather
    // than copied.
    add_tables(1);
    ASSERT_NE(t->NEXT, nullptr);
    const std::unique_ptr<TABLE> copy = copy_table(*t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->NEXT, nullptr);
    EXPECT_EQ(copy->FILENAME, t->FILENAME);
    // The copy keeps the original's number and is not counted as a new table.
    EXPECT_EQ(copy->NO, t->NO);
    EXPECT_EQ(copy->NAME, t->NAME);
    EXPECT_EQ(copy->MPD, t->MPD);
    EXPECT_EQ(copy->ERA, t->ERA);
    EXPECT_EQ(copy->INTERCALATION, t->INTERCALATION);
    EXPECT_EQ(copy->INFOLIST, t->INFOLIST);
    EXPECT_EQ(copy->CRSET, t->CRSET);
    EXPECT_EQ(copy->TOTNUMVAL, t->TOTNUMVAL);
    EXPECT_EQ(copy->NUMCR, t->NUMCR);
    EXPECT_EQ(copy->MS, t->MS);
    EXPECT_EQ(copy->CR, t->CR);
    EXPECT_EQ(copy->SAVED, t->SAVED);
    EXPECT_EQ(NUMTABLES, 2);  // the copy is in no list
}

TEST(InternalZij, FindpKnowsTheMenuLetters) {
    const std::pair<char, PERIOD> letters[] = {{'F', FRA}, {'P', PAR}, {'H', HOU}, {'D', DAY},
                                               {'M', MON}, {'Z', ZOD}, {'E', EXT}, {'S', SI1},
                                               {'T', SI2}, {'C', COL}, {'X', NP1}, {'c', NP1}};
    // Both 'X' and lower-case 'c' give NP1, so lower-case 'c' does not fold to the 'C' of COL.
    for (const auto& [c, p] : letters)
        EXPECT_EQ(FINDP(c), p) << c;
}

TEST(InternalZij, MotionPerDayIsTheNearestExtendedValue) {
    // Exact equality against long double quotients requires each entry to hold that same long
    // double, not a value rounded through double.
    EXPECT_EQ(MOTION_PER_DAY[1], 3548.0L / 3600.0L);
    EXPECT_EQ(MOTION_PER_DAY[2], 47435.0L / 3600.0L);
    EXPECT_EQ(MOTION_PER_DAY[14], 9.0L / 216000.0L);
}

// One LENGTHTABLE case: how many values the single DAY subtable holds, which value indexes get a
// correction, and the byte length and NUMCR expected.
struct LengthCase {
    int totnumval;
    std::vector<int> corrected;
    int bytes;
    int numcr;
};

class LengthTable : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthTable, CountsFirstBlockAndValueBlocks) {
    const auto& c = GetParam();
    ScriptedConsole con;
    testing::TableSpec spec;
    // With no values the spec gets no subtable at all.
    if (c.totnumval > 0)
        spec.subtables = {
            {.period = DAY,
             .values = std::vector<std::string>(static_cast<std::size_t>(c.totnumval), "1;2")}};
    for (const int i : c.corrected)
        spec.corrections[i] = "9;9";
    auto t = testing::make_table(spec);
    EXPECT_EQ(LENGTHTABLE(*t), c.bytes);
    EXPECT_EQ(t->NUMCR, c.numcr);
    for (const int i : c.corrected)
        EXPECT_TRUE(t->CRSET.test(static_cast<std::size_t>(i)));
    EXPECT_EQ(static_cast<int>(t->CRSET.count()), c.numcr);
}

// The lengths step in blocks: up to 15 entries fit the first 458 bytes, and a sixteenth, whether a
// value or a correction on top of 15 values, adds 229; 200 values come to 458 + 12 × 229 = 3206.
INSTANTIATE_TEST_SUITE_P(InternalZij, LengthTable,
                         ::testing::Values(LengthCase{0, {}, 458, 0}, LengthCase{15, {}, 458, 0},
                                           LengthCase{16, {}, 687, 0}, LengthCase{15, {2}, 687, 1},
                                           LengthCase{3, {0}, 458, 1}, LengthCase{200, {}, 3206, 0},
                                           LengthCase{200, {200}, 3206, 1}),
                         ::zorvat::testing::ParamName());

TEST(InternalZij, LengthTableForgetsStaleCorrectionsAndLengthZijSums) {
    ScriptedConsole con;
    TABLE* t = add_table(
        {.subtables = {{.period = DAY, .values = {"1;0", "2;0"}}}, .corrections = {{1, "1;1"}}});
    // Stale bookkeeping: bit 150 and a count of 9 match no stored correction, and LENGTHTABLE must
    // rebuild both from the one correction at index 1.
    t->CRSET.set(150);
    t->NUMCR = 9;
    EXPECT_EQ(LENGTHTABLE(*t), 458);
    EXPECT_EQ(t->NUMCR, 1);
    EXPECT_FALSE(t->CRSET.test(150));
    add_table({.subtables = {{.period = DAY, .values = std::vector<std::string>(16, "0;1")}}});
    // The first table's two values and one correction stay within the first block (458), the
    // second's 16 values need a block more (687), and LENGTHZIJ adds the two.
    EXPECT_EQ(LENGTHZIJ(), 458 + 687);
}

}  // namespace
}  // namespace zorvat
