// Writing an edited subtable into its table: the values and offsets that move, and when the
// table counts as changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/compute_state.h"
#include "compute/subtable.h"
#include "data/zij_block.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::make_table;
using testing::table_value;

// n values "k;0" for k = first, first + 1, ...
std::vector<std::string> commit_values(int n, int first) {
    std::vector<std::string> v;
    for (int k = 0; k < n; ++k)
        v.push_back(std::to_string(first + k) + ";0");
    return v;
}

SXG commit_degrees(int d) {
    // Whole degrees parsed the way the fixture parses table values, so they compare directly with
    // MS and CR entries.
    return table_value(std::to_string(d) + ";0");
}

// Days 1..3 (values 1..3), hours 4..5 (40, 41), months 6..7 (60, 61).
testing::TableSpec commit_three() {
    return {.subtables = {{.period = DAY, .values = commit_values(3, 1)},
                          {.period = HOU, .values = commit_values(2, 40)},
                          {.period = MON, .values = commit_values(2, 60)}}};
}

// The edit state of subtable P as the editor starts it on an existing subtable.
void commit_edit(const TABLE& t, PERIOD P) {
    // NEWINFO, NEWMS and NEWCR are the shared edit state that COMMIT_SUBTABLE reads. NEWMS and
    // NEWCR count from 1 within the subtable, while MS and CR use OFFSET + i.
    NEWINFO = t.INFOLIST[P];
    for (int i = 1; i <= NEWINFO.NUMVAL; ++i) {
        NEWMS[static_cast<std::size_t>(i)] = t.MS[static_cast<std::size_t>(NEWINFO.OFFSET + i)];
        NEWCR[static_cast<std::size_t>(i)] = t.CR[static_cast<std::size_t>(NEWINFO.OFFSET + i)];
    }
    // Index 0 carries the table's epoch value along with the subtable.
    NEWMS[0] = t.MS[0];
    NEWCR[0] = t.CR[0];
}

TEST(CommitSubtable, DiscardingTheFirstOfThreeMovesTheOthersDown) {
    // Clears the shared edit state so that values left by an earlier test cannot reach this one.
    reset_compute_state();
    auto t = make_table(commit_three());
    // DAY's three slots are removed, HOU and MON shift down by 3, and the freed tail is cleared.
    DISCARD_SUBTABLE(*t, DAY);
    EXPECT_EQ(t->TOTNUMVAL, 4);
    EXPECT_EQ(t->INFOLIST[DAY], NULINFO);
    EXPECT_EQ(t->INFOLIST[HOU].OFFSET, 0);
    EXPECT_EQ(t->INFOLIST[MON].OFFSET, 2);
    // Index 0 is not checked; positions 5 to 7 now lie past TOTNUMVAL and hold 0;0.
    const int expected[] = {0, 40, 41, 60, 61, 0, 0, 0};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(t->MS[static_cast<std::size_t>(i)], commit_degrees(expected[i])) << i;
        EXPECT_EQ(t->CR[static_cast<std::size_t>(i)], commit_degrees(expected[i])) << i;
    }
    EXPECT_FALSE(t->SAVED);
}

TEST(CommitSubtable, RaisingTenToTwelveMovesTheLaterValuesUpByTwo) {
    reset_compute_state();
    auto t = make_table({.subtables = {{.period = DAY, .values = commit_values(10, 1)},
                                       {.period = MON, .values = commit_values(3, 60)}}});
    commit_edit(*t, DAY);
    NEWINFO.NUMVAL = 12;
    NEWMS[11] = NEWCR[11] = commit_degrees(11);
    NEWMS[12] = NEWCR[12] = commit_degrees(12);
    // false marks an edit of the existing DAY subtable. Growing it by two moves MON's offset from
    // 10 to 12 and its values from 11..13 to 13..15.
    ASSERT_TRUE(COMMIT_SUBTABLE(*t, DAY, false));
    EXPECT_EQ(t->TOTNUMVAL, 15);
    EXPECT_EQ(t->INFOLIST[DAY].NUMVAL, 12);
    EXPECT_EQ(t->INFOLIST[MON].OFFSET, 12);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(t->MS[static_cast<std::size_t>(i)], commit_degrees(i)) << i;
    for (int i = 13; i <= 15; ++i)
        EXPECT_EQ(t->CR[static_cast<std::size_t>(i)], commit_degrees(60 + i - 13)) << i;
    EXPECT_FALSE(t->SAVED);
}

TEST(CommitSubtable, LoweringMovesTheLaterValuesDownAndZeroesTheTail) {
    reset_compute_state();
    auto t = make_table(commit_three());
    commit_edit(*t, DAY);
    NEWINFO.NUMVAL = 1;
    // Shrinking DAY from 3 to 1 pulls HOU to offset 1 and MON to offset 3, and positions 6 and 7
    // are cleared.
    ASSERT_TRUE(COMMIT_SUBTABLE(*t, DAY, false));
    EXPECT_EQ(t->TOTNUMVAL, 5);
    EXPECT_EQ(t->INFOLIST[HOU].OFFSET, 1);
    EXPECT_EQ(t->INFOLIST[MON].OFFSET, 3);
    const int expected[] = {0, 1, 40, 41, 60, 61, 0, 0};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(t->MS[static_cast<std::size_t>(i)], commit_degrees(expected[i])) << i;
}

