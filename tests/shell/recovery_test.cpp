// Unsaved tables survive the end of the program by a signal: they go to a recovery zij.
#include "shell/recovery.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/commands.h"
#include "compute/table_editor.h"
#include "data/data_state.h"
#include "data/zij_file.h"
#include "dialogue/console.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "support/file_fault.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

namespace fs = std::filesystem;
using testing::add_table;
using testing::ScriptedConsole;
using testing::TableSpec;
using testing::TempDir;

// An unsaved table with one day subtable of two entries and a correction at entry 1. The recovery
// tests later check that the correction and the second entry survive the round trip.
TableSpec unsaved(const std::string& name) {
    return {.name = name,
            .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17"}}},
            .corrections = {{1, "0;59,9"}},
            .saved = false};
}

// Reads a zij back with GZ; the names of the tables read.
std::vector<std::string> read_back(const std::string& path) {
    ScriptedConsole con;
    // GZ takes the zij name from PARAM without its four-character extension, such as .ZVT. The
    // tables read stay in the internal zij, where callers check their values afterwards.
    PARAM = path.substr(0, path.size() - 4);
    con.run(GETZIJ);
    std::vector<std::string> names;
    for (const TABLE* t = FIRSTTABLE.get(); t != nullptr; t = t->NEXT.get())
        names.push_back(t->NAME);
    return names;
}

TEST(Recovery, WritesOnlyTheUnsavedTablesToAFreshZij) {
    TempDir dir;
    // RECOVER1.ZVT already exists, so recovery must leave it untouched and take the next free
    // number, 2.
    testing::write_file("RECOVER1.ZVT", "someone else's");
    std::string note;
    {
        ScriptedConsole con;
        add_table({.name = "Saved"});
        add_table(unsaved("First"));
        add_table(unsaved("Second"));
        // The saved table is left out; only the two unsaved ones are written, in their order in
        // the internal zij.
        note = recover_unsaved_tables();
    }
    EXPECT_EQ(note, "zorvat: 2 unsaved tables were saved in " + dir.path() + "/RECOVER2.ZVT\n");
    EXPECT_EQ(testing::read_file("RECOVER1.ZVT"), "someone else's");
    EXPECT_EQ(read_back(dir.path() + "/RECOVER2.ZVT"),
              (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(FIRSTTABLE->CR[1], testing::table_value("0;59,9"));
}

TEST(Recovery, NothingUnsavedWritesNothing) {
    TempDir dir;
    ScriptedConsole con;
    add_table({.name = "Saved"});
    // With no unsaved table the note is empty and nothing is created, not even a temporary file.
    EXPECT_EQ(recover_unsaved_tables(), "");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Recovery, GoesHomeWhenTheCurrentDirectoryRefusesAndSaysWhenNothingWorked) {
    TempDir dir;
    fs::create_directory("home");
    // HOME is pointed at a directory inside the temporary one, which recovery uses as its second
    // place to try.
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";
    ::setenv("HOME", (dir.path() + "/home").c_str(), 1);
    ScriptedConsole con;
    add_table(unsaved("Lost?"));
    {
        // The first open fails with a permission error in the current directory, so the table goes
        // to HOME as RECOVER1.ZVT.
        testing::ArmedFault fault(testing::fail_call(FileCall::Open, 1, EACCES));
        EXPECT_EQ(recover_unsaved_tables(),
                  "zorvat: 1 unsaved table was saved in " + dir.path() + "/home/RECOVER1.ZVT\n");
        // The first write fails in the current directory; the home directory takes it.
        fault.rearm(testing::fail_call(FileCall::Write, 1, ENOSPC));
        // After a failed write the file again falls back to HOME. RECOVER1 already exists there,
        // so the number becomes 2.
        EXPECT_NE(recover_unsaved_tables().find("/home/RECOVER2.ZVT"), std::string::npos);
        // With the byte limit at zero the attempt fails in both directories. The note then names
        // both and ends with the error's text.
        FILE_FAULTS.fail_after_bytes = 0;
        EXPECT_EQ(recover_unsaved_tables(), "zorvat: the unsaved tables could not be saved in " +
                                                dir.path() + " nor in " + dir.path() +
                                                "/home (Disk is full.)\n");
    }
    ::setenv("HOME", saved_home.c_str(), 1);
    int left = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++left;
    EXPECT_EQ(left, 1);  // only the home directory: no temporary file anywhere
}

// As the program ends a terminal session; _exit keeps the test binary's own exit handlers
// out of the forked child.
[[noreturn]] void end_like_the_program(int reason) {
    // The terminal is restored first. finish_terminal_session then gives the exit code for the
    // reason: 1 after SIGTERM and 0 when the input ended, as the parameterised test expects.
    restore_terminal();
    ::_exit(finish_terminal_session(reason));
}

// A child reads keys on a pseudo-terminal with an unsaved table in its internal zij; then
// it is sent SIGTERM, or its terminal goes away. It gives the terminal back, writes the
// recovery zij and says where. Returns the child's exit code.
int end_a_session_with_an_unsaved_table(bool by_signal) {
    int master = -1, slave = -1;
    // Any setup failure returns -1, which matches no expected exit code, so the test fails instead
    // of hanging.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return -1;
    // The ready pipe makes the parent wait until the child has installed its handlers and is about
    // to read. A signal or hang-up therefore cannot arrive too early.
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Standard error goes to a file in the temporary directory so the parent can read the
        // recovery note afterwards.
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        reset_program_state();
        add_table(unsaved("Typed for days"));
        std::string error;
        std::unique_ptr<ConsoleBackend> backend = open_terminal_on(slave, slave, error);
        // Exit codes 3, 4 and 5 mark a terminal that would not open, a failed ready signal and a
        // READKEY that returned. None of these is an expected result.
        if (!backend) ::_exit(3);
        ::close(master);
        if (!by_signal) ::close(slave);  // the backend holds its own descriptors
        set_console_backend(backend.get());
        // When input ends, this handler takes over: the child restores the terminal and exits with
        // the session's code instead of READKEY returning.
        set_input_ended_handler(end_like_the_program);
        if (::write(ready[1], "r", 1) != 1) ::_exit(4);
        READKEY();
        ::_exit(5);
    }
    ::close(ready[1]);
    char c = 0;
    if (::read(ready[0], &c, 1) != 1) return -1;
    if (by_signal) {
        ::kill(pid, SIGTERM);
    } else {
        ::close(slave);
        slave = -1;
        ::close(master);  // the terminal goes away: the child reads the end of its input
        master = -1;
    }
    int status = 0;
    // Keep the terminal's output flowing until the child has ended.
    for (int rounds = 0; rounds < 1000 && ::waitpid(pid, &status, WNOHANG) == 0; ++rounds) {
        if (master < 0) {
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 10);
            continue;
        }
        // Draining the master stops the child from blocking on a full terminal buffer while it
        // restores the screen. The loop gives up after 1000 rounds of up to 10 ms each.
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char buf[4096];
            if (::read(master, buf, sizeof buf) < 0) break;
        }
    }
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    ::close(ready[0]);
    // A child that did not exit normally, for instance one killed outright, gives -1 and fails the
    // expectation.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RecoveryOnTheEndOfASession : public ::testing::TestWithParam<bool> {};

