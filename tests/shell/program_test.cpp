/*
 * Runs RUN_PROGRAM in-process on a scripted console and also runs the built binary through a shell
 * pipe. Together they check the start-up screen, the configuration file with its zij history, the
 * reordering done by move_start_zij_to_front, and the command-line options. In-process tests
 * inspect shared program state such as DISPLAYMODE, DEFZIJ, DEFNO and PARAM after the run. Binary
 * tests check standard output, the exit status and the files left in a temporary directory. The
 * scripted-run test builds each dump it expects by replaying the keys typed so far in a fresh
 * scripted console.
 */
#include "shell/program.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <cstdio>
#include <memory>

#include "data/data_state.h"
#include "platform/files.h"
#include "shell/shell_state.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::TempDir;

TEST(StartUp, ShowsTheOverviewAndThePromptInYellowOnBlue) {
    TempDir dir;
    // The first configuration line selects the display mode; a file holding only 2 gives
    // DAYSHOURS.
    testing::write_file("zorvat.cfg", "2\r\n");
    ScriptedConsole con;
    EXPECT_TRUE(con.run_until_keys_run_out([] { RUN_PROGRAM(std::nullopt); }));
    EXPECT_EQ(DISPLAYMODE, DAYSHOURS);
    EXPECT_EQ(con.row(2), "     Version 2 beta for i386/win32");
    // "ZORVAT>" is seven characters, so the cursor waits one space after it, at column 9.
    EXPECT_EQ(con.row(24), "ZORVAT>");
    EXPECT_EQ(con.cursor_x(), 9);
    EXPECT_EQ(con.cursor_y(), 24);
    // A cell of the prompt row and the far corner of row 1 share one attribute, so the colour
    // covers the whole screen and not just the text written.
    EXPECT_EQ(con.attr(1, 24), 0x1E);
    EXPECT_EQ(con.attr(80, 1), 0x1E);
    EXPECT_EQ(DOS_COLORS, 7);
    EXPECT_EQ(PARAM, "");
}

TEST(StartUp, TheCommandLineZijGoesToTheFrontOfTheHistory) {
    TempDir dir;
    testing::write_file("zorvat.cfg",
                        "0\r\n\r\n/a\r\n/b\r\n/c\r\n/d\r\n" + dir.file("abc") + "\r\n");
    ScriptedConsole con;
    // The name given without a directory becomes the full path, which matches history entry 5.
    // That entry lies outside the search, so the name goes in front, /d in entry 4 is dropped, and
    // the path ends up listed twice.
    EXPECT_TRUE(con.run_until_keys_run_out([] { RUN_PROGRAM(std::string("abc")); }));
    EXPECT_EQ(DEFZIJ[1], dir.file("abc"));
    EXPECT_EQ(DEFZIJ[2], "/a");
    EXPECT_EQ(DEFZIJ[4], "/c");
    EXPECT_EQ(DEFZIJ[5], dir.file("abc"));  // the fifth entry is not searched and stays
}

// One reordering case: the history before, the name to move, the history after and the DEFNO
// expected. Index 0 stays empty in every case.
struct FrontCase {
    PATHSTRARRAY before;
    const char* name;
    PATHSTRARRAY after;
    int defno;
};

class MoveStartZij : public ::testing::TestWithParam<FrontCase> {};

TEST_P(MoveStartZij, SearchesThreeEntriesAndDropsTheFourth) {
    ScriptedConsole con;
    DEFZIJ = GetParam().before;
    move_start_zij_to_front(GetParam().name);
    EXPECT_EQ(DEFZIJ, GetParam().after);
    EXPECT_EQ(DEFNO, GetParam().defno);
}

// A name found at index i among entries 1 to 3 moves to the front, the entries before it shift
// down one, and DEFNO becomes i; for example "3" turns {1,2,3,4,5} into {3,1,2,4,5}. Any other
// name pushes entry 4 out and sets DEFNO to 4, and entry 5 never moves.
INSTANTIATE_TEST_SUITE_P(
    StartUp, MoveStartZij,
    ::testing::Values(
        FrontCase{{"", "1", "2", "3", "4", "5"}, "2", {"", "2", "1", "3", "4", "5"}, 2},
        FrontCase{{"", "1", "2", "3", "4", "5"}, "1", {"", "1", "2", "3", "4", "5"}, 1},
        FrontCase{{"", "1", "2", "3", "4", "5"}, "3", {"", "3", "1", "2", "4", "5"}, 3},
        FrontCase{{"", "1", "2", "3", "4", "5"}, "4", {"", "4", "1", "2", "3", "5"}, 4},
        FrontCase{{"", "1", "2", "3", "4", "5"}, "N", {"", "N", "1", "2", "3", "5"}, 4},
        FrontCase{{"", "", "", "", "", ""}, "N", {"", "N", "", "", "", ""}, 4}),
    ::zorvat::testing::ParamName());

