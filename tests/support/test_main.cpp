// The test program: every test starts from the program's start state, whatever the test
// before it left behind (a table, an open zij, an armed file fault, a history list).
#include <gtest/gtest.h>

#include <memory>

#include "shell/shell_state.h"
#include "support/graph_support.h"

namespace {

struct ResetProgramState : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        zorvat::reset_program_state();
        zorvat::testing::install_test_graphics();
    }
};

}  // namespace

#ifdef ZORVAT_SANITIZED
// SDL starts the session bus when it probes a display and keeps its buffer for the life of
// the process: the library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The listener list takes ownership of what it is given.
    ::testing::UnitTest::GetInstance()->listeners().Append(
        std::make_unique<ResetProgramState>().release());
    return RUN_ALL_TESTS();
}