TEST_P(RecoveryOnTheEndOfASession, LeavesARecoveryZij) {
    TempDir dir;
    const bool by_signal = GetParam();
    // SIGTERM ends with code 1 and a vanished terminal with 0. Either way the note on standard
    // error names RECOVER1.ZVT in the current directory.
    EXPECT_EQ(end_a_session_with_an_unsaved_table(by_signal), by_signal ? 1 : 0);
    const std::string where = dir.path() + "/RECOVER1.ZVT";
    EXPECT_EQ(testing::read_file("stderr.txt"),
              "zorvat: 1 unsaved table was saved in " + where + "\n");
    EXPECT_EQ(read_back(where), std::vector<std::string>{"Typed for days"});
    // read_back leaves the recovered table in the internal zij, so its second day entry can be
    // compared.
    EXPECT_EQ(LASTTABLE->MS[2], testing::table_value("1;58,17"));
}

INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryOnTheEndOfASession, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param_info) {
                             return param_info.param ? std::string("Sigterm")
                                                     : std::string("TerminalGone");
                         });

// Plays `keys` first, then says so on `ready` and waits on the terminal.
struct RecoveryKeysFirst final : ConsoleBackend {
    // The real terminal; every call not served from keys is passed through to it.
    ConsoleBackend* terminal = nullptr;
    std::string keys;
    std::size_t next = 0;
    // Write end of the ready pipe. It is set to -1 after its one byte, so the signal is sent
    // exactly once, when the scripted keys run out.
    int ready = -1;

