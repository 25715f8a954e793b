// The error-count graph of LNE on the scripted console and the offscreen window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "data/data_state.h"
#include "estimate/error_graph.h"
#include "estimate/estimate_state.h"
#include "graphics/graph.h"
#include "graphics/graphics_state.h"
#include "platform/files.h"
#include "platform/glyphs.h"
#include "platform/sdl_window.h"
#include "support/graph_support.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;

// The texts drawn since the window was cleared, in order.
std::vector<DrawOp> errsession_texts() {
    std::vector<DrawOp> out;
    for (const DrawOp& op : GRAPH.canvas.record)
        if (op.kind == DrawKind::Text) out.push_back(op);
    return out;
}

// A linear search through every text drawn; true only on an exact match.
bool errsession_drew(const std::string& text) {
    for (const DrawOp& op : errsession_texts())
        if (op.text == text) return true;
    return false;
}

// Collected years of 30 Arabic years and days, as the text results' tests have them.
TABLE* errsession_table() {
    // The collected-years subtable, with step 30, is the one shown first (stage one names
    // "COLLECTED YEARS" and "mean motion per 30 years"). The days subtable is the one 'd' switches
    // to.
    return add_table({.name = "Moon & Sun",
                      .mpd = "0;0,3,23",
                      .subtables = {{.period = COL,
                                     .values = {"110;0", "120;0", "130;0", "140;0"},
                                     .numsex = 2,
                                     .epoch = 600,
                                     .step = 30},
                                    {.period = DAY, .values = {"0;0,3", "0;0,7", "0;0,10"}}},
                      .epoch_value = "100;0"});
}

// Days whose intervals n + n^2/1000 (to two places) are apart, but for the last, which
// agrees with the one before it: a long list with the least count near its end.
TABLE* errsession_long_table() {
    std::vector<std::string> values;
    for (int n = 1; n <= 40; ++n) {
        // m equals n except at 40, where 39 makes the last interval agree with the one before it.
        const int m = n == 40 ? 39 : n;
        // n (1 + m / 1000) degrees in seconds, rounded.
        const long long twice = 2LL * n * (3600000LL + 3600LL * m) / 1000;
        const long long seconds = (twice + 1) / 2;
        values.push_back(std::to_string(seconds / 3600) + ";" + std::to_string(seconds / 60 % 60) +
                         "," + std::to_string(seconds % 60));
    }
    return add_table({.name = "Long",
                      .mpd = "1;0",
                      .subtables = {{.period = DAY, .values = values, .numsex = 2}}});
}

TEST(ErrorGraphSession, StageOneShowsTheIntervalsUnderTheTitle) {
    ScriptedConsole con("y<ret><ret>");
    errsession_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_TRUE(testing::test_window().is_open);
    EXPECT_EQ(testing::test_window().caption, "Mean Motions - Least Number of Error Criterion");
    EXPECT_EQ(GRAPHMODE, graph::MODE_640X480);
    EXPECT_TRUE(errsession_drew("Moon & Sun"));
    EXPECT_TRUE(errsession_drew("LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)"));
    EXPECT_TRUE(errsession_drew("COLLECTED YEARS"));
    EXPECT_TRUE(errsession_drew("argument"));
    EXPECT_TRUE(errsession_drew("mean motion per 30 years"));
    // Four bars in light magenta, the last on row MY.
    int bars = 0;
    for (const DrawOp& op : GRAPH.canvas.record)
        bars += op.kind == DrawKind::Line && op.color == 13;
    EXPECT_EQ(bars, 4);
    // The last bar lies on row MID_Y and crosses the middle column 320.
    EXPECT_EQ(GRAPH.canvas.at(320, MID_Y), 13);
}