// Runs the built program in a directory and gives what it wrote to standard output.
std::string run_binary(const std::string& arguments, int& status) {
    // Standard input comes from /dev/null, so the program never has a terminal to read. The
    // arguments may carry their own shell redirections, such as 2>&1.
    const std::string command = std::string(ZORVAT_BINARY) + " " + arguments + " </dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
        out.append(buf.data(), n);
    // release hands the stream to this explicit pclose so the deleter does not close it a second
    // time. The raw wait status is kept for callers, who compare it to 0 or unpack it with
    // WEXITSTATUS.
    status = ::pclose(pipe.release());
    return out;
}

// The screen the scripted console shows after the program has read these keys.
std::string scripted_dump(const std::string& keys) {
    // Each call starts a fresh console and program, so a dump reflects every key from the start
    // and not only those after the previous dump.
    ScriptedConsole con(keys);
    con.run_until_keys_run_out([] { RUN_PROGRAM(std::nullopt); });
    return con.dump();
}

TEST(ScriptedRun, DumpsMatchTheScriptedConsole) {
    TempDir dir;
    // <dump> writes the screen to standard output. The expected dumps replay the same keys without
    // the file's line breaks, so equality shows those line breaks do not reach the program as
    // keys.
    testing::write_file("keys.txt", "x<a-d>ca<dump>LN\r\ncs\n<dump>rz");
    int status = -1;
    const std::string out = run_binary("--keys keys.txt", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, scripted_dump("x<a-d>ca") + scripted_dump("x<a-d>caLNcs") +
                       scripted_dump("x<a-d>caLNcsrz"));
    EXPECT_NE(out.find("\nZORVAT> CA\n"), std::string::npos);
    // Each dump closes with a line giving the cursor's column and row and the number of beeps.
    EXPECT_NE(out.find("-- cursor 9,1 beeps 0\n"), std::string::npos);
}

TEST(ScriptedRun, QuitEndsWithoutADumpAndWritesTheConfiguration) {
    TempDir dir;
    // Without a configuration the first line starts at 0, as the double-dash test shows; two <a-d>
    // keys bring it to 2, which quitting writes back.
    testing::write_file("keys.txt", "<a-d><a-d>q");
    int status = -1;
    EXPECT_EQ(run_binary("--keys keys.txt", status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::read_file("zorvat.cfg").substr(0, 3), "2\r\n");
}

// The run ends in the middle of an almanac: its file beside the chosen name is removed, the
// file named is not made.
TEST(ScriptedRun, AnAlmanacCutShortLeavesNoTemporaryFile) {
    TempDir dir;
    std::filesystem::copy_file(std::string(ZORVAT_SOURCE_DIR) + "/samples/DEMO.ZVT", "DEMO.ZVT");
    // The keys run out while the almanac is still asking, so the program ends mid-almanac. Only
    // the two files put here may remain afterwards.
    testing::write_file("keys.txt", "<ret>ca<ret>2<ret><esc>out.txt<ret><ret>1591450<ret><ret>");
    int status = -1;
    run_binary("--keys keys.txt DEMO.ZVT", status);
    EXPECT_EQ(status, 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DEMO.ZVT", "keys.txt"}));
}

TEST(ScriptedRun, ADoubleDashAloneNamesNoZij) {
    TempDir dir;
    testing::write_file("keys.txt", "q");
    int status = -1;
    // A lone -- ends the options and names no zij, so it must not be taken as a zij name.
    EXPECT_EQ(run_binary("--keys keys.txt --", status), "");
    EXPECT_EQ(status, 0);
    // Line 3 of the configuration is the most recent zij: none was named.
    const std::string cfg = testing::read_file("zorvat.cfg");
    EXPECT_EQ(cfg.substr(0, 9), "0\r\n\r\n\r\n\r\n");
    EXPECT_EQ(cfg.find("--"), std::string::npos);
}

TEST(ScriptedRun, BadKeyFilesAndOptionsAreRefusedClearly) {
    TempDir dir;
    int status = 0;
    testing::write_file("bad.txt", "ab<nokey>");
    EXPECT_EQ(
        run_binary("--keys bad.txt 2>&1", status).find("unknown key <nokey>") != std::string::npos,
        true);
    EXPECT_NE(status, 0);
    EXPECT_NE(run_binary("--keys missing.txt 2>&1", status).find("missing.txt"), std::string::npos);
    EXPECT_NE(status, 0);
    EXPECT_NE(run_binary("--bogus 2>&1", status).find("--help"), std::string::npos);
    EXPECT_NE(status, 0);
    EXPECT_NE(run_binary("--help", status).find("--keys FILE"), std::string::npos);
    EXPECT_EQ(status, 0);
    EXPECT_NE(run_binary("--version", status).find("zorvat "), std::string::npos);
    // Without a terminal and without keys the program says so and ends.
    EXPECT_NE(run_binary("2>&1", status).find("standard input is not a terminal"),
              std::string::npos);
    // Exit code 1, unpacked from the wait status, marks the missing terminal.
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace zorvat