    int read_key_byte() override {
        // The byte is cast to unsigned char so values above 127 are not returned as negative
        // numbers.
        if (next < keys.size()) return static_cast<unsigned char>(keys[next++]);
        if (ready >= 0) {
            if (::write(ready, "r", 1) != 1) ::_exit(4);
            ready = -1;
        }
        return terminal->read_key_byte();
    }
    // Pending scripted keys count as waiting, so the editor consumes them without blocking on the
    // terminal.
    bool key_waiting() override { return next < keys.size() || terminal->key_waiting(); }
    std::int64_t now_ms() override { return terminal->now_ms(); }
    void delay(int ms) override { terminal->delay(ms); }
    void sound(int hz) override { terminal->sound(hz); }
    void nosound() override { terminal->nosound(); }
    void present(const Screen& screen) override { terminal->present(screen); }
};

// SIGTERM while the subtable editor of a saved table waits at entry 3, with a value typed
// there but not confirmed: the recovery zij holds entries 1 and 2 as typed, entry 3 as it was.
TEST(Recovery, HoldsTheSubtableUnderEditAsTyped) {
    TempDir dir;
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        reset_program_state();
        TABLE* t = add_table(
            {.name = "Days",
             .subtables = {{.period = DAY, .values = {"1;7", "2;14", "3;21", "4;28", "5;35"}}}});
        std::string error;
        std::unique_ptr<ConsoleBackend> terminal = open_terminal_on(slave, slave, error);
        if (!terminal) ::_exit(3);
        ::close(master);
        RecoveryKeysFirst backend;
        backend.terminal = terminal.get();
        // Two values are confirmed with a carriage return; the final 9 is still pending when the
        // signal arrives.
        backend.keys = "e5\r6\r9";
        backend.ready = ready[1];
        set_console_backend(&backend);
        set_input_ended_handler(end_like_the_program);
        // The editor goes on reading once the scripted keys are used up, so the child is waiting
        // on the terminal when SIGTERM comes.
        EDITSUBTABLE(t, DAY);
        ::_exit(5);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(pid, SIGTERM);
    int status = 0;
    // As in the helper above, the master is drained so the child can finish; the wait is bounded
    // at 1000 rounds.
    for (int rounds = 0; rounds < 1000 && ::waitpid(pid, &status, WNOHANG) == 0; ++rounds) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char buf[4096];
            if (::read(master, buf, sizeof buf) < 0) break;
        }
    }
    ::close(master);
    ::close(slave);
    ::close(ready[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_back(dir.path() + "/RECOVER1.ZVT"), std::vector<std::string>{"Days"});
    // Entries 1 and 2 hold the typed extra places, entry 3 keeps its old value, and the fifth
    // value is unchanged.
    EXPECT_EQ(LASTTABLE->MS[1], testing::table_value("1;7,5"));
    EXPECT_EQ(LASTTABLE->MS[2], testing::table_value("2;14,6"));
    EXPECT_EQ(LASTTABLE->MS[3], testing::table_value("3;21"));
    EXPECT_EQ(LASTTABLE->CR[5], testing::table_value("5;35"));
}

}  // namespace
}  // namespace zorvat

namespace zorvat {
namespace {

TEST(RecoveryAtStart, TheFirstPromptIsPrecededByWhereTheTablesOfAnEarlierRunAre) {
    testing::TempDir dir;
    // The numbered names must be listed in numeric order, 2 before 10. RECOVERY.ZVT, which has no
    // number after RECOVER, is not reported.
    for (const char* name : {"RECOVER10.ZVT", "RECOVER2.ZVT", "RECOVERY.ZVT"})
        testing::write_file(name, "");
    testing::ScriptedConsole con;
    EXPECT_TRUE(con.run_until_keys_run_out([] { RUN_PROGRAM(std::nullopt); }));
    EXPECT_EQ(con.row(24),
              "Unsaved tables of an earlier run are in RECOVER2.ZVT and RECOVER10.ZVT.");
    // The note takes row 24 under the overview, so the prompt moves down to row 25.
    EXPECT_EQ(con.row(25), "ZORVAT>");
}

TEST(RecoveryAtStart, NoRecoveryZijNoLine) {
    testing::TempDir dir;
    testing::ScriptedConsole con;
    EXPECT_TRUE(con.run_until_keys_run_out([] { RUN_PROGRAM(std::nullopt); }));
    // Without recovery files the prompt keeps its usual place on row 24.
    EXPECT_EQ(con.row(24), "ZORVAT>");
}

}  // namespace
}  // namespace zorvat
