/*
 * Checks render_screen, which turns the difference between the screen a terminal shows and the one
 * wanted into one string of escape sequences, and sgr_colours, which maps a PC attribute byte to
 * ANSI colour parameters. The fixed-output tests pin the exact bytes of each update. A non-empty
 * update is wrapped in BEGIN and END and moves with 1-based row;column positions. It sets colours
 * only where they change, resets them with 0m and ends by placing the cursor. A small Terminal
 * model then replays seeded random updates and, after every step, compares what it would show with
 * the wanted screen, cell by cell.
 */
#include "platform/terminal_render.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace zorvat {
namespace {

// Code page 437 as a terminal should show it, byte 0 as a blank and 0xFF as no-break space.
const char* const CP437_ROWS[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼", "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  " !\"#$%&'()*+,-./", "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno",  "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  "áíóúñÑªº¿⌐¬½¼¡«»",  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  "αßΓπΣσµτΦΘΩδ∞φε∩",  "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// The UTF-8 text of every byte, split from the rows above.
std::vector<std::string> expected_glyphs() {
    std::vector<std::string> glyphs;
    for (const char* row : CP437_ROWS) {
        const std::string s = row;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A byte of the form 10xxxxxx continues the UTF-8 sequence of the glyph before it, so
            // it is appended; any other byte starts a new glyph. Sixteen rows of sixteen glyphs
            // give the 256 entries, indexed by byte value, that EveryCodePage437ByteBecomesItsUtf8
            // asserts.
            if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
                glyphs.back() += s[i];
            else
                glyphs.emplace_back(1, s[i]);
        }
    }
    return glyphs;
}

// An update opens by turning on synchronised-output mode 2026 and hiding the cursor with mode 25,
// and closes by undoing both in reverse order; the replay Terminal counts 2026 as a depth that
// must be back at zero after each update.
const std::string BEGIN = "\x1b[?2026h\x1b[?25l";
const std::string END = "\x1b[?25h\x1b[?2026l";

// The expected strings show that a value-initialised Screen renders as spaces in attribute 0x07
// (37;40), with the cursor at the top-left corner.
Screen blank_screen() {
    return Screen{};
}

// With nothing to change, not even the wrapping BEGIN and END are written, so an idle frame costs
// no output.
TEST(Render, AnUnchangedScreenWritesNothing) {
    Screen s = blank_screen();
    s.at(3, 4) = Cell{'x', 0x1E};
    s.cursor_x = 10;
    s.cursor_shape = CursorShape::Block;
    EXPECT_EQ(render_screen(s, s, false), "");
}

// A cell whose third field holds a character is shown as that character's UTF-8, while its colours
// still come from the attribute; the byte '?' beside it is not written.
TEST(Render, ACellOfACharacterBeyondCodePage437ShowsIt) {
    const Screen shown = blank_screen();
    Screen wanted = shown;
    wanted.at(5, 3) = Cell{'?', 0x1E, U'\u0632'};
    EXPECT_EQ(render_screen(shown, wanted, false),
              BEGIN + "\x1b[4;6H\x1b[0;93;44m\u0632\x1b[0m\x1b[1;1H" + END);
}

// Trace: cell (5, 3) becomes row 4, column 6 in the 1-based move; attribute 0x1E gives 93;44;
// after the run the colours are reset and the cursor, still at (0, 0), is placed at 1;1.
TEST(Render, OneChangedCellWritesOneShortRun) {
    const Screen shown = blank_screen();
    Screen wanted = shown;
    wanted.at(5, 3) = Cell{'A', 0x1E};
    EXPECT_EQ(render_screen(shown, wanted, false),
              BEGIN + "\x1b[4;6H\x1b[0;93;44mA\x1b[0m\x1b[1;1H" + END);
}

// A change of cursor alone sends only its position: (79, 24) is written as 25;80, with no colours
// and no cursor shape.
TEST(Render, OnlyTheCursorMoved) {
    const Screen shown = blank_screen();
    Screen wanted = shown;
    wanted.cursor_x = 79;
    wanted.cursor_y = 24;
    EXPECT_EQ(render_screen(shown, wanted, false), BEGIN + "\x1b[25;80H" + END);
}

// The shape follows the position, 2 for Block and 4 for Normal. The last check renders from a
// Block screen to a Block screen with one changed cell, so any " q" in that output would be a
// shape sent without need.
TEST(Render, TheCursorShapeIsSentOnlyWhenItChanges) {
    const Screen shown = blank_screen();
    Screen wanted = shown;
    wanted.cursor_shape = CursorShape::Block;
    EXPECT_EQ(render_screen(shown, wanted, false), BEGIN + "\x1b[1;1H\x1b[2 q" + END);
    EXPECT_EQ(render_screen(wanted, shown, false), BEGIN + "\x1b[1;1H\x1b[4 q" + END);
    wanted.at(0, 0).ch = 'z';
    Screen block = shown;
    block.cursor_shape = CursorShape::Block;
    EXPECT_EQ(render_screen(block, wanted, false).find(" q"), std::string::npos);
}

// Cells 10 and 14 are four apart, so the three blanks between them are repainted to keep one run;
// the fifteen unchanged cells before 30 are crossed by a fresh move instead. Colours are sent
// once, since all these cells share attribute 0x07.
TEST(Render, NearChangesShareARunAndFarOnesDoNot) {
    const Screen shown = blank_screen();
    Screen wanted = shown;
    wanted.at(10, 0).ch = 'a';
    wanted.at(14, 0).ch = 'b';  // three unchanged cells between: repainted
    wanted.at(30, 0).ch = 'c';
    EXPECT_EQ(render_screen(shown, wanted, false),
              BEGIN + "\x1b[1;11H\x1b[0;37;40ma   b\x1b[1;31Hc\x1b[0m\x1b[1;1H" + END);
}

// One attribute byte and the SGR parameters it must give, both from sgr_colours and right before
// the character in a rendered cell.
struct ColourCase {
    std::uint8_t attr;
    const char* sgr;
};

class RenderColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RenderColours, MapThePcColoursToAnsi) {
    EXPECT_EQ(sgr_colours(GetParam().attr), GetParam().sgr);
    const Screen shown = blank_screen();
    Screen wanted = shown;
    wanted.at(0, 0) = Cell{'x', GetParam().attr};
    EXPECT_NE(
        render_screen(shown, wanted, false).find(std::string("\x1b[0;") + GetParam().sgr + "mx"),
        std::string::npos);
}

