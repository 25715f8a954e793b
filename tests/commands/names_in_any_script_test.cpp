// Directories and zijes named in Latin with diacritics, Greek and Arabic script, and long
// names: typed, listed, read, saved, renamed and deleted as the system holds them.
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/zij_block.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "dialogue/line_editors.h"
#include "platform/files.h"
#include "shell/configuration.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

namespace fs = std::filesystem;
using testing::make_table;
using testing::read_file;
using testing::ScriptedConsole;
using testing::TempDir;
using testing::write_file;

// These names mix Latin letters with macrons, Greek, Greek with breathing and accent, and Arabic
// script, all held as UTF-8.
const std::string BIRUNI = "B\u012Br\u016Bn\u012B";           // Bīrūnī
const std::string ILKHANI = "Z\u012Bj-i Ilkh\u0101n\u012B";   // Zīj-i Ilkhānī
const std::string GREEK = "\u0396\u03AF\u03B6";               // Ζίζ
const std::string ARABIC = "\u0632\u064A\u062C";              // زيج
const std::string HELIOS = "\u1F2D\u03BB\u03B9\u03BF\u03C2";  // Ἥλιος

// Encodes a table that has only a name into zij blocks. The result serves both as file content to
// write and as the expected content of saved files.
std::string scripts_zij(const std::string& table) {
    return encode_table_blocks(*make_table({.name = table}));
}

// The rows of the screen that begin with `text`.
int scripts_rows_starting(const ScriptedConsole& con, const std::string& text) {
    // Counts the matching rows over all 25 screen rows.
    int n = 0;
    for (int y = 1; y <= 25; ++y)
        n += con.row(y).starts_with(text) ? 1 : 0;
    return n;
}

TEST(NamesInAnyScript, EveryZijCommandOnThemAndTheConfigurationKeepsThem) {
    TempDir dir;
    // Files are written by relative name inside the temporary directory, so home is built from
    // dir.path().
    fs::create_directory(BIRUNI);
    write_file(BIRUNI + "/" + ILKHANI + ".ZVT", scripts_zij("Sun"));
    write_file(BIRUNI + "/" + GREEK + ".ZVT", scripts_zij("Moon"));
    // The Arabic zij has a lowercase extension, and the commands below still list, read and delete
    // it.
    write_file(BIRUNI + "/" + ARABIC + ".zvt", scripts_zij("Saturn"));
    const std::string home = dir.path() + "/" + BIRUNI;

    ScriptedConsole con(BIRUNI + "<ret>");
    ASSERT_TRUE(con.run(CHANGEDIRECTORY));
    EXPECT_EQ(con.row(1), "Change to which directory?  " + BIRUNI);
    EXPECT_EQ(con.row(2), "The current directory is now " + home);
    EXPECT_EQ(current_directory(), home);

    // CLRSCR empties the screen between commands so each check reads rows from 1, and con.keys
    // loads the next script.
    CLRSCR();
    con.keys("<ret>");
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_TRUE(con.row(1).starts_with("The directory " + home + " contains the following "));
    EXPECT_EQ(scripts_rows_starting(con, ILKHANI + "  "), 1);
    // Each name is followed by spaces up to its column; the shorter Greek and Arabic names get
    // ten.
    EXPECT_EQ(scripts_rows_starting(con, GREEK + std::string(10, ' ')), 1);
    EXPECT_EQ(scripts_rows_starting(con, ARABIC + std::string(10, ' ')), 1);

    CLRSCR();
    con.keys(".<ret>");
    // The branch is given as ., the current directory, and is reported by its full name.
    ASSERT_TRUE(con.run(LISTZIJESINBRANCH));
    EXPECT_EQ(con.row(1), "List of mean motion tables in the branch " + home);
    EXPECT_EQ(con.row(3), "Directory " + home);

    CLRSCR();
    con.keys(GREEK + "<ret>");
    ASSERT_TRUE(con.run(GETZIJ));
    EXPECT_EQ(con.row(1), "Read from which zij?  " + GREEK);
    EXPECT_EQ(con.row(2), "1 table was read from the file " + home + "/" + GREEK + ".ZVT.");
    // The table read keeps the full path, with the extension as found on disk.
    EXPECT_EQ(LASTTABLE->FILENAME, home + "/" + GREEK + ".ZVT");

    CLRSCR();
    // y accepts the offered table from the Arabic zij, and the messages keep its lowercase
    // extension.
    con.keys(ARABIC + "<ret>y");
    ASSERT_TRUE(con.run(GETTABLES));
    EXPECT_EQ(con.row(3), home + "/" + ARABIC + ".zvt contains the following tables:");
    EXPECT_EQ(con.row(7), "1 table was read from the file " + home + "/" + ARABIC + ".zvt.");

    CLRSCR();
    // Table 2 is the Saturn table just read, table 1 being Moon. The new file gets .ZVT appended.
    con.keys("2<ret>" + HELIOS + "<ret>");
    ASSERT_TRUE(con.run(SAVETABLES));
    EXPECT_EQ(con.row(3), "1 table was saved in the file " + home + "/" + HELIOS + ".ZVT.");
    EXPECT_EQ(read_file(HELIOS + ".ZVT"), scripts_zij("Saturn"));

    CLRSCR();
    // o then y lead to overwriting the existing file. The prompt wraps onto the next row, which is
    // why two rows are joined. The file then holds Moon and Saturn in place of Sun.
    con.keys(ILKHANI + "<ret>oy");
    ASSERT_TRUE(con.run(SAVEZIJ));
    EXPECT_EQ(con.row(3) + con.row(4),
              "Are you sure to overwrite " + home + "/" + ILKHANI + ".ZVT?  (Y/N)  Y");
    EXPECT_EQ(read_file(ILKHANI + ".ZVT"), scripts_zij("Moon") + scripts_zij("Saturn"));

    CLRSCR();
    // The new name contains a space and no extension. The file gets .ZVT and keeps the Moon table.
    con.keys(GREEK + "<ret>" + ARABIC + " 2<ret>");
    ASSERT_TRUE(con.run(RENAMEZIJ));
    EXPECT_EQ(con.row(2), "New path and name of " + GREEK + ":  " + ARABIC + " 2");
    EXPECT_EQ(con.row(3), GREEK + " was renamed to " + home + "/" + ARABIC + " 2");
    EXPECT_EQ(read_file(ARABIC + " 2.ZVT"), scripts_zij("Moon"));

    CLRSCR();
    con.keys(ARABIC + "<ret>y");
    ASSERT_TRUE(con.run(DELETEZIJ));
    EXPECT_EQ(con.row(2), "Are you sure to delete " + home + "/" + ARABIC + ".zvt?  (Y/N)  Y");
    EXPECT_EQ(con.row(3), home + "/" + ARABIC + ".zvt was deleted.");
    // The file is found and removed under its lowercase name.
    EXPECT_FALSE(fs::exists(ARABIC + ".zvt"));

    // The history lists hold the names as typed, in UTF-8, and the file keeps them so.
    EXPECT_EQ(DEFDIR[1], home);
    EXPECT_EQ(DEFZIJ[1], home + "/" + ARABIC);
    // The lists are copied, written, cleared and read back, and each must return equal to its
    // copy.
    const PATHSTRARRAY zijes = DEFZIJ, dirs = DEFDIR;
    ASSERT_EQ(SAVE_CONFIGURATION(), IO_OK);
    // Each path is stored on its own line ending in CR LF.
    EXPECT_NE(read_file("zorvat.cfg").find(home + "/" + HELIOS + "\r\n"), std::string::npos);
    DEFZIJ = {};
    DEFDIR = {};
    READ_CONFIGURATION();
    EXPECT_EQ(DEFZIJ, zijes);
    EXPECT_EQ(DEFDIR, dirs);
}