// One usable value: one bar over the whole axis on row MY; then least 0: the label 1 on the
// top line and 0 with its dotted line on MY.
TEST(ErrorGraphSession, OneUsableValue) {
    ScriptedConsole con("y<ret>");
    add_table({.subtables = {{.period = DAY, .values = {"0;59"}}}});
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    // The single bar covers every column from 30 to MAX_X - 10 on row MID_Y.
    for (int x = 30; x <= MAX_X - 10; ++x)
        ASSERT_EQ(GRAPH.canvas.at(x, MID_Y), 13) << x;
    // The extra space goes on to the least-count stage, whose labels are drawn at x 28.
    ScriptedConsole con2("y<ret> ");
    add_table({.subtables = {{.period = DAY, .values = {"0;59"}}}});
    ASSERT_TRUE(con2.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    std::vector<std::pair<std::string, int>> labels;
    for (const DrawOp& op : errsession_texts())
        if (op.x1 == 28) labels.push_back({op.text, op.y1});
    // Each label's y is its line's row plus 6 - 3: the top line at row 34, the other at MID_Y.
    EXPECT_EQ(labels,
              (std::vector<std::pair<std::string, int>>{{"1", 34 + 6 - 3}, {"0", MID_Y + 6 - 3}}));
    EXPECT_EQ(LASTDISPLAYLINE, 2);
    EXPECT_EQ(MINLINE, 1);
}

TEST(ErrorGraphSession, ValuesButNoneUsableShowNoData) {
    ScriptedConsole con("y<ret>x<esc>");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = {"0;59"}}}});
    // Marking the subtable's value undefined at OFFSET + 1 leaves the table with values but none
    // it can use.
    SETUNDEFINED(t->CR[static_cast<std::size_t>(t->INFOLIST[DAY].OFFSET + 1)]);
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_TRUE(errsession_drew("No data available."));
    // The notice beeps once and, after the keys, the window is closed and the message also shows
    // on the console.
    EXPECT_EQ(con.beeps(), 1);
    EXPECT_FALSE(testing::test_window().is_open);
    EXPECT_TRUE(con.showed("No data available"));
}

// The list lines the window shows now: those of the last drawing of the text area.
std::vector<DrawOp> errsession_shown_ops() {
    std::vector<DrawOp> shown;
    // List lines are drawn at x = the width of ten blanks in the fixed font, plus 2.
    const int column = [] {
        graph::SETTEXTSTYLE(FIXED_FONT, 0, FONTNORMALSIZE);
        return graph::TEXTWIDTH(std::string(10, ' ')) + 2;
    }();
    for (const DrawOp& op : GRAPH.canvas.record) {
        // A bar from x 0 down to MAX_Y below MID_Y repaints the text area, so only the lines drawn
        // after the last such bar are kept.
        if (op.kind == DrawKind::Bar && op.x1 == 0 && op.y2 == MAX_Y && op.y1 > MID_Y)
            shown.clear();
        if (op.kind == DrawKind::Text && op.x1 == column && op.y1 > MID_Y) shown.push_back(op);
    }
    return shown;
}

std::vector<std::string> errsession_shown_list() {
    std::vector<std::string> texts;
    for (const DrawOp& op : errsession_shown_ops())
        texts.push_back(op.text);
    return texts;
}

// A screen of 801 x 601 gives 800 x 600: the text area holds (MY - 68) div 16 lines above
// the bottom.
TEST(ErrorGraphSession, EightHundredBySixHundred) {
    ScriptedConsole con("y<ret> <home>");
    testing::test_window().screen_width = 801;
    testing::test_window().screen_height = 601;
    errsession_long_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_EQ(GRAPHMODE, graph::MODE_800X600);
    // With DELTAY 2, MID_Y is 299 here, as the 800 x 600 frame in the coordinate tests has it.
    EXPECT_EQ(DELTAY, 2);
    // (299 - 68) / 16 = 14 lines, so yt = 599 - 4 - 224 = 371, and the rows run 371, 387, ... 579.
    const int lines = (299 - 68) / 16;
    const int yt = 599 - 4 - 16 * lines;
    std::vector<int> rows;
    for (const DrawOp& op : errsession_shown_ops())
        rows.push_back(op.y1);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(rows.front(), yt);
    EXPECT_EQ(rows.back(), yt + 16 * (lines - 1));
    EXPECT_TRUE(errsession_drew("mean motion per day"));
}

