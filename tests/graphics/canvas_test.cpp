/*
 * Checks line drawing, bars and clearing on the canvas, first through draw_line and then through
 * graph:: calls that draw into the global GRAPH canvas. Results are compared as sets of
 * coordinates of one colour, so the order of drawing does not matter. The fixture sets 640×480 VGA
 * mode before each of its tests.
 */
#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "graphics/graph.h"
#include "graphics/graphics_state.h"

namespace zorvat {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Keeps the coordinates of every pixel of the given colour; the set ignores order and allows
// lookups of single points.
Pixels canvas_pixels_of(const Canvas& c, std::uint8_t color) {
    Pixels out;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) == color) out.insert({x, y});
    return out;
}

struct CanvasLineCase {
    int dx, dy;
};

void PrintTo(const CanvasLineCase& c, std::ostream* os) {
    *os << "(" << c.dx << "," << c.dy << ")";
}

class CanvasLineOctants : public ::testing::TestWithParam<CanvasLineCase> {};

// From (20, 20) in every octant and along the axes and diagonals: the end points, one pixel
// per step of the major axis, each within half a pixel of the true line, halves rounded
// toward the second point.
TEST_P(CanvasLineOctants, StepsAlongTheMajorAxis) {
    const auto [dx, dy] = GetParam();
    Canvas c = make_canvas(41, 41);
    draw_line(c, 20, 20, 20 + dx, 20 + dy, 14, SOLID_PATTERN);
    const Pixels got = canvas_pixels_of(c, 14);
    // The longer extent gives one pixel per unit, plus the first pixel: (10, 3) gives 11 pixels
    // and (0, 0) gives one.
    const int major = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(major + 1));
    EXPECT_TRUE(got.count({20, 20}));
    EXPECT_TRUE(got.count({20 + dx, 20 + dy}));
    // Exact diagonals count as x-major; there the exact offset across is a whole number whichever
    // axis is chosen.
    const bool x_major = std::abs(dx) >= std::abs(dy);
    for (int i = 0; i <= major; ++i) {
        const int along = x_major ? (dx < 0 ? -i : i) : (dy < 0 ? -i : i);
        int found = 0;
        for (const auto& [x, y] : got) {
            if ((x_major ? x - 20 : y - 20) != along) continue;
            ++found;
            // The offset across, in units of 1 / (2 major): within one half of the exact.
            const long long minor = x_major ? y - 20 : x - 20;
            const long long total = x_major ? dy : dx;
            // err / (2 major) is the pixel's offset from the exact line. For (10, 3) at step 5 the
            // exact offset is 1.5: y = 21 gives err -10 and y = 22 gives 10, both halves, and the
            // tie check accepts only y = 22.
            const long long err = 2 * (minor * major - static_cast<long long>(i) * total);
            EXPECT_LE(std::llabs(err), major) << "step " << i;
            if (std::llabs(err) == major) {  // a half: toward the second point
                EXPECT_EQ(err > 0, total > 0) << "step " << i;
            }
        }
        // Exactly one pixel per step; together with the size check, this allows no stray pixels.
        EXPECT_EQ(found, 1) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllDirections, CanvasLineOctants,
    ::testing::Values(CanvasLineCase{10, 3}, CanvasLineCase{3, 10}, CanvasLineCase{-3, 10},
                      CanvasLineCase{-10, 3}, CanvasLineCase{-10, -3}, CanvasLineCase{-3, -10},
                      CanvasLineCase{3, -10}, CanvasLineCase{10, -3}, CanvasLineCase{4, 2},
                      CanvasLineCase{-4, -2}, CanvasLineCase{15, 0}, CanvasLineCase{0, -15},
                      CanvasLineCase{7, 7}, CanvasLineCase{-7, 7}, CanvasLineCase{0, 0}));