TEST(NamesInAnyScript, APathFieldHoldsAndEditsCharacters) {
    // Bīrūxnī is typed. Two Left moves put the cursor just after x, and Backspace removes it,
    // leaving Bīrūnī with no beep.
    ScriptedConsole con("B\u012Br\u016Bxn\u012B<left><left><bs><ret>");
    write_text("Zij?  ");
    std::string typed;
    ASSERT_TRUE(con.run([&] { typed = ENTERSTR("", 30, PURP_PATH, false); }));
    EXPECT_EQ(typed, BIRUNI);
    EXPECT_EQ(con.row(1), "Zij?  " + BIRUNI);
    EXPECT_EQ(con.beeps(), 0);
}

TEST(NamesInAnyScript, ATableNameRefusesALetterWithoutCodePage437AloudAndKeepsTheRest) {
    ScriptedConsole con("B\u012Br\u00FCn\u012B<ret>");
    std::string typed;
    ASSERT_TRUE(con.run([&] { typed = ENTERSTR("", 30, PURP_TABLE_NAME, false); }));
    // The two ī have no code page 437 form, so each is refused with a beep. ü is kept as its byte
    // 0x81.
    EXPECT_EQ(typed, "Br\x81n");  // ü is in code page 437
    EXPECT_EQ(con.beeps(), 2);
}

TEST(NamesInAnyScript, TheHistoryListRecallsANameWithItsCharacters) {
    TempDir dir;
    // Entry 1 is the Greek path and entry 2 the Arabic one. One Up reaches entry 2, and choosing
    // it moves it to the front of the list.
    ScriptedConsole con("<up><ret>");
    DEFZIJ[1] = dir.path() + "/" + GREEK;
    DEFZIJ[2] = dir.path() + "/" + ARABIC;
    std::string chosen;
    ASSERT_TRUE(con.run([&] { chosen = SELECTSTRING(&DEFZIJ, false); }));
    EXPECT_EQ(chosen, dir.path() + "/" + ARABIC);
    EXPECT_EQ(con.row(1), dir.path() + "/" + ARABIC);
    EXPECT_EQ(DEFZIJ[1], dir.path() + "/" + ARABIC);
}