TEST(ErrorGraphSession, TheLeastLineStartsInTheMiddleOfALongList) {
    ScriptedConsole con("y<ret> ");
    errsession_long_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    // The text area's lines at 14 pixels each.
    const int lines = (MID_Y - 64) / 14;
    // The list is longer than three screens and its least count lies within its last screen.
    ASSERT_GT(LASTDISPLAYLINE, 3 * lines);
    ASSERT_GT(MINLINE, LASTDISPLAYLINE - lines);
    // DISPLAY lines start with a three-character count, and substr(3) drops it to compare with the
    // drawn text.
    EXPECT_EQ(DISPLAY[static_cast<std::size_t>(MINLINE)].substr(0, 3), " 38");
    const std::vector<std::string> shown = errsession_shown_list();
    ASSERT_GE(shown.size(), static_cast<std::size_t>(lines / 2));
    // The least line is drawn at position lines / 2 of the screen.
    EXPECT_EQ(shown[static_cast<std::size_t>(lines / 2 - 1)],
              DISPLAY[static_cast<std::size_t>(MINLINE)].substr(3));
}

// A scroll case: the keys after reaching the list, and a function giving the expected top line
// from LASTDISPLAYLINE and the lines per screen.
struct ErrSessionScroll {
    const char* keys;
    int (*top)(int last, int lines);
};

// Names each parameter in test output by its key script.
void PrintTo(const ErrSessionScroll& c, std::ostream* os) {
    *os << c.keys;
}

class ErrorGraphScroll : public ::testing::TestWithParam<ErrSessionScroll> {};

TEST_P(ErrorGraphScroll, MovesTheFirstLineShown) {
    ScriptedConsole con(std::string("y<ret> ") + GetParam().keys);
    errsession_long_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    const int lines = (MID_Y - 64) / 14;
    const int top = GetParam().top(LASTDISPLAYLINE, lines);
    const std::vector<std::string> shown = errsession_shown_list();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), DISPLAY[static_cast<std::size_t>(top)].substr(3)) << "top " << top;
    // No beep: Up at the top and PgDn at the end hold the view without complaint.
    EXPECT_EQ(con.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ErrorGraphScroll,
    ::testing::Values(
        ErrSessionScroll{"<home>", [](int, int) { return 1; }},
        ErrSessionScroll{"<home><up>", [](int, int) { return 1; }},
        ErrSessionScroll{"<home><down><down>", [](int, int) { return 3; }},
        ErrSessionScroll{"<home><pgdn>", [](int, int l) { return l; }},
        ErrSessionScroll{"<home><pgdn><pgup>", [](int, int) { return 1; }},
        ErrSessionScroll{"<end>", [](int last, int l) { return last - l + 1; }},
        ErrSessionScroll{"<end><down><down>", [](int last, int l) { return last - l + 3; }},
        ErrSessionScroll{"<end><pgdn>", [](int last, int l) { return last - l + 1; }},
        ErrSessionScroll{"<end><pgup>", [](int last, int l) { return last - 2 * l + 2; }},
        ErrSessionScroll{"<end><up>", [](int last, int l) { return last - l; }}));

// Down stops when the last line is at the top but one.
TEST(ErrorGraphSession, DownStopsBeforeTheLastLine) {
    // Thirty Downs from End are more than a screen, so the top stops at LASTDISPLAYLINE - 1.
    std::string keys = "y<ret> <end>";
    for (int i = 0; i < 30; ++i)
        keys += "<down>";
    ScriptedConsole con(keys);
    errsession_long_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_EQ(errsession_shown_list().front(),
              DISPLAY[static_cast<std::size_t>(LASTDISPLAYLINE - 1)].substr(3));
}

TEST(ErrorGraphSession, LettersSwitchSubtablesOrBeep) {
    ScriptedConsole con("y<ret><ret> mxd");
    errsession_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_EQ(con.beeps(), 2);  // no months, no x
    EXPECT_TRUE(errsession_drew("DAYS"));
    // Switching clears the canvas record, so the earlier "COLLECTED YEARS" title is gone.
    EXPECT_FALSE(errsession_drew("COLLECTED YEARS"));
    EXPECT_TRUE(errsession_drew("mean motion per day"));
}

// A character code page 437 lacks, typed in the terminal, is one key that does nothing: its
// code point is not taken for more keys.
TEST(ErrorGraphSession, ACharacterOutsideCodePage437IsOneKey) {
    ScriptedConsole con("y<ret><ret> ζ<esc>");
    errsession_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    // The key ζ draws no beep, and the Esc after it leaves for the text results.
    EXPECT_EQ(con.beeps(), 0);
    EXPECT_EQ(con.row(1), "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)");
}