// The low three bits pick a colour in PC order and bit 3 brightens the foreground: 0x1E has
// foreground 0xE, brown made bright, which is 93, and background 1, blue, which is 44. Bit 7 in
// 0x9E adds only blink and changes nothing here.
INSTANTIATE_TEST_SUITE_P(Schemes, RenderColours,
                         ::testing::Values(ColourCase{0x1E, "93;44"},  // yellow on blue
                                           ColourCase{0x1F, "97;44"},  // white on blue
                                           ColourCase{0x4E, "93;41"},  // yellow on red
                                           ColourCase{0x1A, "92;44"},  // light green on blue
                                           ColourCase{0x07, "37;40"},  // light grey on black
                                           ColourCase{0x9E, "93;44"},  // blink is not shown
                                           ColourCase{0x08, "90;40"},  // dark grey
                                           ColourCase{0x63, "36;43"},  // cyan on brown
                                           ColourCase{0x70, "30;47"},  // black on light grey
                                           ColourCase{0x5C, "91;45"},  // light red on magenta
                                           ColourCase{0x29, "94;42"},  // light blue on green
                                           ColourCase{0x3D, "95;46"},  // light magenta on cyan
                                           ColourCase{0x0B, "96;40"}),
                         ::zorvat::testing::ParamName());  // light cyan