TEST(CommitSubtable, NothingChangedKeepsTheTableSaved) {
    reset_compute_state();
    auto t = make_table(commit_three());
    const std::string before = encode_table_blocks(*t);
    commit_edit(*t, HOU);
    // Committing the unchanged edit leaves the encoded blocks identical and SAVED true; only a
    // real change clears SAVED.
    ASSERT_TRUE(COMMIT_SUBTABLE(*t, HOU, false));
    EXPECT_TRUE(t->SAVED);
    EXPECT_EQ(encode_table_blocks(*t), before);
    NEWCR[2] = commit_degrees(42);  // a correction
    ASSERT_TRUE(COMMIT_SUBTABLE(*t, HOU, false));
    EXPECT_FALSE(t->SAVED);
    // HOU's entry 2 is table position 3 + 2 = 5; only CR changes there, and MS keeps 41.
    EXPECT_EQ(t->CR[5], commit_degrees(42));
    EXPECT_EQ(t->MS[5], commit_degrees(41));
}

TEST(CommitSubtable, ANewSubtableGoesAfterTheOthers) {
    reset_compute_state();
    auto t = make_table(commit_three());
    // true marks a new subtable: the OFFSET of 0 given here is replaced by the current TOTNUMVAL
    // of 7, which puts it after the months.
    NEWINFO = {.OFFSET = 0, .NUMVAL = 2, .NUMSEX = 2, .EPOCH = 600, .STEP = 30};
    EPOCHVALUE = NEWMS[0] = NEWCR[0] = commit_degrees(7);
    NEWMS[1] = NEWCR[1] = commit_degrees(100);
    NEWMS[2] = NEWCR[2] = commit_degrees(101);
    ASSERT_TRUE(COMMIT_SUBTABLE(*t, COL, true));
    EXPECT_EQ(t->TOTNUMVAL, 9);
    EXPECT_EQ(t->INFOLIST[COL].OFFSET, 7);
    EXPECT_EQ(t->INFOLIST[COL].EPOCH, 600);
    EXPECT_EQ(t->MS[0], commit_degrees(7));
    EXPECT_EQ(t->CR[9], commit_degrees(101));
}

// A table of 200 values: no commit may put a value beyond index 200.
TEST(CommitSubtable, AFullTableRefusesEveryWayToGrow) {
    reset_compute_state();
    auto t = make_table({.subtables = {{.period = DAY, .values = commit_values(150, 0)},
                                       {.period = MON, .values = commit_values(50, 200)}}});
    ASSERT_EQ(t->TOTNUMVAL, 200);
    const std::string before = encode_table_blocks(*t);
    // A new hours subtable has no room, while MON can still hold the 50 values it already takes.
    EXPECT_EQ(subtable_space(*t, HOU), 0);
    EXPECT_EQ(subtable_space(*t, MON), 50);
    NEWINFO = {.NUMVAL = 1, .NUMSEX = 2, .STEP = 1};
    // Three ways past 200 are tried: a new subtable, DAY grown to 151 and MON grown to 51. Each is
    // refused, and the encoded table must be unchanged afterwards.
    EXPECT_FALSE(COMMIT_SUBTABLE(*t, HOU, true));
    commit_edit(*t, DAY);
    NEWINFO.NUMVAL = 151;
    EXPECT_FALSE(COMMIT_SUBTABLE(*t, DAY, false));
    commit_edit(*t, MON);
    NEWINFO.NUMVAL = 51;
    EXPECT_FALSE(COMMIT_SUBTABLE(*t, MON, true));
    EXPECT_EQ(encode_table_blocks(*t), before);
    commit_edit(*t, MON);
    NEWCR[50] = commit_degrees(5);
    // A MON edit of the same size still commits; its last manuscript value, 200 + 49 = 249, sits
    // at index 200.
    ASSERT_TRUE(COMMIT_SUBTABLE(*t, MON, false));
    EXPECT_EQ(t->CR[200], commit_degrees(5));
    EXPECT_EQ(t->MS[200], commit_degrees(249));
}

TEST(CommitSubtable, TheSingleYearsWithTheSmallerIncrementComeFirst) {
    auto t =
        make_table({.subtables = {{.period = SI1, .values = commit_values(2, 1), .step = 60},
                                  {.period = SI2, .values = commit_values(3, 5), .step = 30}}});
    // The two single-year descriptions swap so that SI1 has step 30. The values stay where they
    // are and the offsets swap with the descriptions, so SI1 now starts at 2. A second call finds
    // them already in order and returns false.
    EXPECT_TRUE(order_single_years(*t));
    EXPECT_EQ(t->INFOLIST[SI1].STEP, 30);
    EXPECT_EQ(t->INFOLIST[SI1].OFFSET, 2);
    EXPECT_EQ(t->INFOLIST[SI2].STEP, 60);
    EXPECT_EQ(t->INFOLIST[SI2].OFFSET, 0);
    EXPECT_FALSE(order_single_years(*t));
}

}  // namespace
}  // namespace zorvat