TEST(ErrorGraphSession, AltDSwitchesTheDisplayModeForTheResults) {
    ScriptedConsole con("y<ret><ret> <a-d><esc>");
    errsession_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    // The mode changed by Alt-D is still set after the graph is left.
    EXPECT_EQ(DISPLAYMODE, SIGNS);
    EXPECT_EQ(con.row(1), "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)");
}

// Keys typed after "y<ret><ret>".
struct ErrSessionLeave {
    const char* keys;
};

class ErrorGraphLeave : public ::testing::TestWithParam<ErrSessionLeave> {};

// Esc and a close request leave the graph at either stage; the text results follow.
TEST_P(ErrorGraphLeave, ClosesTheWindowForTheTextResults) {
    ScriptedConsole con(std::string("y<ret><ret>") + GetParam().keys);
    errsession_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_FALSE(testing::test_window().is_open);
    // GRAPHMODE reads -1 once the window is closed.
    EXPECT_EQ(GRAPHMODE, -1);
    EXPECT_EQ(con.row(1), "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)");
    EXPECT_EQ(con.row(4), "COLLECTED YEARS");
    EXPECT_EQ(con.beeps(), 0);
}

// Esc and close at stage one, the same after a space at stage two, and close after 'd' switched
// subtable.
INSTANTIATE_TEST_SUITE_P(Keys, ErrorGraphLeave,
                         ::testing::Values(ErrSessionLeave{"<esc>"}, ErrSessionLeave{"<close>"},
                                           ErrSessionLeave{" <esc>"}, ErrSessionLeave{" <close>"},
                                           ErrSessionLeave{" d<close>"}));

TEST(ErrorGraphSession, AltWTwiceSavesTwoPairsOfPictures) {
    testing::TempDir dir;
    // Each Alt-W saves a PNG and an SVG, and the second save takes the suffix -2. The window stays
    // open.
    ScriptedConsole con("y<ret><ret><a-w><a-w>");
    errsession_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_TRUE(testing::test_window().is_open);  // stage 1 waits on
    const std::string base = "Moon_Sun-COL-stage1";
    // The message runs over into the next row, which the path ends.
    std::string console;
    // An 80-character row is joined without a newline to rebuild a wrapped message, and a shorter
    // row ends in "\n", so "\n" marks where the path ends.
    for (int y = 1; y <= 25; ++y) {
        const std::string row = con.row(y);
        console += row.size() == 80 ? row : row + "\n";
    }
    EXPECT_NE(console.find("Graph saved as " + base + ".png and " + base + ".svg in " +
                           current_directory() + "\n"),
              std::string::npos)
        << console;
    EXPECT_NE(console.find("Graph saved as " + base + "-2.png and " + base + "-2.svg in " +
                           current_directory() + "\n"),
              std::string::npos);
    for (const std::string& name : {base, base + "-2"}) {
        // Reads each PNG as RGB with libpng's simplified API.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_NE(png_image_begin_read_from_file(&image, dir.file(name + ".png").c_str()), 0);
        image.format = PNG_FORMAT_RGB;
        ASSERT_EQ(image.width, 640u);
        std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
        // Each pixel's blue byte must equal the VGA palette blue of the canvas colour at that
        // point.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(rgb[static_cast<std::size_t>((y * 640 + x) * 3 + 2)],
                          VGA_PALETTE[GRAPH.canvas.at(x, y)].b)
                    << x << "," << y;
        // The SVG writes the table name's & as &amp;.
        EXPECT_NE(testing::read_file(dir.file(name + ".svg")).find("Moon &amp; Sun"),
                  std::string::npos);
    }
}

// The directory is a path in any script: it shows as it is.
TEST(ErrorGraphSession, AltWNamesADirectoryInAnyScript) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.file("Toledo ζ"));
    // Moving into the directory makes it the place where the pictures go.
    std::filesystem::current_path(dir.file("Toledo ζ"));
    ScriptedConsole con("y<ret><ret><a-w>");
    errsession_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_TRUE(std::filesystem::exists("Moon_Sun-COL-stage1.png"));
    std::string console;
    for (int y = 1; y <= 25; ++y)
        console += con.row(y);
    EXPECT_NE(console.find("/Toledo ζ"), std::string::npos) << console;
}

