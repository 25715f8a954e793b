// The external zij commands on real files in a fresh directory, driven by scripted keys.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>
#include "support/param_names.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "commands/commands.h"
#include "commands/external_zij.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/zij_file.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"
#include "shell/program.h"
#include "support/file_fault.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

namespace fs = std::filesystem;
using testing::add_table;
using testing::add_tables;
using testing::make_table;
using testing::read_file;
using testing::ScriptedConsole;
using testing::TableSpec;
using testing::TempDir;
using testing::write_file;

// Builds a one-table spec whose only subtable is a DAY subtable of `values` entries "1;0,13",
// "2;0,13", and so on. With `values` 0 no subtable is added, which gives a table without values.
// For example, named("Full", 20) ends with "20;0,13", the MS[20] checked further down.
TableSpec named(const std::string& name, int values = 2) {
    TableSpec s{.name = name};
    testing::SubtableSpec sub{.period = DAY};
    for (int i = 1; i <= values; ++i)
        sub.values.push_back(std::to_string(i) + ";0,13");
    if (values > 0) s.subtables.push_back(sub);
    return s;
}

// Concatenates the program's own encoding of each spec, in order, so the result is a zij file
// exactly as the writer would produce it.
std::string bytes_of(const std::vector<TableSpec>& specs) {
    std::string bytes;
    for (const auto& s : specs)
        bytes += encode_table_blocks(*make_table(s));
    return bytes;
}

// Writes the encoded tables to `file`, relative to the current directory, which TempDir has made
// fresh.
void write_zij(const std::string& file, const std::vector<TableSpec>& specs) {
    write_file(file, bytes_of(specs));
}

// Walks the internal zij from FIRSTTABLE along NEXT, so the names come out in list order, which is
// the order the tables were read.
std::vector<std::string> names_in_zij() {
    std::vector<std::string> out;
    for (const TABLE* t = FIRSTTABLE.get(); t != nullptr; t = t->NEXT.get())
        out.push_back(t->NAME);
    return out;
}

// The absolute name that the commands print: the process's current directory, a slash, then
// `name`.
std::string here(const std::string& name) {
    return current_directory() + "/" + name;
}

