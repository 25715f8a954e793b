// Table numbers above 250: ranges reach every table of a large zij, inside and on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/zij_block.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

namespace fs = std::filesystem;
using testing::add_tables;
using testing::make_table;
using testing::read_file;
using testing::ScriptedConsole;
using testing::table_numbers;
using testing::TempDir;
using testing::write_file;

// Numbers first..last, as a list.
std::vector<int> ranges_numbers(int first, int last) {
    // Inclusive of both ends, and empty when first is above last.
    std::vector<int> out;
    for (int n = first; n <= last; ++n)
        out.push_back(n);
    return out;
}

std::string ranges_table_name(int n) {
    // The name add_tables gives table n, as row 761 shows with T1.
    return "T" + std::to_string(n);
}

TEST(LargeRanges, ListAfterFiftyMovesShowsTheFiveTables) {
    ScriptedConsole con;
    add_tables(5);
    // Each move raises the numbers by five, so fifty moves take 1 to 5 to 251 to 255.
    for (int k = 0; k < 50; ++k) {
        con.keys("<ret>");
        ASSERT_TRUE(con.run(MOVETABLES));
    }
    ASSERT_EQ(table_numbers(), ranges_numbers(251, 255));
    // The screen is cleared so that the listing's rows count from 1.
    CLRSCR();
    con.keys("<ret>");
    ASSERT_TRUE(con.run(LISTTABLES));
    EXPECT_EQ(con.row(1), "List which tables?");
    EXPECT_EQ(con.row(2), "In the specified range the following tables are present:");
    // Row 3 is left blank, so the tables are listed from row 4 on.
    EXPECT_EQ(con.row(4), "251    T1");
    EXPECT_EQ(con.row(8), "255    T5");
}

TEST(LargeRanges, CopyDeleteAndListAboveTwoHundredFifty) {
    // The copies of 299 and 300 take the next free numbers, 301 and 302.
    ScriptedConsole con("299-300<ret>");
    add_tables(300);
    ASSERT_TRUE(con.run(COPYTABLES));
    EXPECT_EQ(con.row(2), "2 tables were copied. The numbers of the copies are 301 to 302.");
    CLRSCR();
    // An open range, 251 to the highest number, deletes the 50 originals above 250 and both
    // copies.
    con.keys("251-<ret>");
    ASSERT_TRUE(con.run(DELETETABLES));
    EXPECT_EQ(table_numbers(), ranges_numbers(1, 250));
    CLRSCR();
    con.keys("240-<ret>");
    ASSERT_TRUE(con.run(LISTTABLES));
    // Tables 240 to 250 fill rows 4 to 14, one row each.
    EXPECT_EQ(con.row(4), "240    T240");
    EXPECT_EQ(con.row(14), "250    T250");
}

TEST(LargeRanges, GetTablesReadsBeyondTwoHundredFifty) {
    TempDir dir;
    std::string bytes;
    // A file of 300 tables, T1 to T300, whose numbers are their positions in the file.
    for (int n = 1; n <= 300; ++n)
        bytes += encode_table_blocks(*make_table({.name = ranges_table_name(n)}));
    write_file("BIG.ZVT", bytes);
    // BIG names the file and Esc passes a question before it; 260- asks for tables 260 to 300,
    // which are 41.
    ScriptedConsole con("BIG<ret><esc>260-<ret>");
    ASSERT_TRUE(con.run(GETTABLES));
    ASSERT_EQ(NUMTABLES, 41);
    EXPECT_EQ(FIRSTTABLE->NAME, "T260");
    EXPECT_EQ(LASTTABLE->NAME, "T300");
}

TEST(LargeRanges, SaveTablesAboveTwoHundredFifty) {
    TempDir dir;
    ScriptedConsole con("290-300<ret>HIGH<ret>");
    add_tables(300);
    ASSERT_TRUE(con.run(SAVETABLES));
    std::string expected;
    for (int n = 290; n <= 300; ++n)
        expected += encode_table_blocks(*FINDTABLE(static_cast<std::int16_t>(n)));
    EXPECT_EQ(read_file("HIGH.ZVT"), expected);
    EXPECT_EQ(con.row(3), "11 tables were saved in the file " + dir.path() + "/HIGH.ZVT.");
}

TEST(LargeRanges, AnEmptyRangeSavesNoFile) {
    TempDir dir;
    // With only tables 1 to 3, the range 250 selects nothing, so the second line of keys is never
    // asked for and the directory stays empty.
    ScriptedConsole con("250<ret>X250<ret>");
    add_tables(3);
    ASSERT_TRUE(con.run(SAVETABLES));
    EXPECT_EQ(con.row(1), "Save which tables?  250");
    EXPECT_EQ(con.row(2), "No tables in this range.");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace zorvat