TEST(Render, EveryCodePage437ByteBecomesItsUtf8) {
    const std::vector<std::string> glyphs = expected_glyphs();
    ASSERT_EQ(glyphs.size(), 256u);
    Screen shown = blank_screen();
    // The shown cell holds '?', so every other byte, the blank and 0 included, is a change and
    // gets rendered; '?' itself is skipped, since it would render nothing.
    shown.at(0, 0).ch = '?';
    for (int b = 0; b < 256; ++b) {
        Screen wanted = shown;
        wanted.at(0, 0).ch = static_cast<std::uint8_t>(b);
        if (b == '?') continue;
        EXPECT_EQ(render_screen(shown, wanted, false), BEGIN + "\x1b[1;1H\x1b[0;37;40m" +
                                                           glyphs[static_cast<std::size_t>(b)] +
                                                           "\x1b[0m\x1b[1;1H" + END)
            << "byte " << b;
    }
}

// A small terminal: enough of one to replay what the renderer writes.
struct Terminal {
    // A cell as the replay terminal keeps it: the UTF-8 text written there and the SGR parameters
    // in force when it was written.
    struct Glyph {
        std::string text = " ";
        std::string sgr = "";
        bool operator==(const Glyph&) const = default;
    };
    // Cells in row-major order, as at() indexes them; x and y are the 0-based cursor, and error,
    // once set, stops apply() from taking any more input.
    std::array<Glyph, SCREEN_COLS * SCREEN_ROWS> cells{};
    int x = 0, y = 0;
    std::string sgr;
    bool cursor_visible = true;
    std::string cursor_style;
    int sync_depth = 0;
    std::string error;

    Glyph& at(int cx, int cy) { return cells[static_cast<std::size_t>(cy * SCREEN_COLS + cx)]; }

    // Plain bytes, grouped with their UTF-8 continuation bytes, are written at the cursor, which
    // then moves right without wrapping, so text past the last column or row is an error rather
    // than silently lost.
    void apply(const std::string& s) {
        std::size_t i = 0;
        while (i < s.size() && error.empty()) {
            if (s[i] != '\x1b') {
                std::size_t n = 1;
                while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
                    ++n;
                if (x >= SCREEN_COLS || y >= SCREEN_ROWS) error = "text outside the screen";
                if (!error.empty()) return;
                at(x, y) = Glyph{s.substr(i, n), sgr};
                ++x;
                i += n;
                continue;
            }
            if (i + 1 >= s.size() || s[i + 1] != '[') {
                error = "not a CSI";
                return;
            }
            std::size_t j = i + 2;
            // Parameter and intermediate bytes all lie below 0x40 and the first byte at or above
            // it ends the sequence, so in "2 q" the space stays in params and the cursor style is
            // stored as "2 ".
            while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x40)
                ++j;
            if (j >= s.size()) {
                error = "unfinished CSI";
                return;
            }
            const std::string params = s.substr(i + 2, j - i - 2);
            const char final = s[j];
            i = j + 1;
            if (final == 'H') {
                const auto semi = params.find(';');
                // Positions are 1-based row;column: "25;80" gives y 24 and x 79, and an empty
                // parameter list, as in ESC[H, goes to the corner.
                y = params.empty() ? 0 : std::stoi(params.substr(0, semi)) - 1;
                x = semi == std::string::npos ? 0 : std::stoi(params.substr(semi + 1)) - 1;
            } else if (final == 'm') {
                // Only "0" alone resets; any other SGR is taken to begin with "0;", which is
                // dropped, so "0;93;44" is kept as "93;44", the form sgr_colours returns.
                sgr = params == "0" ? "" : params.substr(2);
            } else if (final == 'J' && params == "2") {
                // A clear fills every cell with the current colours; the full redraw resets them
                // first, so each cell must then be painted again to match expected_glyph.
                for (Glyph& g : cells)
                    g = Glyph{" ", sgr};
            } else if (final == 'h' || final == 'l') {
                // Only modes 25 and 2026 are known; 2026 is counted, so an unmatched begin or end
                // shows as a non-zero depth.
                if (params == "?25")
                    cursor_visible = final == 'h';
                else if (params == "?2026")
                    sync_depth += final == 'h' ? 1 : -1;
                else
                    error = "unknown mode " + params;
            } else if (final == 'q') {
                cursor_style = params;
            } else {
                error = std::string("unknown final ") + final;
            }
        }
    }
};