// Counts every entry in `dir`, directories included, so a save or rename that leaves a stray file
// behind changes the count.
int files_in(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

// --- GT ----------------------------------------------------------------------------------

struct Answer {
    // The keys typed at the yes/no question after the zij name; "<ret>" and "<esc>" name single
    // keys for ScriptedConsole.
    const char* keys;
    // Whether the single table is expected to end up in the internal zij.
    bool reads;
    // The character the question is expected to echo after the answer; it is only checked when
    // `reads` is true, so the escape case leaves it 0.
    char echo;
};

// One instance per Answer, named by ParamName.
class GetOneTable : public ::testing::TestWithParam<Answer> {};

// With a zij of exactly one table, GETTABLES asks a yes/no question where it would otherwise ask
// for a range. "y", "1", a bare return and "x" then return all read the table; the "x" case still
// echoes Y, so the stray key is not taken as the answer.
TEST_P(GetOneTable, AsksYesOrNoInsteadOfARange) {
    TempDir dir;
    write_zij("SUN.ZVT", {named("Sun")});
    // The zij name is typed without extension, and SUN.ZVT is found by adding it.
    ScriptedConsole con(std::string("SUN<ret>") + GetParam().keys);
    ASSERT_TRUE(con.run(GETTABLES));
    const std::string name = here("SUN.ZVT");
    EXPECT_EQ(con.row(1), "Read from which zij?  SUN");
    EXPECT_EQ(con.row(2), "");
    EXPECT_EQ(con.row(3), name + " contains the following tables:");
    EXPECT_EQ(con.row(4), " 1   Sun");
    EXPECT_EQ(con.row(5), "");
    // Both branches check row 7: on a read it holds the count message, on a refusal it stays
    // blank.
    if (GetParam().reads) {
        EXPECT_EQ(con.row(6), "Read table 1 from " + name + "?  (Y / N)  " + GetParam().echo);
        EXPECT_EQ(con.row(7), "1 table was read from the file " + name + ".");
        EXPECT_EQ(con.row(8), "The number of this table is 1.");
        ASSERT_EQ(NUMTABLES, 1);
        // A table read from a file counts as saved and remembers the absolute name of the file it
        // came from.
        EXPECT_TRUE(FIRSTTABLE->SAVED);
        EXPECT_EQ(FIRSTTABLE->FILENAME, name);
    } else {
        EXPECT_EQ(con.row(7), "");
        EXPECT_EQ(NUMTABLES, 0);
    }
    // GETTABLES closes the zij file whether or not the table was read.
    EXPECT_FALSE(is_open(F));
}

// "<esc>" reads nothing and echoes nothing; "n" echoes N.
INSTANTIATE_TEST_SUITE_P(Answers, GetOneTable,
                         ::testing::Values(Answer{"y", true, 'Y'}, Answer{"1", true, '1'},
                                           Answer{"<ret>", true, 'Y'}, Answer{"x<ret>", true, 'Y'},
                                           Answer{"n", false, 'N'}, Answer{"<esc>", false, 0}),
                         ::zorvat::testing::ParamName());

// `read` lists the names expected in the internal zij afterwards; a "{}" in `message` stands for
// the absolute zij name and is replaced before the comparison.
struct RangeCase {
    const char* range;
    std::vector<std::string> read;
    std::string message;
};

// One instance per RangeCase.
class GetRange : public ::testing::TestWithParam<RangeCase> {};

// T1 has 2 values, T2 has none and T3 has 40, so the range reads cross both an empty table and one
// of several value blocks.
TEST_P(GetRange, OnAZijOfThreeTables) {
    TempDir dir;
    write_zij("Z.ZVT", {named("T1"), named("T2", 0), named("T3", 40)});
    ScriptedConsole con(std::string("Z<ret>") + GetParam().range + "<ret>");
    ASSERT_TRUE(con.run(GETTABLES));
    // Rows 3 to 6 hold the heading and three names, so row 7 is blank and the range question falls
    // on row 8.
    EXPECT_EQ(con.row(7), "");
    EXPECT_EQ(con.row(8), "Read which tables from " + here("Z.ZVT") + "?  " + GetParam().range);
    std::string message = GetParam().message;
    // Only the first "{}" is replaced, and each message holds at most one.
    if (const auto at = message.find("{}"); at != std::string::npos)
        message.replace(at, 2, here("Z.ZVT"));
    EXPECT_EQ(con.row(9), message);
    EXPECT_EQ(names_in_zij(), GetParam().read);
}

// "5" lies past the three tables and is refused as a number. "5-9" holds no table at all. "2-9" is
// clipped to tables 2 and 3, and the empty T2 still counts as read. "-" reads everything.
INSTANTIATE_TEST_SUITE_P(
    Ranges, GetRange,
    ::testing::Values(RangeCase{"5", {}, "Incorrect table number."},
                      RangeCase{"5-9", {}, "This range does not contain any tables."},
                      RangeCase{"2-9", {"T2", "T3"}, "2 tables were read from the file {}."},
                      RangeCase{"3", {"T3"}, "1 table was read from the file {}."},
                      RangeCase{"-", {"T1", "T2", "T3"}, "3 tables were read from the file {}."}),
    ::zorvat::testing::ParamName());

// The empty answer at the range question reads all three tables. Because four tables are already
// present, the new ones are numbered 5 to 7 and placed after them.
TEST(GetTables, NumbersContinueThoseOfTheInternalZij) {
    TempDir dir;
    write_zij("Z.ZVT", {named("A"), named("B"), named("C")});
    ScriptedConsole con("Z<ret><ret>");
    // The internal zij is filled after the console is built but before the command runs, which is
    // all that matters here.
    add_tables(4);
    ASSERT_TRUE(con.run(GETTABLES));
    EXPECT_EQ(con.row(9), "3 tables were read from the file " + here("Z.ZVT") + ".");
    EXPECT_EQ(con.row(10), "The numbers of these tables are 5 to 7.");
    // Tables 1 to 7 must all be numbered in sequence after the read, with no gap or renumbering.
    EXPECT_EQ(testing::table_numbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// Bytes of one block, assembled field by field from the layout, not by the program's writer.
struct RawBlock {
    // One block of 229 bytes. Every byte the test does not set stays zero, which is what a zero
    // field reads as.
    std::string b = std::string(229, '\0');
    // Writes one byte at offset `at`; each setter returns the block so calls can be chained.
    RawBlock& u8(std::size_t at, int v) {
        b[at] = static_cast<char>(v);
        return *this;
    }
    // A 16-bit field, low byte first. For example, i16(217, 3) writes 03 then 00.
    RawBlock& i16(std::size_t at, int v) { return u8(at, v & 0xFF).u8(at + 1, (v >> 8) & 0xFF); }
    // A 32-bit field, low byte first. Only the low 32 bits of `v` are written, since k stops at 3.
    RawBlock& i32(std::size_t at, long long v) {
        for (std::size_t k = 0; k < 4; ++k)
            u8(at + k, static_cast<int>((v >> (8 * k)) & 0xFF));
        return *this;
    }
    // An SXG of degrees and places.
    RawBlock& table_value(std::size_t at, int degrees, std::vector<int> places) {
        // Degrees go in the first 4 bytes and each sexagesimal place takes one byte after them.
        // The values built here lie 14 bytes apart: 62 to 76 in the first block, and 1, 15, 29,
        // ... in the value block.
        i32(at, degrees);
        for (std::size_t k = 0; k < places.size(); ++k)
            u8(at + 4 + k, places[k]);
        return *this;
    }
    // A length-prefixed string: one byte holds the count and the characters follow it. "Mars"
    // fills bytes 1 to 5.
    RawBlock& text(std::size_t at, const std::string& s) {
        u8(at, static_cast<int>(s.size()));
        for (std::size_t k = 0; k < s.size(); ++k)
            b[at + 1 + k] = s[k];
        return *this;
    }
};

// Checks the reader against bytes laid out by hand, so the writer cannot hide a shared mistake. It
// then checks that the writer reproduces those same bytes.
TEST(GetTables, AZijAssembledFromTheLayoutReadsAsItSays) {
    TempDir dir;
    // A Julian table of a days subtable of 3 values (indices 1..3) and one correction at 2.
    RawBlock first;
    // Byte 0 set to 1 marks the first block of a table; the value block below carries 0, and so
    // does the damaged block in the next test.
    first.u8(0, 1)
        .text(1, "Mars")
        .table_value(62, 0, {31, 26, 38})
        .u8(76, 'J')
        .u8(77, 0x10)         // INTERCALATION {4}
        .i16(81 + 33 + 0, 0)  // DAY: OFFSET 0
        .i16(81 + 33 + 2, 3)  // NUMVAL 3
        .i16(81 + 33 + 4, 2)  // NUMSEX 2
        .i16(81 + 33 + 8, 1)  // STEP 1
        .u8(81 + 33 + 10, 1)  // EPOCH_GIVEN
        .u8(191, 0x04)        // CRSET {2}
        .i16(217, 3)
        .i16(219, 2)
        .i32(221, 0x80000030);
    // The value block lists MS[0] to MS[3] in index order, and CR[2] follows MS[2] because index 2
    // is the only member of CRSET.
    RawBlock values;
    values.u8(0, 0)
        .table_value(1, 0, {})         // MS[0]
        .table_value(15, 0, {31, 27})  // MS[1]
        .table_value(29, 1, {2, 53})   // MS[2]
        .table_value(43, 1, {2, 54})   // CR[2]
        .table_value(57, 1, {34, 20})  // MS[3]
        .i32(225, 0x80000030);
    // Two blocks make one table, so the file holds a single table and GETTABLES asks yes/no,
    // answered by the "y".
    write_file("MARS.ZVT", first.b + values.b);
    ScriptedConsole con("MARS<ret>y");
    ASSERT_TRUE(con.run(GETTABLES));
    EXPECT_EQ(con.row(4), " 1   Mars");
    ASSERT_EQ(NUMTABLES, 1);
    const TABLE& t = *FIRSTTABLE;
    EXPECT_EQ(t.NAME, "Mars");
    EXPECT_EQ(t.ERA, 'J');
    EXPECT_EQ(t.MPD, testing::table_value("0;31,26,38"));
    // GETTABLES runs the calendar adjustment, so the stored {4} comes back as {4, 11}, matching
    // the first Adjust case.
    EXPECT_EQ(t.INTERCALATION, SET30().set(4).set(11));  // adjusted: the year begins in January
    // The field order follows the layout comments above: OFFSET 0, NUMVAL 3, NUMSEX 2, then STEP 1
    // and EPOCH_GIVEN.
    EXPECT_EQ(t.INFOLIST[DAY], (INFORECORD{0, 3, 2, 0, 1, true}));
    EXPECT_EQ(t.TOTNUMVAL, 3);
    EXPECT_EQ(t.CRSET, SET200().set(2));
    EXPECT_EQ(t.NUMCR, 1);
    EXPECT_EQ(t.MS[1], testing::table_value("0;31,27"));
    // For an index outside CRSET, CR holds the same value as MS, so index 1 reads as 0;31,27 in
    // both arrays. Index 3 shows the same below.
    EXPECT_EQ(t.CR[1], testing::table_value("0;31,27"));
    EXPECT_EQ(t.MS[2], testing::table_value("1;2,53"));
    EXPECT_EQ(t.CR[2], testing::table_value("1;2,54"));
    EXPECT_EQ(t.MS[3], testing::table_value("1;34,20"));
    EXPECT_EQ(t.CR[3], t.MS[3]);
    // And the program writes the very same bytes back.
    EXPECT_EQ(encode_table_blocks(t).substr(1, 76), first.b.substr(1, 76));
    EXPECT_EQ(encode_table_blocks(t).substr(81), (first.b + values.b).substr(81));
}

// Each named() table takes two blocks, so offset 458 is where B begins. Zeroing its marker makes
// it look like a value block, and the listing cannot go on.
TEST(GetTables, AZijThatCannotBeListedGivesNoTable) {
    TempDir dir;
    std::string bytes = bytes_of({named("A"), named("B")});
    bytes[229 * 2] = 0;  // the second table's first block becomes a value block
    write_file("BAD.ZVT", bytes);
    ScriptedConsole con("BAD<ret>");
    ASSERT_TRUE(con.run(GETTABLES));
    // A is listed before the error, yet nothing is read, and the file is closed afterwards.
    EXPECT_EQ(con.row(4), " 1   A");
    EXPECT_EQ(con.row(5), "Disk read error. No table was read.");
    EXPECT_EQ(NUMTABLES, 0);
    EXPECT_FALSE(is_open(F));
}

// The two 0xFF bytes make B's 16-bit DAY NUMVAL -1, while its block count still covers the file.
// Reading stops at B and keeps A, the table already read before it.
TEST(GetTables, KeepsTheTablesReadBeforeAnUnreadableOne) {
    TempDir dir;
    std::string bytes = bytes_of({named("A"), named("B"), named("C")});
    bytes[229 * 2 + 81 + 33 + 2] = '\xff';  // B: a NUMVAL of -1 (NUMBLOCKS still right)
    bytes[229 * 2 + 81 + 33 + 3] = '\xff';
    write_file("Z.ZVT", bytes);
    ScriptedConsole con("Z<ret><ret>");
    ASSERT_TRUE(con.run(GETTABLES));
    EXPECT_EQ(con.row(9), "Disk read error.");
    EXPECT_EQ(con.row(10), "1 table was read from the file " + here("Z.ZVT") + ".");
    EXPECT_EQ(names_in_zij(), std::vector<std::string>{"A"});
}

// Fifty tables with 0, 1 or 2 values each. The listing stops after 24 and after 48 names. Escape
// at the second stop only hides the rest: the range question still comes, and 49-50 still reads
// T49 and T50.
TEST(GetTables, TheListingPausesEvery24TablesAndEscapeOnlyStopsShowing) {
    TempDir dir;
    std::vector<TableSpec> specs;
    for (int i = 1; i <= 50; ++i)
        specs.push_back(named("T" + std::to_string(i), i % 3));
    write_zij("MANY.ZVT", specs);
    ScriptedConsole con("MANY<ret>");
    con.keys("x");      // the pause after 24 tables
    con.keys("<esc>");  // the pause after 48: no more names shown
    con.keys("49-50<ret>");
    ASSERT_TRUE(con.run(GETTABLES));
    // The pause text begins at column 54, after 53 spaces.
    EXPECT_TRUE(con.showed(std::string(53, ' ') + "Press any key to continue"));
    EXPECT_TRUE(con.showed("48   T48"));
    EXPECT_FALSE(con.showed("49   T49"));
    EXPECT_EQ(names_in_zij(), (std::vector<std::string>{"T49", "T50"}));
}

TEST(GetTables, TablesWithoutValuesAreSkippedAsTheyAreRead) {
    TempDir dir;
    // An empty table as files written before carry it: NUMBLOCKS 2 but its first block alone.
    std::string empty = bytes_of({named("Empty", 0)});
    // Byte 219 is NUMBLOCKS. Setting it to 2 while only the first block is present forces the
    // reader to avoid taking the next table's first block as Empty's value block.
    empty[219] = 2;
    write_file("Z.ZVT", empty + bytes_of({named("Full", 20)}) + empty);
    ScriptedConsole con("Z<ret>2-3<ret>");
    ASSERT_TRUE(con.run(GETTABLES));
    // File order is Empty, Full, Empty, so the range 2-3 reads Full and then the trailing Empty.
    EXPECT_EQ(names_in_zij(), (std::vector<std::string>{"Full", "Empty"}));
    EXPECT_EQ(FIRSTTABLE->MS[20], testing::table_value("20;0,13"));
    EXPECT_EQ(LASTTABLE->TOTNUMVAL, 0);
}

// --- The name of a zij ---------------------------------------------------------------------

struct NameCase {
    // The name typed at the zij question, exactly as the user would enter it.
    const char* typed;
    const char* opens;  // the file read, or nullptr
};

// One instance per NameCase.
class ZijNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ZijNames, OnlyAnEmptyOrZvtExtensionInAnyCasePasses) {
    TempDir dir;
    write_zij("TABLES.ZVT", {named("A")});
    write_zij("tables.zvt", {named("a")});
    write_zij("lower.zvt", {named("l")});
    write_zij("Mixed.Zvt", {named("m")});
    write_zij("TABLES.TXT", {named("t")});
    // When a name is refused, the prompt stays open on row 1, and the escape ends it.
    ScriptedConsole con(std::string(GetParam().typed) + "<ret>" +
                        (GetParam().opens != nullptr ? "n" : "<esc>"));
    ASSERT_TRUE(con.run(GETZIJ));
    if (GetParam().opens != nullptr) {
        EXPECT_EQ(con.row(2), "1 table was read from the file " + here(GetParam().opens) + ".");
    } else {
        // The refusal message appears on the prompt row right after the question.
        EXPECT_TRUE(con.showed("Read from which zij?  Incorrect name of zij."));
        EXPECT_EQ(con.row(2), "");
        EXPECT_EQ(NUMTABLES, 0);
    }
}

// ".ZVT" has no base name, "TABLES." has a dot but an empty extension, and "sub/" ends in a slash;
// all three are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, ZijNames,
    ::testing::Values(NameCase{"TABLES", "TABLES.ZVT"}, NameCase{"TABLES.ZVT", "TABLES.ZVT"},
                      NameCase{"tables.zvt", "tables.zvt"}, NameCase{"TABLES.zvt", "TABLES.ZVT"},
                      NameCase{"lower", "lower.zvt"}, NameCase{"Mixed.ZVT", "Mixed.Zvt"},
                      NameCase{"TABLES.TXT", nullptr}, NameCase{".ZVT", nullptr},
                      NameCase{"TABLES.", nullptr}, NameCase{"sub/", nullptr}),
    ::zorvat::testing::ParamName());

// A name given to RUN_PROGRAM is read at start with ".ZVT" added, without asking. PARAM is empty
// again afterwards.
TEST(CommandLine, TheNamedZijIsReadAtStartWithoutAQuestion) {
    TempDir dir;
    write_zij("abc.ZVT", {named("A"), named("B")});
    ScriptedConsole con("<ret>");
    EXPECT_TRUE(con.run_until_keys_run_out([] { RUN_PROGRAM(std::string("abc")); }));
    EXPECT_EQ(names_in_zij(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(PARAM, "");
    EXPECT_FALSE(con.showed("Read from which zij?  "));
}

// The start-up read finds a lower-case extension too and records the file's real spelling.
TEST(CommandLine, ALowerCaseExtensionIsRead) {
    TempDir dir;
    write_zij("abc.zvt", {named("A")});
    ScriptedConsole con("<ret>");
    EXPECT_TRUE(con.run_until_keys_run_out([] { RUN_PROGRAM(std::string("abc")); }));
    EXPECT_EQ(names_in_zij(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(FIRSTTABLE->FILENAME, here("abc.zvt"));
}

struct CommandLineRefusal {
    const char* label;
    const char* given;
    const char* shown;  // the name as the message gives it, then the message
};

// One instance per refusal, named by its label.
class CommandLineRefused : public ::testing::TestWithParam<CommandLineRefusal> {};

// No keys are given, so the run stops at the first prompt. The refusal stays on row 24, just above
// "ZORVAT>" on row 25.
TEST_P(CommandLineRefused, TheMessageStaysWithTheNameAboveThePrompt) {
    TempDir dir;
    write_zij("abc.txt", {named("A")});
    ScriptedConsole con;
    EXPECT_TRUE(con.run_until_keys_run_out([] { RUN_PROGRAM(std::string(GetParam().given)); }));
    EXPECT_EQ(con.row(24), here(GetParam().shown));
    EXPECT_EQ(con.row(25), "ZORVAT>");
    EXPECT_EQ(NUMTABLES, 0);
    EXPECT_EQ(PARAM, "");
}

// A name without an extension is reported with ".ZVT" added. A name with a wrong extension is
// reported as typed.
INSTANTIATE_TEST_SUITE_P(
    Names, CommandLineRefused,
    ::testing::Values(CommandLineRefusal{"Missing", "nothing", "nothing.ZVT: File not found."},
                      CommandLineRefusal{"WrongExtension", "abc.txt",
                                         "abc.txt: Incorrect name of zij."},
                      CommandLineRefusal{"NoDirectory", "no/abc", "no/abc.ZVT: Path not found."}),
    [](const auto& test) { return std::string(test.param.label); });

// `content` may also be "fifo", which makes Z.ZVT a named pipe.
struct OpenCase {
    const char* what;
    std::string content;  // of Z.ZVT; "dir" makes it a directory, "none" leaves it out
    const char* typed;
    std::string message;  // empty: the zij opens
};

class OpenForLoad : public ::testing::TestWithParam<OpenCase> {};

// OPENFORLOAD returns the absolute name of the opened file, or an empty string. After a refusal
// the prompt is asked again, and the trailing escape ends it. On success that escape is left
// unread.
TEST_P(OpenForLoad, RefusesWhatItCannotOpen) {
    TempDir dir;
    const OpenCase& c = GetParam();
    if (c.content == "dir") {
        fs::create_directory("Z.ZVT");
    } else if (c.content == "fifo") {
        // The open must fail for a pipe rather than block waiting for a writer, or the test would
        // hang.
        ASSERT_EQ(::mkfifo("Z.ZVT", 0644), 0);  // opening must not wait for a writer
    } else if (c.content != "none") {
        write_file("Z.ZVT", c.content);
    }
    ScriptedConsole con(std::string(c.typed) + "<ret><esc>");
    std::string name;
    ASSERT_TRUE(con.run([&] { name = OPENFORLOAD(); }));
    if (c.message.empty()) {
        EXPECT_EQ(name, here("Z.ZVT")) << c.what;
        EXPECT_TRUE(con.keys_left());
    } else {
        EXPECT_EQ(name, "") << c.what;
        EXPECT_TRUE(con.showed(c.message)) << c.what;
        EXPECT_EQ(con.row(1), "") << c.what;  // the message is gone again
        // The scripted clock must show at least 500 ms passing while the message is displayed, and
        // row 1 must be cleared again afterwards.
        EXPECT_GE(con.time_ms(), 500) << c.what;
    }
    // The file stays open only on success. close_zij then resets F for the next case.
    EXPECT_EQ(is_open(F), c.message.empty());
    close_zij();
}

// The sizes test the block check. 458 is 2 × 229. 46487 is 203 × 229, a multiple of both, and it
// opens. 406 is 2 × 203 but not a multiple of 229, and it is taken as the old format.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenForLoad,
    ::testing::Values(OpenCase{"empty", "", "Z", ""},
                      OpenCase{"two blocks", std::string(458, '\0'), "Z", ""},
                      OpenCase{"203 and 229", std::string(46487, '\0'), "Z", ""},
                      OpenCase{"old format", std::string(406, '\0'), "Z",
                               "Old file format (use ZVCONV to convert)."},
                      OpenCase{"missing", "none", "Z", "File not found."},
                      OpenCase{"no such directory", "none", "nodir/Z", "Path not found."},
                      OpenCase{"a directory", "dir", "Z", "File access denied."},
                      OpenCase{"a pipe", "fifo", "Z", "File access denied."}),
    ::zorvat::testing::ParamName());

// The file is made read-only, and the open still succeeds because it asks only for read access, as
// the fcntl check confirms.
TEST(OpenForLoad, OpensForReadingOnly) {
    TempDir dir;
    write_zij("Z.ZVT", {named("A")});
    ::chmod("Z.ZVT", 0444);
    ScriptedConsole con("Z<ret>");
    std::string name;
    ASSERT_TRUE(con.run([&] { name = OPENFORLOAD(); }));
    ASSERT_TRUE(is_open(F));
    EXPECT_EQ(::fcntl(F.fd, F_GETFL) & O_ACCMODE, O_RDONLY);
    close_zij();
}

// --- GZ ------------------------------------------------------------------------------------

TEST(GetZij, AnEmptyZijGivesZeroTables) {
    TempDir dir;
    write_file("E.ZVT", "");
    ScriptedConsole con("E<ret>");
    ASSERT_TRUE(con.run(GETZIJ));
    // An empty file is a valid zij of zero tables, and the message uses the plural form.
    EXPECT_EQ(con.row(2), "0 tables were read from the file " + here("E.ZVT") + ".");
}

// Unlike GETTABLES, GETZIJ leaves the intercalation as stored, so the Julian table keeps an empty
// set. Cutting off C's last block ends the read at C, after Julian and the empty B.
TEST(GetZij, ReadsEveryTableUnadjustedAndKeepsThoseBeforeADamagedOne) {
    TempDir dir;
    TableSpec julian = named("Julian");
    julian.era = 'J';
    std::string bytes = bytes_of({julian, named("B", 0), named("C", 30)});
    bytes.resize(bytes.size() - 229);  // C is cut short
    write_file("Z.ZVT", bytes);
    ScriptedConsole con("Z<ret>");
    ASSERT_TRUE(con.run(GETZIJ));
    EXPECT_EQ(con.row(2), "Disk read error.");
    EXPECT_EQ(con.row(3), "2 tables were read from the file " + here("Z.ZVT") + ".");
    EXPECT_EQ(names_in_zij(), (std::vector<std::string>{"Julian", "B"}));
    EXPECT_TRUE(FIRSTTABLE->INTERCALATION.none());
    EXPECT_FALSE(is_open(F));
}

// --- ST and SZ -----------------------------------------------------------------------------

TEST(SaveTables, SavesTheRangeIntoANewZijAndMarksThoseTables) {
    // The range 2-3 picks B and C, and NEW is a new file, so no append question arises.
    TempDir dir;
    ScriptedConsole con("2-3<ret>NEW<ret>");
    for (const char* n : {"A", "B", "C", "D"})
        add_table(named(n));
    // Every table starts unsaved, so any SAVED flag left true afterwards was set by the save.
    for (TABLE* t = FIRSTTABLE.get(); t; t = t->NEXT.get())
        t->SAVED = false;
    FINDTABLE(3)->CR[1] = testing::table_value("9;9");  // a correction LENGTHTABLE must find
    ASSERT_TRUE(con.run(SAVETABLES));
    EXPECT_EQ(con.row(1), "Save which tables?  2-3");
    EXPECT_EQ(con.row(2), "Save in which zij?  NEW");
    EXPECT_EQ(con.row(3), "2 tables were saved in the file " + here("NEW.ZVT") + ".");
    // The new file holds the program's own encoding of tables 2 and 3, in order and nothing else.
    EXPECT_EQ(read_file("NEW.ZVT"),
              encode_table_blocks(*FINDTABLE(2)) + encode_table_blocks(*FINDTABLE(3)));
    // Saving recounts corrections, so the CR[1] set above leaves table 3 with NUMCR 1.
    EXPECT_EQ(FINDTABLE(3)->NUMCR, 1);
    for (int n : {1, 2, 3, 4}) {
        EXPECT_EQ(FINDTABLE(static_cast<std::int16_t>(n))->SAVED, n == 2 || n == 3) << n;
        EXPECT_EQ(FINDTABLE(static_cast<std::int16_t>(n))->FILENAME,
                  n == 2 || n == 3 ? here("NEW.ZVT") : "")
            << n;
    }
    // Only NEW.ZVT remains, so no temporary file is left behind.
    EXPECT_EQ(files_in(dir.path()), 1);
}

// An existing zij grows by exactly the new table's blocks, and its earlier bytes are left intact.
TEST(SaveTables, AppendsToAnExistingZijWithoutAQuestion) {
    TempDir dir;
    write_zij("OLD.ZVT", {named("Old")});
    const std::string before = read_file("OLD.ZVT");
    ScriptedConsole con("OLD<ret>");
    add_table(named("New"));
    ASSERT_TRUE(con.run(SAVETABLES));
    EXPECT_EQ(con.row(2), "Save in which zij?  OLD");
    EXPECT_EQ(con.row(3), "1 table was saved in the file " + here("OLD.ZVT") + ".");
    EXPECT_EQ(read_file("OLD.ZVT"), before + encode_table_blocks(*FIRSTTABLE));
}

// A file of two blocks plus 3 stray bytes is refused. Its size stays 2 × 229 + 3 = 461, the table
// stays unsaved, and the file is closed.
TEST(SaveTables, RefusesToAppendToAZijOfBrokenBlocks) {
    TempDir dir;
    write_file("ODD.ZVT", bytes_of({named("A")}) + "xyz");
    ScriptedConsole con("ODD<ret>");
    add_table(named("New"));
    FIRSTTABLE->SAVED = false;
    ASSERT_TRUE(con.run(SAVETABLES));
    EXPECT_EQ(con.row(3), std::string(NOT_WHOLE_BLOCKS));
    EXPECT_EQ(read_file("ODD.ZVT").size(), 2u * 229 + 3);
    EXPECT_FALSE(FIRSTTABLE->SAVED);
    EXPECT_FALSE(is_open(F));
}

// With no tables the command stops at once, so no key is read and no file is created.
TEST(SaveZij, AnEmptyInternalZijAsksForNoFile) {
    TempDir dir;
    ScriptedConsole con;
    ASSERT_TRUE(con.run(SAVEZIJ));
    EXPECT_EQ(con.row(1), "No tables present.");
    EXPECT_EQ(files_in(dir.path()), 0);
}

// `overwritten` means the file is expected to end as only the new tables; `saved` means the write
// happened at all.
struct SzCase {
    const char* keys;
    bool overwritten;
    bool saved;
};

class SaveZijOnAnExistingZij : public ::testing::TestWithParam<SzCase> {};

// The mode is checked after the save, so overwriting must keep the file's 0640 permissions. A
// single file in the directory shows no copy is left behind.
TEST_P(SaveZijOnAnExistingZij, AsksAppendOrOverwrite) {
    TempDir dir;
    write_zij("Z.ZVT", {named("Old")});
    ::chmod("Z.ZVT", 0640);
    const std::string before = read_file("Z.ZVT");
    ScriptedConsole con(std::string("Z<ret>") + GetParam().keys);
    add_table(named("A"));
    add_table(named("B"));
    // Only B is made unsaved, so SAVED turning true is the sign of a completed save.
    LASTTABLE->SAVED = false;
    ASSERT_TRUE(con.run(SAVEZIJ));
    const std::string mine =
        encode_table_blocks(*FIRSTTABLE) + encode_table_blocks(*FIRSTTABLE->NEXT);
    // Escape chooses nothing, and the default shown goes.
    const std::string_view keys = GetParam().keys;
    // The echo follows the answer: nothing for escape, O for any answer starting with 'o', and A
    // otherwise. A bare return takes the default A.
    const std::string chosen = keys == "<esc>"                            ? ""
                               : GetParam().overwritten || keys[0] == 'o' ? "  O"
                                                                          : "  A";
    EXPECT_EQ(con.row(2), "Append or overwrite?  (A/O)" + chosen);
    if (!GetParam().saved) {
        EXPECT_EQ(read_file("Z.ZVT"), before);
        EXPECT_FALSE(LASTTABLE->SAVED);
    } else {
        EXPECT_EQ(read_file("Z.ZVT"), GetParam().overwritten ? mine : before + mine);
        EXPECT_TRUE(LASTTABLE->SAVED);
        EXPECT_EQ(LASTTABLE->FILENAME, here("Z.ZVT"));
        // Overwriting asks for confirmation on row 3, so its count message moves to row 4. "o"
        // followed by return or "n" does not confirm, and the file stays as it was.
        EXPECT_EQ(con.row(GetParam().overwritten ? 4 : 3),
                  "2 tables were saved in the file " + here("Z.ZVT") + ".");
    }
    struct stat st {};
    ::stat("Z.ZVT", &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(files_in(dir.path()), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveZijOnAnExistingZij,
                         ::testing::Values(SzCase{"<ret>", false, true}, SzCase{"a", false, true},
                                           SzCase{"oy", true, true}, SzCase{"o<ret>", false, false},
                                           SzCase{"on", false, false},
                                           SzCase{"<esc>", false, false}),
                         ::zorvat::testing::ParamName());

// --- RZ and DZ -----------------------------------------------------------------------------

TEST(RenameZij, ToANameWithoutExtensionAddsZvt) {
    // A new name without an extension gets ".ZVT", although the message shows the name without it.
    // The bytes move unchanged into the sub directory.
    TempDir dir;
    write_zij("OLD.ZVT", {named("A")});
    const std::string bytes = read_file("OLD.ZVT");
    fs::create_directory("sub");
    ScriptedConsole con("OLD<ret>sub/NEW<ret>");
    ASSERT_TRUE(con.run(RENAMEZIJ));
    EXPECT_EQ(con.row(2), "New path and name of OLD:  sub/NEW");
    EXPECT_EQ(con.row(3), "OLD was renamed to " + here("sub/NEW"));
    EXPECT_FALSE(fs::exists("OLD.ZVT"));
    EXPECT_EQ(read_file("sub/NEW.ZVT"), bytes);
}

struct RenameRefusal {
    const char* typed;
    std::string message;
};

// One instance per refusal.
class RenameZijRefuses : public ::testing::TestWithParam<RenameRefusal> {};

// Each refusal must leave both zij files byte for byte as they were, and the directory's two files
// in place.
TEST_P(RenameZijRefuses, AndLeavesEveryFileAsItWas) {
    TempDir dir;
    write_zij("OLD.ZVT", {named("A")});
    write_zij("OTHER.ZVT", {named("B")});
    const std::string old_bytes = read_file("OLD.ZVT"), other_bytes = read_file("OTHER.ZVT");
    ScriptedConsole con(std::string("OLD<ret>") + GetParam().typed + "<ret>");
    ASSERT_TRUE(con.run(RENAMEZIJ));
    EXPECT_EQ(con.row(3), GetParam().message);
    // A bad name is refused before any rename is tried, so no "could not be renamed" line follows.
    if (GetParam().message != "Incorrect name of zij.") {
        EXPECT_EQ(con.row(4), here("OLD.ZVT") + " could not be renamed.");
    }
    EXPECT_EQ(read_file("OLD.ZVT"), old_bytes);
    EXPECT_EQ(read_file("OTHER.ZVT"), other_bytes);
    EXPECT_EQ(files_in(dir.path()), 2);
}

// Renaming onto the existing OTHER.ZVT is refused rather than overwriting it.
INSTANTIATE_TEST_SUITE_P(Names, RenameZijRefuses,
                         ::testing::Values(RenameRefusal{"NEW.TXT", "Incorrect name of zij."},
                                           RenameRefusal{"OTHER", "File exists."},
                                           RenameRefusal{"nodir/NEW", "Path not found."}),
                         ::zorvat::testing::ParamName());

// "n" keeps the file, "y" deletes it, and the zij file is closed afterwards.
TEST(DeleteZij, DeletesOnlyAfterYes) {
    TempDir dir;
    write_zij("Z.ZVT", {named("A")});
    {
        ScriptedConsole con("Z<ret>n");
        ASSERT_TRUE(con.run(DELETEZIJ));
        EXPECT_EQ(con.row(2), "Are you sure to delete " + here("Z.ZVT") + "?  (Y/N)  N");
        EXPECT_TRUE(fs::exists("Z.ZVT"));
    }
    ScriptedConsole con("Z<ret>y");
    ASSERT_TRUE(con.run(DELETEZIJ));
    EXPECT_EQ(con.row(3), here("Z.ZVT") + " was deleted.");
    EXPECT_FALSE(fs::exists("Z.ZVT"));
    EXPECT_FALSE(is_open(F));
}

TEST(DeleteZij, AFailedErasureDeletesNoTable) {
    TempDir dir;
    write_zij("Z.ZVT", {named("A")});
    ScriptedConsole con("Z<ret>y");
    {
        // The first erase call fails with EACCES. The fault is disarmed when the scope ends,
        // before the file is checked.
        testing::ArmedFault fault(testing::fail_call(FileCall::Erase, 1, EACCES));
        ASSERT_TRUE(con.run(DELETEZIJ));
    }
    EXPECT_EQ(con.row(3), "File access denied.");
    EXPECT_EQ(con.row(4), "No table was deleted.");
    EXPECT_TRUE(fs::exists("Z.ZVT"));
}

// --- CD, LZ, LB ----------------------------------------------------------------------------

TEST(ChangeDirectory, ChangesOrSaysItCould) {
    // A successful change moves the process's directory and DEFDIR[1] together. A failed one
    // reports the absolute path it tried and leaves the directory as it was.
    TempDir dir;
    fs::create_directory("sub");
    {
        ScriptedConsole con("sub<ret>");
        ASSERT_TRUE(con.run(CHANGEDIRECTORY));
        EXPECT_EQ(con.row(2), "The current directory is now " + dir.path() + "/sub");
        EXPECT_EQ(current_directory(), dir.path() + "/sub");
        EXPECT_EQ(DEFDIR[1], dir.path() + "/sub");
    }
    ScriptedConsole con("nowhere<ret>");
    ASSERT_TRUE(con.run(CHANGEDIRECTORY));
    EXPECT_EQ(con.row(2), "Could not change to directory " + dir.path() + "/sub/nowhere");
    EXPECT_EQ(current_directory(), dir.path() + "/sub");
}

// Gives the file the local time 7 March 2001 14:05.
void set_time(const std::string& file) {
    // tm_year counts from 1900 and tm_mon from 0. A tm_isdst of -1 lets mktime decide whether
    // summer time applies.
    std::tm tm{};
    tm.tm_year = 101;
    tm.tm_mon = 2;
    tm.tm_mday = 7;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_isdst = -1;
    // Access and modification times get the same fixed local time, the one entry() prints.
    const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
    ::utime(file.c_str(), &times);
}

// The expected listing line: the name up to its first dot, padded or cut to 8 characters, then the
// size right-aligned in 7 columns, then the fixed date and time. For example, entry("Z01", 458)
// gives "Z01" padded to 8 characters followed by "    458".
std::string entry(const std::string& name, long long size) {
    std::string n = name.substr(0, name.find('.'));
    n.resize(8, ' ');
    std::string s = std::to_string(size);
    return n + std::string(7 - s.size(), ' ') + s + "   7- 3-2001  14:05";
}

// n zij files Z01.ZVT, Z02.ZVT, ... of one table each, in the directory `in`.
void make_zijes(int n, const std::string& in = ".") {
    // Files are written from n down to 1, so creation order runs opposite to the sorted order the
    // listing must show.
    for (int i = n; i >= 1; --i) {
        // One leading zero below 10 keeps the names two digits wide up to 99, so they sort in
        // number order.
        const std::string name =
            in + "/Z" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ZVT";
        write_zij(name, {named("T")});
        set_time(name);
    }
}

// notes.txt is skipped. Ten files fill rows 3 to 12 in one column, and the cursor stops on the
// blank row 13. Each size of 458 is two blocks.
TEST(ListZijes, TenFilesStandInOneColumn) {
    TempDir dir;
    make_zijes(10);
    write_file("notes.txt", "x");
    ScriptedConsole con("<ret>");
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_EQ(con.row(1),
              "The directory " + dir.path() + " contains the following Mean Motion files:");
    EXPECT_EQ(con.row(2), "");
    EXPECT_EQ(con.row(3), entry("Z01", 458));
    EXPECT_EQ(con.row(12), entry("Z10", 458));
    EXPECT_EQ(con.row(13), "");
    EXPECT_EQ(con.cursor_y(), 13);
}

// The first column takes 6 of the 11 files and the second takes 5, with 7 spaces between them. So
// row 3 pairs Z01 with Z07, and row 8 holds Z06 alone.
TEST(ListZijes, ElevenFilesStandInTwoColumnsOfSixAndFive) {
    TempDir dir;
    make_zijes(11);
    ScriptedConsole con("<ret>");
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_EQ(con.row(3), entry("Z01", 458) + std::string(7, ' ') + entry("Z07", 458));
    EXPECT_EQ(con.row(7), entry("Z05", 458) + std::string(7, ' ') + entry("Z11", 458));
    EXPECT_EQ(con.row(8), entry("Z06", 458));
    EXPECT_EQ(con.row(9), "");
}

// The extension matches in any case, but the directory DIR.ZVT is not listed. "Mixed" sorts before
// "tables" because upper-case letters come first in byte order.
TEST(ListZijes, FindsZvtInAnyCaseButOnlyFiles) {
    TempDir dir;
    write_zij("tables.zvt", {named("T")});
    write_zij("Mixed.Zvt", {named("T")});
    set_time("tables.zvt");
    set_time("Mixed.Zvt");
    fs::create_directory("DIR.ZVT");
    ScriptedConsole con("<ret>");
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_EQ(con.row(3), entry("Mixed", 458));
    EXPECT_EQ(con.row(4), entry("tables", 458));
    EXPECT_EQ(con.row(5), "");
}

// The empty-directory message ends the path with a slash. An unknown directory gets its own
// message.
TEST(ListZijes, AnEmptyDirectoryAndAMissingOne) {
    TempDir dir;
    {
        ScriptedConsole con("<ret>");
        ASSERT_TRUE(con.run(LISTZIJES));
        EXPECT_EQ(con.row(2), "The directory " + dir.path() + "/ contains no Mean Motion files.");
    }
    ScriptedConsole con("nowhere<ret>");
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_EQ(con.row(2), "Cannot find directory.");
}

// 130 empty files, of which only the first 128 in sorted order are shown, in two columns of 64
// rows, with a note about the rest. The return accepts the current directory, and each space
// answers one pause.
TEST(ListZijes, ListsAtMost128SortedAndSaysSo) {
    TempDir dir;
    for (int i = 130; i >= 1; --i) {
        const std::string name = "Z" +
                                 std::string(i < 10    ? "00"
                                             : i < 100 ? "0"
                                                       : "") +
                                 std::to_string(i) + ".ZVT";
        write_file(name, "");
        set_time(name);
    }
    ScriptedConsole con("<ret> ");  // one pause after row 22; 64 rows in all
    con.keys(" ");                  // and after row 46
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_TRUE(con.showed(std::string(49, ' ') + "Press any key to continue."));
    // The first 128 names in sorted order, whatever order the directory gives them, in two
    // columns of 64 rows: the last rows stand above the message.
    std::vector<std::string> first128;
    // The expected names are computed from the directory itself and sorted, so the check does not
    // depend on the order the file system returns.
    for (const auto& e : fs::directory_iterator("."))
        first128.push_back(e.path().filename().string());
    std::sort(first128.begin(), first128.end());
    first128.resize(128);
    int message_row = 0;
    for (int y = 1; y <= 25; ++y)
        if (con.row(y) == "Some of the Mean Motion files could not be listed.") message_row = y;
    ASSERT_GT(message_row, 20);
    // The last listed row sits two rows above the note. Counting up from there, row r of the first
    // column pairs with row r + 64. For example, with the note on row 23, r runs from 64 down to
    // 45 over rows 21 to 2.
    for (int r = 64; r > 64 - (message_row - 3); --r) {
        const auto at = static_cast<std::size_t>(r - 1);
        EXPECT_EQ(con.row(message_row - 2 - (64 - r)),
                  entry(first128[at], 0) + std::string(7, ' ') + entry(first128[at + 64], 0));
    }
    EXPECT_FALSE(con.keys_left());
}

// Fifty files make two columns of 25. Escape at the first pause ends the listing, so the row
// pairing Z23 with Z48 never appears, and EXITCODE records the escape.
TEST(ListZijes, EscapeAtAPauseEndsTheListing) {
    TempDir dir;
    make_zijes(50);
    ScriptedConsole con("<ret><esc>");
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_EQ(EXITCODE, ESCCODE);
    EXPECT_FALSE(con.showed(entry("Z23", 458) + std::string(7, ' ') + entry("Z48", 458)));
}

// Only a/b is listed: c holds no zij, and .hidden is passed over although it holds one. TOTALLINES
// counts the six rows shown.
TEST(ListBranch, ListsOnlyTheDirectoriesThatHoldZijes) {
    TempDir dir;
    fs::create_directories("a/b");
    fs::create_directories("c");
    fs::create_directories(".hidden");
    make_zijes(2, "a/b");
    make_zijes(1, ".hidden");
    ScriptedConsole con("<ret>");
    ASSERT_TRUE(con.run(LISTZIJESINBRANCH));
    EXPECT_EQ(con.row(1), "List of mean motion tables in the branch " + dir.path());
    EXPECT_EQ(con.row(2), "");
    EXPECT_EQ(con.row(3), "Directory " + dir.path() + "/a/b");
    EXPECT_EQ(con.row(4), entry("Z01", 458));
    EXPECT_EQ(con.row(5), entry("Z02", 458));
    EXPECT_EQ(con.row(6), "");
    EXPECT_EQ(con.row(7), "");
    EXPECT_EQ(TOTALLINES, 6);
}

// Three directories of 30 files each. Escape at the second pause stops the whole branch, so at
// most two directory headings appear and no key is left over.
TEST(ListBranch, EscapeAtAnyPauseEndsTheWholeBranch) {
    TempDir dir;
    for (const char* d : {"d1", "d2", "d3"}) {
        fs::create_directory(d);
        make_zijes(30, d);
    }
    ScriptedConsole con("<ret><esc>");
    ASSERT_TRUE(con.run(LISTZIJESINBRANCH));
    EXPECT_EQ(EXITCODE, ESCCODE);
    EXPECT_FALSE(con.keys_left());
    int directories = 0;
    for (int y = 1; y <= 25; ++y)
        if (con.row(y).starts_with("Directory ")) ++directories;
    EXPECT_LE(directories, 2);
}

// --- ADJUSTSETTINGS ------------------------------------------------------------------------

struct AdjustCase {
    char era;
    std::vector<int> before;
    std::vector<int> after;
};

// Builds the set of listed members; an empty list gives an empty set.
SET30 set_of(const std::vector<int>& v) {
    SET30 s;
    for (int n : v)
        s.set(static_cast<std::size_t>(n));
    return s;
}

class Adjust : public ::testing::TestWithParam<AdjustCase> {};

// Only ERA and INTERCALATION are set before the adjustment, so only the calendar is checked.
TEST_P(Adjust, BringsTheCalendarToThePresentConventions) {
    TABLE t;
    t.ERA = GetParam().era;
    t.INTERCALATION = set_of(GetParam().before);
    ADJUSTSETTINGS(t);
    SET30 expected = set_of(GetParam().after);
    // For the JS era with no expected members, the expected set is filled from
    // DEFAULTINTERCALATION instead of being left empty.
    if (GetParam().era == JS && GetParam().after.empty()) DEFAULTINTERCALATION(JS, expected);
    EXPECT_EQ(t.INTERCALATION, expected);
}

// A Julian {4} gains 11, while a Julian set of two members stays unchanged. Empty B and E sets get
// a member. Sets that are not empty are kept as stored. 'A' stays empty.
INSTANTIATE_TEST_SUITE_P(Calendars, Adjust,
                         ::testing::Values(AdjustCase{'J', {4}, {4, 11}},
                                           AdjustCase{'J', {4, 16}, {4, 16}},
                                           AdjustCase{'B', {}, {13}}, AdjustCase{'B', {5}, {5}},
                                           AdjustCase{'E', {}, {1}}, AdjustCase{'E', {2}, {2}},
                                           AdjustCase{'S', {1, 7}, {1, 7}},
                                           AdjustCase{'S', {7}, {}}, AdjustCase{'A', {}, {}}),
                         ::zorvat::testing::ParamName());

// SI1 has step 20 and SI2 has step 1 with values, so the two are swapped: SI1 ends with step 1 and
// offset 5. When SI2 has a NUMVAL of 0, no swap happens.
TEST(Adjust, PutsTheSingleYearsWithTheSmallerStepFirst) {
    TABLE t;
    t.INFOLIST[SI1] = {0, 5, 2, 0, 20, false};
    t.INFOLIST[SI2] = {5, 4, 2, 0, 1, false};
    ADJUSTSETTINGS(t);
    EXPECT_EQ(t.INFOLIST[SI1].STEP, 1);
    EXPECT_EQ(t.INFOLIST[SI1].OFFSET, 5);
    EXPECT_EQ(t.INFOLIST[SI2].STEP, 20);
    t.INFOLIST[SI1] = {0, 5, 2, 0, 20, false};
    t.INFOLIST[SI2] = {5, 0, 2, 0, 1, false};  // no values: left alone
    ADJUSTSETTINGS(t);
    EXPECT_EQ(t.INFOLIST[SI1].STEP, 20);
}

}  // namespace
}  // namespace zorvat
