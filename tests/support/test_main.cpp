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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The listener list takes ownership of what it is given.
    ::testing::UnitTest::GetInstance()->listeners().Append(
        std::make_unique<ResetProgramState>().release());
    return RUN_ALL_TESTS();
}