// The glyphs a terminal shows for a screen, taken from the tables above.
Terminal::Glyph expected_glyph(const Cell& c) {
    // The glyph is looked up by the byte alone, so this matches only cells without a character of
    // their own, which random_change never makes.
    static const std::vector<std::string> glyphs = expected_glyphs();
    return Terminal::Glyph{glyphs[c.ch], sgr_colours(c.attr)};
}

// Rewrites `changes` randomly picked cells, a position possibly more than once, giving each a new
// byte and every third one a new attribute too. The cursor position and shape are drawn afresh on
// every call, so even zero changes may move the cursor.
Screen random_change(std::mt19937& rng, const Screen& base, int changes) {
    Screen s = base;
    std::uniform_int_distribution<int> pos(0, SCREEN_COLS * SCREEN_ROWS - 1), byte(0, 255);
    for (int k = 0; k < changes; ++k) {
        Cell& c = s.cells[static_cast<std::size_t>(pos(rng))];
        c.ch = static_cast<std::uint8_t>(byte(rng));
        if (k % 3 == 0) c.attr = static_cast<std::uint8_t>(byte(rng));
    }
    s.cursor_x = pos(rng) % SCREEN_COLS;
    s.cursor_y = pos(rng) % SCREEN_ROWS;
    s.cursor_shape = byte(rng) % 2 ? CursorShape::Block : CursorShape::Normal;
    return s;
}

// Whatever the changes, replaying the updates leaves the terminal showing the screen.
TEST(Render, ReplayedUpdatesShowTheWantedScreen) {
    // The fixed seed replays the same sequence on every run. The first update is a full redraw
    // over a default Screen; later ones are incremental, and every seventh step changes no cell.
    std::mt19937 rng(437);
    Terminal term;
    Screen shown;
    Screen wanted = random_change(rng, Screen{}, 500);
    term.apply(render_screen(shown, wanted, true));
    for (int step = 0; step < 60; ++step) {
        ASSERT_EQ(term.error, "") << "step " << step;
        for (int y = 0; y < SCREEN_ROWS; ++y)
            for (int x = 0; x < SCREEN_COLS; ++x)
                ASSERT_EQ(term.at(x, y), expected_glyph(wanted.at(x, y)))
                    << "step " << step << " cell " << x << "," << y;
        EXPECT_EQ(term.x, wanted.cursor_x);
        EXPECT_EQ(term.y, wanted.cursor_y);
        // The full redraw sends the shape even when it is unchanged, so the style is known from
        // the first update on.
        EXPECT_EQ(term.cursor_style, wanted.cursor_shape == CursorShape::Block ? "2 " : "4 ");
        EXPECT_TRUE(term.cursor_visible);
        EXPECT_EQ(term.sync_depth, 0);
        EXPECT_EQ(term.sgr, "");
        shown = wanted;
        wanted = random_change(rng, shown, step % 7 == 0 ? 0 : step * 5);
        term.apply(render_screen(shown, wanted, false));
    }
}

TEST(Render, AFullRedrawClearsAndPaintsEveryRow) {
    const Screen s = blank_screen();
    const std::string out = render_screen(s, s, true);
    // rfind from position 0 can only match at the start: the output must open with BEGIN, a reset,
    // home and clear, then row 1 with its colours.
    EXPECT_EQ(out.rfind(BEGIN + "\x1b[0m\x1b[H\x1b[2J\x1b[1;1H\x1b[0;37;40m", 0), 0u);
    for (int row = 2; row <= SCREEN_ROWS; ++row)  // row 1 begins with the colours
        EXPECT_NE(out.find("\x1b[" + std::to_string(row) + ";1H" + std::string(80, ' ')),
                  std::string::npos)
            << "row " << row;
    // The shape is sent even though it equals the shown one.
    EXPECT_NE(out.find("\x1b[4 q"), std::string::npos);
}

}  // namespace
}  // namespace zorvat
