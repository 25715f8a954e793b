// VW, SE, PR and WR on the scripted console, and the file WR writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#include "base/cp437.h"
#include "commands/commands.h"
#include "data/data_state.h"
#include "data/zij_block.h"
#include "support/file_fault.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::add_tables;
using testing::read_file;
using testing::ScriptedConsole;
using testing::TempDir;
using testing::write_file;

int view_files_in(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

// Each of the six commands gets its own console with nothing added to the zij, and each must put
// the same message on row 1 and come back without asking anything.
TEST(ViewCommands, AnEmptyZijHasNoTablesToShow) {
    for (void (*command)() :
         {VIEWTABLE, SCRIBAL_ERRORS, COMPARE, PRINTTABLES, DIFFERENCES, WRITETABLE}) {
        ScriptedConsole con;
        ASSERT_TRUE(con.run(command));
        EXPECT_EQ(con.row(1), "No tables present.");
    }
}

// VW shows the manuscript and the corrected values, SE adds their differences.
TEST(ViewCommands, PreviewAndScribalErrors) {
    // The key answers which table to show: "2" picks Sun, the second table added. The column
    // headers pad the name so that the version tag always starts at column 78: "2nd column:  " is
    // 13 characters, plus "Sun" makes 16, plus 61 spaces makes 77. The correction {2, "1;58,16"}
    // shows up on row 7 as a corrected value beside the manuscript value 1;58,17.
    ScriptedConsole con("2<ret>");
    add_table({.name = "A", .subtables = {{.period = DAY, .values = {"1;0"}}}});
    add_table({.name = "Sun",
               .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17"}}},
               .corrections = {{2, "1;58,16"}}});
    ASSERT_TRUE(con.run_until_keys_run_out(VIEWTABLE));
    EXPECT_EQ(con.row(2), "2nd column:  Sun" + std::string(61, ' ') + "MS");
    EXPECT_EQ(con.row(3), "3rd column:  Sun" + std::string(61, ' ') + "CR");
    EXPECT_EQ(con.row(7).substr(0, 32), "   2       1;58,17       1;58,16");
    // Same tables and the same answer, run under SE. Row 6 has no correction, so its difference
    // field is blank. Row 7 shows +1, the manuscript 1;58,17 less the corrected 1;58,16 in the
    // last place. A single-digit place is padded with a space, as in "0;59, 8".
    ScriptedConsole se("2<ret>");
    add_table({.name = "A", .subtables = {{.period = DAY, .values = {"1;0"}}}});
    add_table({.name = "Sun",
               .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17"}}},
               .corrections = {{2, "1;58,16"}}});
    ASSERT_TRUE(se.run_until_keys_run_out(SCRIBAL_ERRORS));
    EXPECT_EQ(se.row(4), "4th column:  differences");
    EXPECT_EQ(se.row(6).substr(0, 43), "   1       0;59, 8       0;59, 8           ");
    EXPECT_EQ(se.row(7).substr(0, 43), "   2       1;58,17       1;58,16         +1");
}

// "2" answers the count question with no Return. Each table choice is then a number and Return
// followed by its version letter: m gives the MS tag and c gives the CR tag. The tags on rows 2
// and 3 follow those letters, not the table's order.
TEST(PrintTables, AsksHowManyAndWhichWithTheirVersions) {
    ScriptedConsole con(
        "2"
        "1<ret>m"
        "2<ret>c");
    add_table({.name = "A", .subtables = {{.period = DAY, .values = {"1;0"}}}});
    add_table({.name = "B", .subtables = {{.period = DAY, .values = {"2;0"}}}});
    ASSERT_TRUE(con.run_until_keys_run_out(PRINTTABLES));
    EXPECT_EQ(con.row(1), "Values for DAYS");
    EXPECT_EQ(con.row(2), "2nd column:  A" + std::string(63, ' ') + "MS");
    EXPECT_EQ(con.row(3), "3rd column:  B" + std::string(63, ' ') + "CR");
    EXPECT_TRUE(con.showed("Number of tables to print:  (1 to 3)  2"));
    EXPECT_TRUE(con.showed("First table to print :    1   Manuscript version"));
    EXPECT_TRUE(con.showed("Second table to print:    2"));
}

// The first Return accepts the count question. The next answer, "2<ret>", brings up the version
// question for table 2 on row 2, where Escape ends it. In the second console, Escape at the count
// question leaves that question on row 1 and the cursor on row 2. In the third, asking for 3
// tables reaches a third question on row 4, which Escape leaves unanswered.
TEST(PrintTables, OneTableAndTheQuestionsEscape) {
    ScriptedConsole con("<ret>2<ret><esc>");
    add_tables(2);
    ASSERT_TRUE(con.run(PRINTTABLES));
    EXPECT_EQ(con.row(2), "Print table 2   Manuscript or Corrected version?  (M/C)");
    ScriptedConsole esc("<esc>");
    add_tables(2);
    ASSERT_TRUE(esc.run(PRINTTABLES));
    EXPECT_EQ(esc.row(1), "Number of tables to print:  (1 to 3)");
    EXPECT_EQ(esc.cursor_y(), 2);
    ScriptedConsole third(
        "3"
        "1<ret>m"
        "2<ret>m"
        "<esc>");
    add_tables(2);
    ASSERT_TRUE(third.run(PRINTTABLES));
    EXPECT_EQ(third.row(4), "Third table to print :");
}

// --- CM and DF --------------------------------------------------------------------------

// Collected years from 600 in steps of 30 against a table without collected years: the grid
// starts at 0, and every row before 600 has dashes in all three columns.
void add_compared_tables() {
    // Years holds its epoch value 5;0 at year 600, then 10;0 at 630 and 20;0 at 660. Days has only
    // a DAY subtable, so in a comparison of collected years its column can only show dashes.
    add_table({.name = "Years",
               .subtables = {{.period = COL,
                              .values = {"10;0", "20;0"},
                              .epoch = 600,
                              .step = 30,
                              .epoch_given = true}},
               .epoch_value = "5;0"});
    add_table({.name = "Days", .subtables = {{.period = DAY, .values = {"1;0"}}}});
}

// "t" answers the rounding question, and ROUNDING is left at TRUNCATION. The first page holds 20
// rows, from 0 to 570 in steps of 30, on screen rows 6 to 25. In the second console, Return at the
// rounding question leaves ROUNDING at MODERN, and Page Down brings year 600 to row 6 with the
// epoch value 5;0,0.
TEST(Compare, AsksForBothTablesAndTheRounding) {
    ScriptedConsole con(
        "1<ret>m"
        "2<ret>c"
        "t");
    add_compared_tables();
    ASSERT_TRUE(con.run_until_keys_run_out(COMPARE));
    EXPECT_TRUE(con.showed("First table to compare :    1   Manuscript version"));
    EXPECT_TRUE(con.showed("Second table to compare:    2   Corrected version"));
    EXPECT_EQ(ROUNDING, TRUNCATION);
    EXPECT_EQ(con.row(1), "Values for COLLECTED YEARS");
    EXPECT_EQ(con.row(2), "2nd column:  Years" + std::string(59, ' ') + "MS");
    EXPECT_EQ(con.row(4), "4th column:  differences");
    EXPECT_EQ(con.row(6).substr(0, 37), "   0             -       -          -");
    EXPECT_EQ(con.row(25).substr(0, 37), " 570             -       -          -");
    ScriptedConsole page(
        "1<ret>m"
        "2<ret>c"
        "<ret><pgdn>");
    add_compared_tables();
    ASSERT_TRUE(page.run_until_keys_run_out(COMPARE));
    EXPECT_EQ(page.row(6).substr(0, 37), " 600       5; 0, 0       -          -");
    EXPECT_EQ(ROUNDING, MODERN);
}

TEST(Compare, EscapeAtAnyQuestionStops) {
    // Each key string ends with Escape at a later question: the first table, its version, the
    // second table, and then the second version. ROUNDING is set to TRUNCATION before each run, so
    // an unchanged ROUNDING shows that no escape reaches the rounding step. No DAYS listing may
    // appear.
    for (const char* keys : {"<esc>", "1<ret><esc>", "1<ret>m<esc>", "1<ret>m2<ret>c<esc>"}) {
        ScriptedConsole con(keys);
        add_tables(2);
        ROUNDING = TRUNCATION;
        ASSERT_TRUE(con.run(COMPARE)) << keys;
        EXPECT_NE(con.row(1), "Values for DAYS") << keys;
        EXPECT_EQ(ROUNDING, TRUNCATION) << keys;
    }
}

void add_differenced_tables() {
    // The generic table comes first, so Moon is table 2. Moon's subtables are FRA, COL and DAY,
    // and it is marked unsaved so the test can check that DF does not mark it saved.
    add_tables(1);
    add_table({.name = "Moon",
               .subtables = {{.period = FRA, .values = {"0;21", "0;16"}},
                             {.period = COL,
                              .values = {"10;0", "40;0"},
                              .epoch = 600,
                              .step = 30,
                              .epoch_given = true},
                             {.period = DAY, .values = {"13;11", "26;21"}}},
               .epoch_value = "350;0",
               .saved = false});
}

// With only "2<ret>" the collected years are shown. The epoch row has "*" in the difference
// column. Differences are taken modulo 360: at 630, 10;0 less 350;0 is -340, shown as 20;0; at
// 660, 40;0 less 10;0 gives 30;0. The snapshot in before must match afterwards, so DF works on a
// copy and leaves the table's blocks untouched.
TEST(Differences, TheCorrectedValuesBesideTheirDifferences) {
    ScriptedConsole con("2<ret>");
    add_differenced_tables();
    const std::string before = encode_table_blocks(*LASTTABLE);
    ASSERT_TRUE(con.run_until_keys_run_out(DIFFERENCES));
    EXPECT_TRUE(con.showed("Tabular differences of which table?  2"));
    EXPECT_EQ(con.row(2), "2nd column:  Moon" + std::string(60, ' ') + "CR");
    EXPECT_EQ(con.row(3), "3rd column:  Tabular differences" + std::string(45, ' ') + "CR");
    EXPECT_EQ(con.row(6).substr(0, 32), " 600     350; 0, 0             *");
    EXPECT_EQ(con.row(7).substr(0, 32), " 630      10; 0, 0      20; 0, 0");
    EXPECT_EQ(con.row(8).substr(0, 32), " 660      40; 0, 0      30; 0, 0");
    // The internal zij is as it was.
    EXPECT_EQ(NUMTABLES, 2);
    EXPECT_EQ(TABLENO, 2);
    EXPECT_EQ(LASTTABLE->NAME, "Moon");
    EXPECT_EQ(encode_table_blocks(*LASTTABLE), before);
    EXPECT_FALSE(LASTTABLE->SAVED);
    // The first day from zero; the fractions of hours have no differences.
    ScriptedConsole days("2<ret>d");
    add_differenced_tables();
    ASSERT_TRUE(days.run_until_keys_run_out(DIFFERENCES));
    EXPECT_EQ(days.row(6).substr(0, 32), "   1      13;11, 0      13;11, 0");
    EXPECT_EQ(days.row(7).substr(0, 32), "   2      26;21, 0      13;10, 0");
    ScriptedConsole fractions("2<ret>f");
    add_differenced_tables();
    ASSERT_TRUE(fractions.run_until_keys_run_out(DIFFERENCES));
    EXPECT_EQ(fractions.row(6).substr(0, 32), " 1½       0;21, 0             -");
    EXPECT_EQ(fractions.row(7).substr(0, 31), " 2        0;16, 0             -");
}

TEST(Differences, AnEmptyZij) {
    // An empty zij checked on its own for DF, with a single console and a single run.
    ScriptedConsole con;
    ASSERT_TRUE(con.run(DIFFERENCES));
    EXPECT_EQ(con.row(1), "No tables present.");
}

// --- WR ----------------------------------------------------------------------------------

// Three tables: one without collected years and with fewer days, accented names.
void add_written_tables() {
    // Sûn's COL subtable starts at 1300 in steps of 20, so WRITTEN lists the years 1300, 1320 and
    // 1340. Its epoch value 270;0 fills the 1300 row. Correction 4 appears in WRITTEN as the day-2
    // value 1;58,16, because WRITE_KEYS asks for this table's corrected version.
    add_table({.name = std::string("Sûn"_cp),
               .era = 'J',
               .subtables = {{.period = COL,
                              .values = {"1;2", "3;4"},
                              .epoch = 1300,
                              .step = 20,
                              .epoch_given = true},
                             {.period = DAY, .values = {"0;59,8", "1;58,17", "2;57,25"}}},
               .epoch_value = "270;0",
               .corrections = {{4, "1;58,16"}}});
    // Mûsâ has one sexagesimal place and only two days, so its day-3 entry in WRITTEN is "-". It
    // has no COL subtable, so its collected-year column is all dashes.
    add_table({.name = std::string("Mûsâ"_cp),
               .subtables = {{.period = DAY, .values = {"0;59", "1;58"}, .numsex = 1}}});
    // Ibn Yunus gives no epoch value, and WRITTEN shows 0;0 in its 1300 row.
    add_table({.name = "Ibn Yunus",
               .subtables = {{.period = COL,
                              .values = {"10;0", "20;0"},
                              .numsex = 1,
                              .epoch = 1300,
                              .step = 20,
                              .epoch_given = true},
                             {.period = DAY, .values = {"0;59", "1;58", "2;57"}, .numsex = 1}}});
}

// The first table corrected, the others as the manuscript has them.
constexpr const char* WRITE_KEYS =
    "1<ret>c"
    "2<ret>m"
    "3<ret>m"
    "<esc>"
    "out.txt<ret>";

// The expected file lists one header line per table, then each period block, COLLECTED YEARS
// before DAYS. Every block is framed by blank lines, and a missing value is written as "-".
const char* const WRITTEN =
    "Table 1  S\xC3\xBBn\n"
    "Table 2  M\xC3\xBBs\xC3\xA2\n"
    "Table 3  Ibn Yunus\n"
    "\n"
    "COLLECTED YEARS\n"
    "\n"
    "1300   270; 0, 0     -     0; 0\n"
    "1320     1; 2, 0     -    10; 0\n"
    "1340     3; 4, 0     -    20; 0\n"
    "\n"
    "DAYS\n"
    "\n"
    "   1     0;59, 8     0;59     0;59\n"
    "   2     1;58,16     1;58     1;58\n"
    "   3     2;57,25        -     2;57\n"
    "\n";

TEST(WriteTable, TheFileByteForByte) {
    // TempDir makes relative names such as out.txt resolve inside it, as the later DEFFILE check
    // shows. Row 4 keeps the table question that Escape ended, and row 5 keeps the file name.
    // DEFFILE[1] then records the full path. A single directory entry shows that no temporary file
    // is left next to out.txt.
    TempDir dir;
    ScriptedConsole con(WRITE_KEYS);
    add_written_tables();
    ASSERT_TRUE(con.run(WRITETABLE));
    EXPECT_EQ(read_file("out.txt"), WRITTEN);
    EXPECT_EQ(con.row(1), "Write table 1   Corrected version");
    EXPECT_EQ(con.row(4), "Write which table?");
    EXPECT_EQ(con.row(5), "Write to which file?  out.txt");
    EXPECT_EQ(con.cursor_y(), 6);
    EXPECT_EQ(DEFFILE[1], dir.path() + "/out.txt");
    EXPECT_EQ(view_files_in(dir.path()), 1);
}

TEST(WriteTable, EscapeAtTheFileNameWritesNothing) {
    TempDir dir;
    // Escape at the table question and again at the file name ends the command with the cursor on
    // row 4, and no file is created.
    ScriptedConsole con("1<ret>m<esc><esc>");
    add_written_tables();
    ASSERT_TRUE(con.run(WRITETABLE));
    EXPECT_EQ(view_files_in(dir.path()), 0);
    EXPECT_EQ(con.cursor_y(), 4);
}

// Whichever system call fails, the old file stays as it was and nothing is left beside it;
// the user is told. A call that fails after the rename (the directory's sync) loses nothing.
TEST(WriteTable, AFailingCallKeepsTheOldFile) {
    // The first pass only counts the system calls that one write makes, because its fault is set
    // at LLONG_MAX. Each later pass restores the old listing and fails one call k. It fails either
    // with EIO on the k-th call of any kind, or with a short write on the k-th write followed by
    // ENOSPC. A k beyond the number of writes fires no fault, and the whole new file is expected.
    TempDir dir;
    long long calls = 0;
    {
        write_file("out.txt", "old listing\n");
        ScriptedConsole con(WRITE_KEYS);
        add_written_tables();
        testing::ArmedFault fault(testing::fail_call(FileCall::Any, LLONG_MAX, EIO));
        ASSERT_TRUE(con.run(WRITETABLE));
        calls = fault.calls();
    }
    ASSERT_GT(calls, 3);
    int refused = 0;
    for (long long k = 1; k <= calls; ++k) {
        for (const bool short_write : {false, true}) {
            write_file("out.txt", "old listing\n");
            ScriptedConsole con(WRITE_KEYS);
            add_written_tables();
            {
                testing::ArmedFault fault(short_write
                                              ? testing::fail_call(FileCall::Write, k, ENOSPC, true)
                                              : testing::fail_call(FileCall::Any, k, EIO));
                ASSERT_TRUE(con.run(WRITETABLE)) << k;
            }
            // The message on row 6 decides which content the file must hold: the old listing when
            // the user was told, or all of WRITTEN when not. In both cases out.txt must be the
            // only entry.
            const bool told = con.row(6) == "Could not write the tables.";
            refused += told ? 1 : 0;
            EXPECT_EQ(read_file("out.txt"), told ? "old listing\n" : WRITTEN) << k;
            EXPECT_EQ(view_files_in(dir.path()), 1) << k;
        }
    }
    EXPECT_GT(refused, 4);  // the create, writes, sync, close and rename each failed
}

TEST(WriteTable, ANameThatIsNoRegularFileIsNotReplaced) {
    // A directory and a FIFO take the names the write will aim at. Each must be refused with the
    // message on row 4, and both must still be there afterwards. Two entries in all means no
    // temporary file was left.
    TempDir dir;
    std::filesystem::create_directory("out.txt");
    ::mkfifo("pipe", 0600);
    for (const char* name : {"out.txt", "pipe"}) {
        ScriptedConsole con(std::string("1<ret>m<esc>") + name + "<ret>");
        add_written_tables();
        ASSERT_TRUE(con.run(WRITETABLE)) << name;
        EXPECT_EQ(con.row(3), std::string("Write to which file?  ") + name);
        EXPECT_EQ(con.row(4), "Could not write the tables.");
        EXPECT_EQ(con.cursor_y(), 5);
    }
    EXPECT_TRUE(std::filesystem::is_directory("out.txt"));
    EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
    EXPECT_EQ(view_files_in(dir.path()), 2);
}

}  // namespace
}  // namespace zorvat