TEST(ErrorGraphSession, PictureNamesKeepLettersAndDigits) {
    testing::TempDir dir;
    auto t = testing::make_table({.name = "  al-Battani's (Raqqa) 880 ", .subtables = {}});
    // The name is trimmed, and each run of other characters becomes one underscore. Then the
    // subtable and stage are added.
    EXPECT_EQ(graph_picture_base(*t, DAY, 2, dir.path()), "al_Battani_s_Raqqa_880-DAY-stage2");
    t->NAME = "±°";
    // A name with no letters or digits gives "table".
    EXPECT_EQ(graph_picture_base(*t, FRA, 1, dir.path()), "table-FRA-stage1");
    testing::write_file(dir.file("table-FRA-stage1.svg"), "");
    // An existing SVG alone with that base moves the name on to -2.
    EXPECT_EQ(graph_picture_base(*t, FRA, 1, dir.path()), "table-FRA-stage1-2");
}

// ---- refusals

struct ErrSessionRefusal {
    // A refusal case: its name, the screen size, and whether the fonts are missing.
    const char* name;
    int width, height;
    bool missing_font;
};

void PrintTo(const ErrSessionRefusal& c, std::ostream* os) {
    *os << c.name;
}

class ErrorGraphRefusal : public ::testing::TestWithParam<ErrSessionRefusal> {};

TEST_P(ErrorGraphRefusal, SaysSoThenEscEndsAndAnotherKeyGivesTheResults) {
    // A glyph source whose only font path does not exist.
    const std::unique_ptr<GlyphSource> no_fonts = make_font_glyphs({"/nonexistent/a.ttf", ""});
    for (const char* key : {"<esc>", "x"}) {
        ScriptedConsole con(std::string("y<ret><ret>") + key);
        testing::test_window().screen_width = GetParam().width;
        testing::test_window().screen_height = GetParam().height;
        if (GetParam().missing_font) set_graph_glyphs(no_fonts.get());
        errsession_table();
        // key[1] is 'e' only for "<esc>".
        const bool esc = key[1] == 'e';
        // Esc ends the command; another key goes on to the results, which wait at a marker.
        if (esc) {
            // After Esc the command must return. After x the results wait at a marker, so the run
            // stops when the keys run out.
            ASSERT_TRUE(con.run(LEAST_NUMBER_OF_ERRORS));
        } else {
            ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
        }
        // The test glyphs are put back before the checks, so later tests draw with them again.
        set_graph_glyphs(&testing::test_glyphs());
        EXPECT_FALSE(testing::test_window().is_open);
        EXPECT_TRUE(con.showed("Could not start the graphics console."));
        EXPECT_EQ(con.showed("COLLECTED YEARS"), !esc) << key;
        if (esc) {
            // On Esc the row just above the cursor holds the adaptor message.
            EXPECT_EQ(con.row(con.cursor_y() - 1), "Could not load the graphics adaptor.");
        }
    }
}

// A 640 x 480 screen, a 2000 x 480 screen, and a large screen without fonts are each refused.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorGraphRefusal,
                         ::testing::Values(ErrSessionRefusal{"screen_640x480", 640, 480, false},
                                           ErrSessionRefusal{"screen_2000x480", 2000, 480, false},
                                           ErrSessionRefusal{"missing_font", 1280, 1024, true}));

// The desktop window with neither DISPLAY nor WAYLAND_DISPLAY: refused before SDL is touched.
TEST(ErrorGraphSession, NoDisplayIsRefusedWithoutStartingSdl) {
    // The display variables are saved so they can be put back after the test unsets them.
    std::optional<std::string> display, wayland;
    if (const char* d = std::getenv("DISPLAY")) display = d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A real SDL window, not the test window.
    const std::unique_ptr<GraphWindow> window = make_sdl_window();
    ScriptedConsole con("y<ret><ret>x");
    set_graph_window(window.get());
    errsession_table();
    const bool ran = con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS);
    // The test window and the variables are put back before the first assertion, so a failure
    // leaves them restored.
    set_graph_window(&testing::test_window());
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
    ASSERT_TRUE(ran);
    // SDL's video subsystem was never started, and the text results still follow.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(con.showed("Could not start the graphics console."));
    EXPECT_TRUE(con.showed("COLLECTED YEARS"));
}

}  // namespace
}  // namespace zorvat
