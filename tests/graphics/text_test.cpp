/*
 * Checks text drawn by OUTTEXT and OUTTEXTXY in 800×600 VGA mode with the test glyphs: metrics,
 * widths and advance, the nine justifications, upward text and a few special glyphs. Most tests
 * compare whole renderings. drawn clears the canvas, draws one string and returns its lit pixels,
 * so two renderings can be compared as sets.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "base/cp437.h"
#include "graphics/canvas.h"
#include "graphics/graph.h"
#include "graphics/graphics_state.h"
#include "support/graph_support.h"

namespace zorvat {
namespace {

using TextPixels = std::set<std::pair<int, int>>;

// Counts every pixel that is not colour 0 as drawn.
TextPixels text_pixels_of(const Canvas& c) {
    TextPixels out;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) != 0) out.insert({x, y});
    return out;
}

class GraphText : public ::testing::Test {
  protected:
    void SetUp() override {
        std::int16_t driver = graph::VGA_DRIVER, mode = graph::MODE_800X600;
        graph::INITGRAPH(driver, mode, "text");
        ASSERT_EQ(graph::GRAPHRESULT(), graph::GR_OK);
        graph::SETCOLOR(14);
    }
    // What the text draws on a cleared canvas.
    TextPixels drawn(int x, int y, const std::string& text) {
        // Clearing first keeps each rendering free of pixels left by the one before.
        graph::CLEARDEVICE();
        graph::OUTTEXTXY(x, y, text);
        return text_pixels_of(GRAPH.canvas);
    }
};

TEST_F(GraphText, LiberationSansAtTwelvePixelsHasItsMetrics) {
    FaceMetrics m;
    ASSERT_TRUE(testing::test_glyphs().metrics(SANS_FONT, 12, m));
    // The justification test uses these two values: at size 12, top puts the baseline at y + 11
    // and v = 1 puts it at y - 3.
    EXPECT_EQ(m.ascender, 11);
    EXPECT_EQ(m.descender, 3);
}

TEST_F(GraphText, TextwidthAddsUpAndOuttextAdvancesByIt) {
    for (const int font : {SANS_FONT, FIXED_FONT}) {
        graph::SETTEXTSTYLE(font, 0, 14);
        const int whole = graph::TEXTWIDTH("0;59,8,20 per day");
        EXPECT_GT(whole, 0);
        // The widths must add up at any split, so no spacing may depend on the neighbouring piece.
        EXPECT_EQ(whole, graph::TEXTWIDTH("0;59,8") + graph::TEXTWIDTH(",20 per") +
                             graph::TEXTWIDTH(" day"));
        graph::MOVETO(10, 40);
        graph::OUTTEXT("0;59,8");
        graph::OUTTEXT(",20 per day");
        // The two OUTTEXT calls together move the current point from 10 by the whole width.
        EXPECT_EQ(GRAPH.cp_x, 10 + whole);
    }
    graph::SETTEXTSTYLE(FIXED_FONT, 0, 14);
    // In the fixed font a space has the same advance as i.
    EXPECT_EQ(graph::TEXTWIDTH("          "), 10 * graph::TEXTWIDTH("i"));
}

// Each justification is the left/baseline rendering moved by the anchor rule: left, centre
// (half the width, rounded down) or right; top (baseline at y + ascender), bottom (baseline
// at y - descender) or the baseline itself.
TEST_F(GraphText, NineJustificationsFollowTheAnchorRule) {
    for (const int size : {12, 16}) {
        graph::SETTEXTSTYLE(SANS_FONT, 0, size);
        FaceMetrics m;
        ASSERT_TRUE(testing::test_glyphs().metrics(SANS_FONT, size, m));
        const std::string text = "Hg Mean 17;2";
        const int w = graph::TEXTWIDTH(text);
        for (int h = 0; h <= 2; ++h)
            for (int v = 0; v <= 2; ++v) {
                graph::SETTEXTJUSTIFY(h, v);
                const TextPixels got = drawn(300, 200, text);
                // Integer halving: a width of 101 puts the centred pen at 250.
                const int pen = h == 0 ? 300 : h == 1 ? 300 - w / 2 : 300 - w;
                const int baseline = v == 0 ? 200 + m.ascender : v == 1 ? 200 - m.descender : 200;
                // Left/baseline is the reference rendering, which the shifted point must
                // reproduce.
                graph::SETTEXTJUSTIFY(0, 2);
                EXPECT_EQ(got, drawn(pen, baseline, text)) << "h " << h << " v " << v;
            }
    }
}

// Reading upwards is the horizontal rendering turned a quarter to the left about the
// anchor's corner: the pixel at (x + dx, y + dy) goes to (x + dy, y - dx - 1).
TEST_F(GraphText, UpwardTextIsTheHorizontalTextTurned) {
    graph::SETTEXTSTYLE(SANS_FONT, 0, 14);
    for (const auto& [h, v] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{1, 1}}) {
        graph::SETTEXTJUSTIFY(h, v);
        const TextPixels flat = drawn(300, 300, "number of errors");
        // The style is set to 90 only for the upward drawing and is set back for the next pass.
        graph::SETTEXTSTYLE(SANS_FONT, 90, 14);
        const TextPixels up = drawn(300, 300, "number of errors");
        graph::SETTEXTSTYLE(SANS_FONT, 0, 14);
        TextPixels turned;
        for (const auto& [x, y] : flat)
            turned.insert({300 + (y - 300), 300 - (x - 300) - 1});
        // Stops the test from passing when both sets are empty.
        EXPECT_FALSE(flat.empty());
        EXPECT_EQ(up, turned) << "h " << h << " v " << v;
    }
}

TEST_F(GraphText, MarkersAndAccentsHaveGlyphs) {
    graph::SETTEXTSTYLE(SANS_FONT, 0, 16);
    graph::SETTEXTJUSTIFY(0, 2);
    const TextPixels upper = drawn(100, 100, std::string("▀"_cp));
    const TextPixels lower = drawn(100, 100, std::string("▄"_cp));
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    // The upper half block lies wholly above the lower one.
    int upper_bottom = 0, lower_top = 1000;
    for (const auto& p : upper)
        upper_bottom = std::max(upper_bottom, p.second);
    for (const auto& p : lower)
        lower_top = std::min(lower_top, p.second);
    EXPECT_LT(upper_bottom, lower_top);
    const TextPixels left = drawn(100, 100, std::string("«"_cp));
    const TextPixels right = drawn(100, 100, std::string("»"_cp));
    EXPECT_FALSE(left.empty());
    EXPECT_NE(left, right);
    const TextPixels e_acute = drawn(100, 100, std::string("é"_cp));
    const TextPixels e = drawn(100, 100, "e");
    // Sets are sorted, as std::includes needs. Every pixel of e must also be lit in é, which adds
    // at least one more.
    EXPECT_TRUE(std::includes(e_acute.begin(), e_acute.end(), e.begin(), e.end()));
    EXPECT_GT(e_acute.size(), e.size());
}

}  // namespace
}  // namespace zorvat