// The two directions give different pixels at x = 1: from (0,0) the exact y of 0.5 rounds up to 1,
// and from (4,2) the exact y of 0.5 rounds down to 0.
TEST(CanvasLine, HalvesGoTowardTheSecondPoint) {
    Canvas forth = make_canvas(5, 3);
    draw_line(forth, 0, 0, 4, 2, 1, SOLID_PATTERN);
    EXPECT_EQ(canvas_pixels_of(forth, 1), (Pixels{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    Canvas back = make_canvas(5, 3);
    draw_line(back, 4, 2, 0, 0, 1, SOLID_PATTERN);
    EXPECT_EQ(canvas_pixels_of(back, 1), (Pixels{{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}));
}

TEST(CanvasLine, IsClippedAtTheEdges) {
    Canvas c = make_canvas(10, 10);
    // Both end points lie off the 10-wide canvas, so only columns 0 to 9 of row 3 are coloured.
    draw_line(c, -5, 3, 14, 3, 2, SOLID_PATTERN);
    Pixels row;
    for (int x = 0; x < 10; ++x)
        row.insert({x, 3});
    EXPECT_EQ(canvas_pixels_of(c, 2), row);
}

class CanvasGraph : public ::testing::Test {
  protected:
    // A fatal failure here skips the test body.
    void SetUp() override {
        std::int16_t driver = graph::VGA_DRIVER, mode = graph::MODE_640X480;
        graph::INITGRAPH(driver, mode, "test");
        ASSERT_EQ(graph::GRAPHRESULT(), graph::GR_OK);
    }
};

// Pixel i from the first point is drawn when bit i mod 16 of 0x4444 is set; every line
// starts its pattern anew.
TEST_F(CanvasGraph, DottedLinesStartTheirPatternAtTheFirstPoint) {
    graph::SETCOLOR(14);
    graph::SETLINESTYLE(graph::USER_LINE, 0x4444, 1);
    graph::LINE(2, 5, 40, 5);
    Pixels expected;
    // 0x4444 has bits 2, 6, 10 and 14 set, so from x = 2 every fourth pixel is on, from x = 4 up
    // to x = 40.
    for (int x = 2; x <= 40; ++x)
        if ((x - 2) % 4 == 2) expected.insert({x, 5});
    // The second segment restarts its pattern at (105, 0), which gives (105, 2) and (105, 6). The
    // shared corner is pixel 0 of that segment and pixel 5 of the first, so it stays off.
    graph::MOVETO(100, 0);
    graph::LINETO(105, 0);
    graph::LINETO(105, 9);
    expected.insert({102, 0});
    expected.insert({105, 2});
    expected.insert({105, 6});
    EXPECT_EQ(canvas_pixels_of(GRAPH.canvas, 14), expected);
}

TEST_F(CanvasGraph, BarTakesCornersInEitherOrderAndIsClipped) {
    graph::SETFILLSTYLE(graph::SOLID_FILL, 13);
    // The corners come reversed and run past the left edge: only x 0 to 5 and y 2 to 5 are filled.
    graph::BAR(5, 5, -3, 2);
    graph::BAR(639, 479, 636, 900);
    Pixels expected;
    for (int y = 2; y <= 5; ++y)
        for (int x = 0; x <= 5; ++x)
            expected.insert({x, y});
    for (int y = 479; y <= 479; ++y)
        for (int x = 636; x <= 639; ++x)
            expected.insert({x, y});
    EXPECT_EQ(canvas_pixels_of(GRAPH.canvas, 13), expected);
}

TEST_F(CanvasGraph, CleardeviceClearsWithTheBackgroundAndForgetsTheRecord) {
    graph::SETCOLOR(14);
    graph::LINE(0, 0, 50, 50);
    graph::SETBKCOLOR(1);
    graph::CLEARDEVICE();
    EXPECT_EQ(canvas_pixels_of(GRAPH.canvas, 1).size(), 640u * 480u);
    // The record keeps only the clear, not the line drawn before it.
    ASSERT_EQ(GRAPH.canvas.record.size(), 1u);
    EXPECT_EQ(GRAPH.canvas.record[0].kind, DrawKind::Clear);
    EXPECT_EQ(graph::GETMAXX(), 639);
    EXPECT_EQ(graph::GETMAXY(), 479);
}

}  // namespace
}  // namespace zorvat
