/*
 * Checks that choose_graph_mode maps a screen width and height to a mode with its FH, FN and D
 * values. A screen that exceeds none of the windows in both directions gets mode -1 and zeros.
 */
#include "estimate/graph_mode.h"

#include <gtest/gtest.h>

namespace zorvat {
namespace {

struct GraphModeCase {
    std::int32_t width, height;
    std::int16_t mode, FH, FN, D;
};

// Failure messages show only the screen size, such as 641x481, instead of the raw bytes of the
// case.
void PrintTo(const GraphModeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class GraphModeChoice : public ::testing::TestWithParam<GraphModeCase> {};

TEST_P(GraphModeChoice, TakesTheLargestWindowTheScreenExceeds) {
    const GraphModeCase& c = GetParam();
    const GRAPH_MODE_CHOICE got = choose_graph_mode(c.width, c.height);
    EXPECT_EQ(got.mode, c.mode);
    EXPECT_EQ(got.FH, c.FH);
    EXPECT_EQ(got.FN, c.FN);
    EXPECT_EQ(got.D, c.D);
}

// Each threshold is tested from both sides: 641x481 gets mode 4, while 640x481 and 641x480 get -1.
// 2000x600 stays at mode 4 because a height of 600 does not exceed 600.
INSTANTIATE_TEST_SUITE_P(
    Screens, GraphModeChoice,
    ::testing::Values(GraphModeCase{641, 481, 4, 14, 12, 0}, GraphModeCase{640, 481, -1, 0, 0, 0},
                      GraphModeCase{641, 480, -1, 0, 0, 0}, GraphModeCase{0, 0, -1, 0, 0, 0},
                      GraphModeCase{800, 600, 4, 14, 12, 0}, GraphModeCase{801, 601, 6, 16, 14, 2},
                      GraphModeCase{1024, 768, 6, 16, 14, 2},
                      GraphModeCase{1025, 769, 7, 18, 16, 4},
                      GraphModeCase{2000, 600, 4, 14, 12, 0},
                      GraphModeCase{3840, 2160, 7, 18, 16, 4}));

}  // namespace
}  // namespace zorvat