// --- Long names ----------------------------------------------------------------------------

// Empty zijes written on 7 March 2001 at 14:05.
void scripts_write_zijes(const std::vector<std::string>& names) {
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 101 and 2 give the year and month named
    // above. tm_isdst = -1 lets mktime decide summer time for that local date.
    tm.tm_year = 101;
    tm.tm_mon = 2;
    tm.tm_mday = 7;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_isdst = -1;
    const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
    for (const auto& n : names) {
        // Each file is empty, hence size 0 in the listing. utime sets its access and modification
        // times to that moment.
        write_file(n + ".ZVT", "");
        ::utime((n + ".ZVT").c_str(), &times);
    }
}

TEST(LongZijNames, ListedWhole) {
    TempDir dir;
    scripts_write_zijes({"ALFONSINE_SUN", "ALFONSINE_MOON", "my.zij"});
    ScriptedConsole con("<ret>");
    ASSERT_TRUE(con.run(LISTZIJES));
    // Names are listed sorted and without the .ZVT extension, with size and a day-month-year date.
    // my.zij keeps its own dot because only .ZVT is dropped.
    EXPECT_EQ(con.row(3), "ALFONSINE_MOON      0   7- 3-2001  14:05");
    EXPECT_EQ(con.row(4), "ALFONSINE_SUN       0   7- 3-2001  14:05");
    EXPECT_EQ(con.row(5), "my.zij              0   7- 3-2001  14:05");
}

TEST(LongZijNames, ElevenOfTenLettersKeepTwoColumnsAndOfElevenTakeOne) {
    // Eleven names of ten letters fit two columns: row 3 holds name 0 and name 6, and name 5 ends
    // the first column on row 8. At eleven letters the list takes one column, with name 10 on row
    // 13.
    for (const std::size_t length : {10u, 11u}) {
        TempDir dir;
        std::vector<std::string> names;
        for (char c = 'A'; c < 'A' + 11; ++c)
            names.push_back(std::string(length, c));
        scripts_write_zijes(names);
        ScriptedConsole con("<ret>");
        ASSERT_TRUE(con.run(LISTZIJES));
        const std::string first = con.row(3);
        EXPECT_EQ(first.starts_with(names[0] + " "), true) << length;
        EXPECT_EQ(first.find(names[6]) != std::string::npos, length == 10) << first;
        EXPECT_EQ(con.row(length == 10 ? 8 : 13).starts_with(names[length == 10 ? 5 : 10]), true);
    }
}

TEST(LongZijNames, ANameLongerThanALineIsCutWithAnEllipsis) {
    TempDir dir;
    // Sixty letters cannot fit a row, so the first 52 are kept and U+2026 follows them.
    const std::string name = std::string(30, 'a') + std::string(30, 'b');
    scripts_write_zijes({name});
    ScriptedConsole con("<ret>");
    ASSERT_TRUE(con.run(LISTZIJES));
    EXPECT_EQ(con.row(3).substr(0, 55), name.substr(0, 52) + "\u2026");
    EXPECT_EQ(con.row(3).size(), 52u + 3u + 26u);  // 79 cells, the ellipsis three bytes
}

}  // namespace
}  // namespace zorvat

namespace zorvat {
namespace {

TEST(LowerCaseExtensions, AnExistingZijIsAppendedToAndANewOneGetsZvt) {
    testing::TempDir dir;
    testing::write_file("lower.zvt", scripts_zij("A"));
    testing::ScriptedConsole con("lower<ret>");
    testing::add_table({.name = "B"});
    ASSERT_TRUE(con.run(SAVETABLES));
    EXPECT_EQ(con.row(3), "1 table was saved in the file " + dir.path() + "/lower.zvt.");
    EXPECT_EQ(testing::read_file("lower.zvt"), scripts_zij("A") + scripts_zij("B"));
    CLRSCR();
    con.keys("fresh.zvt<ret>");
    ASSERT_TRUE(con.run(SAVETABLES));
    EXPECT_EQ(testing::read_file("fresh.ZVT"), scripts_zij("B"));
    CLRSCR();
    // Renaming to renamed.zvt also yields the .ZVT extension, and the old file is gone.
    con.keys("lower<ret>renamed.zvt<ret>");
    ASSERT_TRUE(con.run(RENAMEZIJ));
    EXPECT_EQ(testing::read_file("renamed.ZVT"), scripts_zij("A") + scripts_zij("B"));
    EXPECT_FALSE(fs::exists("lower.zvt"));
}

}  // namespace
}  // namespace zorvat
