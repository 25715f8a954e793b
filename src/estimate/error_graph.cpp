/*
 * Shows the least-number-of-errors analysis of one subtable in a graphics window and runs its key
 * dialogue. PERFORM_LNE_GRAPH opens graphics, then show_subtable builds the bound and interval
 * lists. Stage 1 draws one interval per argument row. After a key, stage 2 draws the error count
 * as a step function over the mean motion, together with a scrollable list of the stretches near
 * the least count. draw_error_steps fills the shared DISPLAY lines through INITIALIZE_DISPLAY,
 * ADD_DISPLAYLINE and FINISH_DISPLAY, and draw_list reads them back through MINLINE and
 * LASTDISPLAYLINE. A subtable letter restarts the loop on that subtable, Alt-W saves pictures, and
 * Esc or closing the window leaves.
 */
#include "estimate/error_graph.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/cp437.h"
#include "calendar/periods.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_text.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/toolkit.h"
#include "estimate/estimate_state.h"
#include "estimate/graph_mode.h"
#include "estimate/least_squares.h"
#include "estimate/result_text.h"
#include "graphics/graph.h"
#include "graphics/graphics_state.h"
#include "graphics/svg.h"
#include "platform/files.h"
#include "platform/png_file.h"

namespace zorvat {

namespace {

constexpr int BLUE = 1, LIGHTBLUE = 9, LIGHTMAGENTA = 13, YELLOW = 14;
constexpr std::uint16_t DOTTED = 0x4444;
constexpr const char* CAPTION = "Mean Motions - Least Number of Error Criterion";

// The places a sexagesimal text can carry.
std::int16_t text_places(int places) {
    // For example, places 12 becomes 10 and places -1 becomes 0.
    return static_cast<std::int16_t>(std::clamp(places, 0, 10));
}

std::string trimmed(std::string_view s) {
    return SKIPENDBLANKS(SKIPBEGINBLANKS(s));
}

// One key of the window, Esc for a close request.
void wait_graph_key(char& c, char& extended) {
    // Polls every 10 ms. A close request on the window reads as Esc, so every caller that stops on
    // Esc also stops when the window is closed.
    for (;;) {
        graph::DELAY(10);
        if (graph::CLOSEGRAPHREQUEST()) {
            c = ESC;
            extended = 0;
            return;
        }
        if (graph::KEYPRESSED()) {
            GRAPHMYREADKEY(c, extended);
            return;
        }
    }
}

// ---- the state of the graph's dialogue

enum class GraphStage : std::uint8_t { Intervals = 1, Counts = 2 };
// Showing keeps the key loop running, Leave ends the graph, and Switch makes PERFORM_LNE_GRAPH
// show the subtable v.next.
enum class GraphOutcome : std::uint8_t { Showing, Leave, Switch };

// The state shared by the drawing and key routines for one subtable. show_subtable resets frame,
// least, stage and outcome for each subtable.
struct GraphView {
    const TABLE* table = nullptr;
    PERIOD P = COL;
    LNESETTINGS settings;
    std::string rounding_word;
    GRAPHFRAME frame;
    std::int16_t least = 0;
    PARAMETERSCALE scale;
    GraphStage stage = GraphStage::Intervals;
    int lines = 0, yt = 0;  // the text area: its lines and its top row
    // top is the first DISPLAY line shown. shown is the top value last drawn, and 0 forces a
    // redraw.
    int top = 1, shown = 0;
    GraphOutcome outcome = GraphOutcome::Showing;
    PERIOD next = COL;  // the subtable a letter switched to
};

const INFORECORD& info_of(const GraphView& v) {
    return v.table->INFOLIST[v.P];
}

long double base_of(const GraphView& v) {
    return DAYS_IN_BASE(v.table->ERA, v.P, info_of(v).STEP);
}

std::string argument_label(const GraphView& v, int n, bool epoch_given) {
    const TABLE& t = *v.table;
    const INFORECORD& info = info_of(v);
    return trimmed(ARG(t.ERA, t.INTERCALATION, v.P, info.EPOCH, info.STEP,
                       static_cast<std::int16_t>(n), epoch_given));
}

// ---- Alt-W: the pictures of the stage shown

std::string period_code(PERIOD P) {
    // Indexed by PERIOD's integer value, so these twelve codes must follow the order of PERIOD's
    // enumerators.
    static constexpr const char* CODES[] = {"NP1", "FRA", "PAR", "HOU", "DAY", "MON",
                                            "ZOD", "EXT", "SI1", "SI2", "COL", "NP2"};
    return CODES[static_cast<int>(P)];
}

int save_pictures(const std::string& base) {
    // The PNG is written under a temporary name beside the target and then renamed, so a failed
    // write leaves no partial file under the final name. If the SVG fails, the renamed PNG is
    // erased as well. The first error code is returned.
    const std::string png = base + ".png", svg = base + ".svg";
    const std::string png_beside = temporary_name_beside(png, 0);
    int err = write_png(GRAPH.canvas, png_beside);
    if (err == IO_OK) err = rename_file(png_beside, png);
    if (err != IO_OK) {
        erase_file(png_beside);
        return err;
    }
    err = replace_file(svg, canvas_svg(GRAPH.canvas, *GRAPH.glyphs));
    if (err != IO_OK) erase_file(png);
    return err;
}

void save_graph(const GraphView& v) {
    const std::string dir = current_directory();
    const std::string base = graph_picture_base(*v.table, v.P, static_cast<int>(v.stage), dir);
    // Without glyphs no SVG can be produced, so IO_WRITE_FAULT is reported. graph_picture_base has
    // already chosen a name free for both extensions.
    const int err = GRAPH.glyphs ? save_pictures(dir + "/" + base) : IO_WRITE_FAULT;
    if (err == IO_OK) {
        // The directory is a path of the system, in any script.
        write_path_in("Graph saved as " + base + ".png and " + base + ".svg in ", dir);
        write_line();
    } else
        write_line("Could not save the graph: " + std::string(error_text(err)));
    // The graph waits on the window, not the console: show the line now.
    present_screen();
}

// ---- drawing

void out_text(int x, int y, const std::string& text, int h, int vert) {
    graph::SETTEXTJUSTIFY(h, vert);
    graph::OUTTEXTXY(x, y, text);
}

void draw_frame(const GraphView& v) {
    const GRAPHFRAME& f = v.frame;
    // Clears the whole window to blue. It centres the table name at the top in heading size, then
    // writes the criterion and rounding word at the left and the period name at the right beneath
    // it.
    graph::CLEARDEVICE();
    graph::SETFILLSTYLE(graph::SOLID_FILL, BLUE);
    graph::BAR(0, 0, f.W, f.H);
    graph::SETCOLOR(YELLOW);
    graph::SETTEXTSTYLE(FONT, 0, FONTHEADINGSIZE);
    out_text(f.MX, 2, v.table->NAME, 1, 0);
    graph::SETTEXTSTYLE(FONT, 0, FONTNORMALSIZE);
    out_text(10, f.D + 18, "LEAST NUMBER OF ERRORS CRITERION  (" + v.rounding_word + ")", 0, 0);
    out_text(f.W - 10, f.D + 18, PERIODNAME(v.P), 2, 0);
}

int rows_of(const GraphView& v) {
    const INFORECORD& info = info_of(v);
    // Collected years give one row per argument from FIRSTARG to LASTARG. Other subtables give
    // NUMVAL rows, one fewer when an epoch is given. The result is at least 1.
    int rows = v.P == COL ? v.settings.LASTARG - v.settings.FIRSTARG + 1 : info.NUMVAL;
    if (info.EPOCH_GIVEN && v.P != COL) --rows;
    return std::max(rows, 1);
}

void draw_intervals(const GraphView& v, const INTERVALTABLE& intervals) {
    const GRAPHFRAME& f = v.frame;
    const int D = f.D, FN = FONTNORMALSIZE, y0 = 2 * D + 34;
    const INFORECORD& info = info_of(v);
    graph::SETLINESTYLE(graph::SOLID_LINE, 0, 1);
    graph::SETTEXTJUSTIFY(0, 2);
    graph::SETTEXTSTYLE(FONT, 0, FN);
    graph::SETCOLOR(YELLOW);
    const int rows = rows_of(v);
    // Labels fall every label_step rows, about 15 at most. grid_step is the smallest multiple of
    // label_step leaving at most five grid lines. For example, with 40 rows label_step is 3 and
    // grid_step grows 3, 6, 9, where 40/9 = 4 stops it.
    const int label_step = rows / 15 + 1;
    int grid_step = label_step;
    while (rows / grid_step > 5)
        grid_step += label_step;
    // With an epoch, its argument is labelled on the top line y0, above row 1.
    if (info.EPOCH_GIVEN) {
        const int a = v.P == COL ? v.settings.FIRSTARG - 1 : 1;
        graph::OUTTEXTXY(14, y0 + FN / 2 - 3, argument_label(v, a, true));
    }
    graph::LINE(30, y0, f.W - 10, y0);
    graph::SETLINESTYLE(graph::USER_LINE, DOTTED, 1);
    for (int m = 1; m <= rows; ++m) {
        const int ym = FINDYARG(f, rows, m);
        // Counting from the last row means the last row always gets a label and a grid line.
        if ((rows - m) % label_step == 0) {
            // Collected years count from the first argument analysed.
            std::string label;
            if (v.P == COL)
                label = argument_label(v, m + v.settings.FIRSTARG - 1, info.EPOCH_GIVEN);
            else if (info.EPOCH_GIVEN)
                label = argument_label(v, m + 1, true);
            else
                label = argument_label(v, m, false);
            graph::OUTTEXTXY(14, ym + FN / 2 - 3, label);
        }
        if ((rows - m) % grid_step == 0) graph::LINE(30, ym, f.W - 10, ym);
    }
    graph::SETTEXTJUSTIFY(1, 0);
    // Tick labels carry two places more than the scale's own.
    for (const long double x : v.scale.ticks) {
        const int px = FINDX(f, x);
        graph::LINE(px, y0, px, f.MY + 2 * D + 9);
        SXG value;
        REALTOSXG(x, value);
        graph::OUTTEXTXY(px, f.MY + 2 * D + 10,
                         SXGTOSTRCOMPR(value, text_places(v.scale.places + 2)).str());
    }
    graph::SETCOLOR(LIGHTBLUE);
    graph::SETTEXTSTYLE(FONT, 90, FN);
    out_text(10, (f.MY + 32) / 2 + 2 * D + 2, "argument", 0, 2);
    graph::SETTEXTSTYLE(FONT, 0, FN);
    // A base of one day is called "day". Otherwise BASEPERIODSTR names the base period.
    const std::string per = base_of(v) == 1 ? std::string("day") : BASEPERIODSTR(v.P, info.STEP);
    out_text(f.W - 10, f.MY + 2 * D + 24, "mean motion per " + per, 2, 0);
    graph::SETCOLOR(LIGHTMAGENTA);
    graph::SETLINESTYLE(graph::SOLID_LINE, 0, 1);
    // Interval r is drawn on row r. An interval with either bound undefined is left out.
    for (int r = 1; r <= intervals.COUNT; ++r) {
        const INTERVALRECORD& node = intervals.NODES[static_cast<std::size_t>(r - 1)];
        if (UNDEFINED(node.LOWERBOUND) || UNDEFINED(node.UPPERBOUND)) continue;
        const int y = FINDYARG(f, rows, r);
        graph::LINE(FINDX(f, SXGTOREAL(node.LOWERBOUND)), y, FINDX(f, SXGTOREAL(node.UPPERBOUND)),
                    y);
    }
}

void count_label(const GraphView& v, int e, bool with_line) {
    // Writes e at the left edge on the height of count e, with a dotted line across when asked.
    const int y = FINDYERROR(v.frame, e);
    graph::OUTTEXTXY(28, y + FONTNORMALSIZE / 2 - 3, std::to_string(e));
    if (with_line) graph::LINE(30, y, v.frame.W - 10, y);
}

// Stage 2: the axis labels, the step function and the list of the stretches within reach of
// the least count.
void draw_counts(GraphView& v, const BOUNDTABLE& bounds) {
    const GRAPHFRAME& f = v.frame;
    const int D = f.D, FN = FONTNORMALSIZE, y0 = 2 * D + 34, N = f.N, least = v.least;
    graph::SETFILLSTYLE(graph::SOLID_FILL, BLUE);
    // Clears the stage-1 plot between the header and the caption, keeping both.
    graph::BAR(0, 2 * D + 29, f.W, f.MY + 2 * D + 6);
    graph::SETTEXTJUSTIFY(2, 2);
    graph::SETTEXTSTYLE(FONT, 0, FN);
    graph::SETCOLOR(YELLOW);
    graph::SETLINESTYLE(graph::SOLID_LINE, 0, 1);
    graph::LINE(30, y0, f.W - 10, y0);
    // The top count N is labelled unless the label of least + 5 would lie within 8 pixels of it.
    // Likewise 0 is labelled only when it is more than 8 pixels from least.
    if (!(least + 5 < N && FINDYERROR(f, least + 5) - FINDYERROR(f, N) <= 8))
        count_label(v, N, false);
    graph::SETLINESTYLE(graph::USER_LINE, DOTTED, 1);
    if (FINDYERROR(f, 0) - FINDYERROR(f, least) > 8) count_label(v, 0, false);
    count_label(v, least, true);
    if (least + 5 < N) count_label(v, least + 5, true);
    if (N - least >= 15) {
        // Integer halving, then rounding to a multiple of 5. For example, N = 40 and least = 3
        // give 48 / 2 = 24, so the label sits near 25.
        const int middle = MYROUND(static_cast<long double>((N + least + 5) / 2) / 5) * 5;
        count_label(v, middle, true);
    }
    for (const long double x : v.scale.ticks) {
        const int px = FINDX(f, x);
        graph::LINE(px, y0, px, f.MY + 2 * D + 9);
    }
    graph::SETLINESTYLE(graph::SOLID_LINE, 0, 1);
    graph::SETTEXTSTYLE(FONT, 90, FN);
    graph::SETCOLOR(LIGHTBLUE);
    out_text(10, 2 * D + 62, "number of errors", 2, 2);
    graph::SETTEXTSTYLE(FONT, 0, FN);

    graph::SETCOLOR(YELLOW);
    draw_error_steps(f, *v.table, v.P, bounds, v.least, text_places(v.scale.places + 2));

    // The list gets the room left below the plot. yt is chosen so the last line ends 4 pixels
    // above the bottom edge.
    v.lines = (f.MY - 64 - 2 * D) / (FN + 2);
    v.yt = f.H - 4 - (FN + 2) * v.lines;
    graph::SETTEXTJUSTIFY(0, 0);
    graph::SETCOLOR(LIGHTBLUE);
    graph::SETTEXTSTYLE(0, 0, FN);
    const int heading = v.yt - FN - 2;
    graph::OUTTEXTXY(2, heading, "errors    ");
    // The per-day column starts at the width of 10 blanks. The per-base column starts at 46
    // blanks, which is 10 plus the 36-column first part of PARAMETERSTRING.
    graph::OUTTEXTXY(graph::TEXTWIDTH(std::string(10, ' ')) + 2, heading, "mean motion per day");
    if (base_of(v) != 1)
        graph::OUTTEXTXY(graph::TEXTWIDTH(std::string(46, ' ')) + 2, heading,
                         "mean motion per " + BASEPERIODSTR(v.P, info_of(v).STEP));
    graph::SETCOLOR(YELLOW);
    // Centres the first line with the least count. For example, MINLINE 12 with 10 lines gives top
    // 8. With MINLINE -1 the top falls back to 1.
    v.top = std::max(MINLINE + 1 - v.lines / 2, 1);
    v.shown = 0;
}

// The lines of the list from `top`, with the count between a line and the next and the
// markers of the list's ends and of more lines above or below.
void draw_list(const GraphView& v) {
    const GRAPHFRAME& f = v.frame;
    const int FN = FONTNORMALSIZE;
    graph::SETFILLSTYLE(graph::SOLID_FILL, BLUE);
    graph::BAR(0, v.yt, f.W, f.H);
    graph::SETFILLSTYLE(graph::SOLID_FILL, BLUE);
    graph::SETCOLOR(YELLOW);
    graph::SETTEXTSTYLE(0, 0, FN);
    graph::SETTEXTJUSTIFY(0, 0);
    const int column = graph::TEXTWIDTH(std::string(10, ' ')) + 2;
    int y = v.yt;
    // Stops at the window's line count or at LASTDISPLAYLINE, whichever comes first. The first
    // three characters are the count prefix from ADD_DISPLAYLINE; they are drawn half a line
    // lower, between this line and the next, and skipped when blank.
    for (int i = v.top; i <= v.top + v.lines - 1 && i <= LASTDISPLAYLINE; ++i) {
        const std::string& line = DISPLAY[static_cast<std::size_t>(i)];
        graph::OUTTEXTXY(column, y, line.size() > 3 ? line.substr(3) : std::string());
        const std::string count = line.substr(0, std::min<std::size_t>(3, line.size()));
        if (count != "   ") graph::OUTTEXTXY(2, y + 1 + FN / 2, count + "   < ");
        // The list's own ends take precedence over the "more above" and "more below" markers.
        if (i == 1)
            graph::OUTTEXTXY(f.W - 10, y, std::string("▀"_cp));
        else if (i == LASTDISPLAYLINE)
            graph::OUTTEXTXY(f.W - 10, y, std::string("▄"_cp));
        else if (i == v.top)
            graph::OUTTEXTXY(f.W - 10, y, std::string("«"_cp));
        else if (i == v.top + v.lines - 1)
            graph::OUTTEXTXY(f.W - 10, y + 8, std::string("»"_cp));
        y += FN + 2;
    }
}

// ---- keys

void scroll_key(GraphView& v, char scan) {
    const int last = LASTDISPLAYLINE, lines = v.lines;
    switch (scan) {
        case HOME:
            v.top = 1;
            break;
        case UP:
            if (v.top > 1) --v.top;
            break;
        case PGUP:
            // PgUp and PgDn move by lines - 1, so one line stays in view across pages. PgDn moves
            // only while lines remain below.
            if (v.top > 1) v.top = std::max(v.top - (lines - 1), 1);
            break;
        case REND:
            v.top = std::max(last - lines + 1, 1);
            break;
        case DOWN:
            // Down keeps at least two lines in view below the top.
            if (v.top <= last - 2) ++v.top;
            break;
        case PGDN:
            if (v.top + lines <= last) v.top += lines - 1;
            break;
        default:
            break;
    }
}

void extended_key(GraphView& v, char scan) {
    if (scan == ALTD) {
        // Texts already drawn stay: the mode shows in the next subtable and the results.
        DISPLAYMODE = DISPLAYMODE == DEGREES ? SIGNS : DEGREES;
    } else if (scan == ALTW) {
        save_graph(v);
    } else {
        scroll_key(v, scan);
    }
}

void character_key(GraphView& v, char c) {
    if (c == ESC) {
        v.outcome = GraphOutcome::Leave;
        return;
    }
    // Only periods FRA to COL that have at least one value can be switched to. Any other key
    // beeps.
    const PERIOD P = FINDP(upcase(c));
    if (P >= FRA && P <= COL && v.table->INFOLIST[P].NUMVAL >= 1) {
        v.next = P;
        v.outcome = GraphOutcome::Switch;
        return;
    }
    BEEP();
}

void graph_key(GraphView& v, char c, char extended) {
    if (c == 0)
        extended_key(v, extended);
    else
        character_key(v, c);
}

// Steps 3 to 29 for the current subtable: until Esc or a letter for another subtable.
void show_subtable(GraphView& v) {
    // bounds lives for both stages. intervals is needed only in stage 1 and is released once stage
    // 1 ends.
    const auto bounds = std::make_unique<BOUNDTABLE>();
    auto intervals = std::make_unique<INTERVALTABLE>();
    const std::int16_t N =
        CREATE_BOUNDLIST_AND_INTERVALLIST(*v.table, v.P, v.settings, *bounds, *intervals);
    // N is the count returned by CREATE_BOUNDLIST_AND_INTERVALLIST, and least is 0 when there is
    // no data. The frame takes the window globals set by BEGIN_GRAPHICS, and first and last are
    // filled by DETERMINE_FIRST_AND_LAST_BOUNDS.
    v.least = N > 0 ? DETERMINE_MINERR(*bounds, N) : 0;
    v.frame = {MAX_X, MAX_Y, MID_X, MID_Y, DELTAY, N, 0, 0};
    DETERMINE_FIRST_AND_LAST_BOUNDS(*bounds, v.frame.first, v.frame.last);
    v.stage = GraphStage::Intervals;
    v.outcome = GraphOutcome::Showing;
    draw_frame(v);
    // With no data, only the message is shown. The key loop then skips draw_list, and only Esc or
    // a subtable letter ends it.
    if (N == 0) {
        graph::SETTEXTSTYLE(FONT, 0, FONTHEADINGSIZE);
        out_text(v.frame.MX, 60, "No data available.", 1, 0);
        v.stage = GraphStage::Counts;
        v.lines = 0;
    } else {
        v.scale = parameter_scale(v.frame.first, v.frame.last);
        if (v.scale.out_of_range) BEEP();
        draw_intervals(v, *intervals);
        char c = 0, extended = 0;
        // Alt-W saves the stage-1 picture and waits again. Esc leaves, and any other key, letters
        // included, moves on to stage 2.
        for (;;) {
            wait_graph_key(c, extended);
            if (c == 0 && extended == ALTW)
                save_graph(v);
            else
                break;
        }
        intervals.reset();
        if (c == ESC) {
            v.outcome = GraphOutcome::Leave;
            return;
        }
        v.stage = GraphStage::Counts;
        draw_counts(v, *bounds);
    }
    while (v.outcome == GraphOutcome::Showing) {
        // The list is redrawn only when scrolling has changed top.
        if (N >= 1 && v.top != v.shown) {
            draw_list(v);
            v.shown = v.top;
        }
        char c = 0, extended = 0;
        GRAPHMYREADKEY(c, extended);
        graph_key(v, c, extended);
    }
}

}  // namespace

void BEGIN_GRAPHICS() {
    GRAPHDRIVER = graph::VGA_DRIVER;
    // The mode and font sizes are chosen from the screen size. On failure GRAPHMODE is -1, which
    // PERFORM_LNE_GRAPH checks. MAX_X, MAX_Y, MID_X and MID_Y later feed each GRAPHFRAME.
    const GRAPH_MODE_CHOICE choice = choose_graph_mode(graph::SCREENWIDTH(), graph::SCREENHEIGHT());
    if (choice.mode < 0) {
        graph::CLOSEGRAPH();  // no window follows the screen-size query
        write_line("Could not start the graphics console.");
        GRAPHMODE = -1;
        return;
    }
    GRAPHMODE = choice.mode;
    FONTHEADINGSIZE = choice.FH;
    FONTNORMALSIZE = choice.FN;
    FONTSMALLSIZE = choice.SMALL;
    DELTAY = choice.D;
    graph::INITGRAPH(GRAPHDRIVER, GRAPHMODE, CAPTION);
    if (graph::GRAPHRESULT() != graph::GR_OK) {
        write_line("Could not start the graphics console.");
        GRAPHMODE = -1;
        return;
    }
    FONT = 3;
    graph::SETTEXTSTYLE(FONT, 0, FONTNORMALSIZE);
    MAX_X = graph::GETMAXX();
    MAX_Y = graph::GETMAXY();
    MID_X = static_cast<std::int16_t>(MAX_X / 2);
    MID_Y = static_cast<std::int16_t>(MAX_Y / 2);
    graph::SETFILLSTYLE(graph::SOLID_FILL, BLUE);
    graph::SETCOLOR(YELLOW);
    graph::SETBKCOLOR(BLUE);
}

void END_GRAPHICS() {
    graph::CLOSEGRAPH();
    GRAPHMODE = -1;
}

void GRAPHMYREADKEY(char& c, char& extended) {
    // The same two-read scheme as MYREADKEY: extended is 0 for an ordinary key.
    c = graph::READKEY();
    extended = c != 0 ? 0 : graph::READKEY();
}

char GRAPHWAITFORANYKEY() {
    char c = 0, extended = 0;
    wait_graph_key(c, extended);
    return c != 0 ? c : extended;
}

void INITIALIZE_DISPLAY() {
    CURRENTDISPLAYLINE = 0;
    MINLINE = -1;
    OPEN_END = false;
}

void ADD_DISPLAYLINE(std::int16_t count, std::int16_t least, const std::string& text) {
    // DISPLAY is 1-based and index 0 stays unused. The last slot takes the notice, and calls after
    // that change nothing.
    if (CURRENTDISPLAYLINE >= MAXDISPLAYLINES) return;
    ++CURRENTDISPLAYLINE;
    std::string& line = DISPLAY[static_cast<std::size_t>(CURRENTDISPLAYLINE)];
    if (CURRENTDISPLAYLINE == MAXDISPLAYLINES) {
        line = "   Sorry. There is no more space for saving intervals.";
        return;
    }
    std::string prefix = "   ";
    // Count -1 leaves a blank prefix. Other counts are right-aligned in three characters and cut
    // to three: 7 gives "  7" and 1234 gives "123".
    if (count != -1) {
        prefix = std::to_string(count);
        if (prefix.size() < 3) prefix.insert(0, 3 - prefix.size(), ' ');
        prefix.resize(3);
    }
    line = prefix + text;
    // MINLINE is the first line whose count equals least.
    if (MINLINE == -1 && count == least) MINLINE = CURRENTDISPLAYLINE;
}

void FINISH_DISPLAY() {
    LASTDISPLAYLINE = CURRENTDISPLAYLINE;
}

std::string PARAMETERSTRING(const TABLE& table, PERIOD P, SXG value, std::int16_t places) {
    const INFORECORD& info = table.INFOLIST[P];
    const long double base = DAYS_IN_BASE(table.ERA, P, info.STEP);
    const std::int16_t shown = text_places(places + 2);
    std::string first_part;
    // Only for a base other than one day: the daily value fills a 36-column first part.
    if (base != 1) {
        SXG d = value;
        // Adds whole turns so that the degrees lie near MPD times base. For example, a product of
        // 1000 with 200 degrees gives R = round(2.22) = 2, so 920 degrees.
        const std::int32_t R =
            MYROUND((SXGTOREAL(table.MPD) * base - static_cast<long double>(d.DEGREES)) / 360);
        const long long degrees = static_cast<long long>(d.DEGREES) + 360LL * R;
        // The value is shown undefined when d is undefined, R is undefined, the degrees exceed
        // MAXLONGINT or to_daily fails.
        bool daily = !UNDEFINED(d) && R != UNDEF && std::llabs(degrees) <= MAXLONGINT;
        if (daily) {
            d.DEGREES = static_cast<std::int32_t>(degrees);
            daily = to_daily(P, info.STEP, base, d);
        }
        if (!daily) SETUNDEFINED(d);
        first_part = SXGTOSTRCOMPR(d, shown).str() + std::string(36, ' ');
        first_part.resize(36);
    }
    return first_part + SXGTOSTRCOMPR(value, shown).str();
}

int FINDX(const GRAPHFRAME& f, long double v) {
    // All bounds equal: a single point in the middle of the axis.
    if (f.last == f.first) return 30 + (f.W - 40) / 2;
    // Maps first..last linearly onto pixels 30..W-10. For example, W = 640, first 0, last 1 and v
    // 0.5 give 330.
    return MYROUND((v - f.first) * (f.W - 40) / (f.last - f.first) + 30);
}

int FINDYARG(const GRAPHFRAME& f, int rows, int m) {
    const int y0 = 2 * f.D + 34;
    // Row m of rows lies between y0 and MY, and m = rows lands exactly on MY.
    return MYROUND(static_cast<long double>(f.MY - 34 - 2 * f.D) * m / std::max(rows, 1) + y0);
}

int FINDYERROR(const GRAPHFRAME& f, int e) {
    const int y0 = 2 * f.D + 34;
    // Count N lies on the top line y0 and count 0 on MY.
    return MYROUND(static_cast<long double>(f.MY - 34 - 2 * f.D) * (f.N - e) / std::max(f.N, 1) +
                   y0);
}

PARAMETERSCALE parameter_scale(long double first, long double last) {
    PARAMETERSCALE s;
    long double range = last - first;
    // A range of zero or less, or one that is not a number, gives a single tick at first with 8
    // places.
    if (!(range > 0)) {
        s.places = 8;
        s.ticks.push_back(first);
        return s;
    }
    long double scale = 1;
    // Each factor 60 adds one sexagesimal place until the range reaches 15. For example, range 2
    // becomes 120 with scale 60 and one place, so tick = 120/15*5 = 40 and step = 40/60.
    while (range < 15) {
        range *= 60;
        scale *= 60;
        ++s.places;
    }
    const long double tick = static_cast<long double>(MYROUND(range) / 15 * 5);
    s.step = tick / scale;
    long double x = first;
    // Ticks start at (k+1) steps, with k the truncated quotient of first by step. When COMPTRUNC
    // gives UNDEF, the ticks start at first and the caller beeps. At most 64 ticks are made.
    const std::int64_t k = s.step > 0 ? COMPTRUNC(first / s.step) : UNDEF;
    if (k == UNDEF)
        s.out_of_range = true;
    else
        x = static_cast<long double>(k + 1) * s.step;
    // The step is about a third of the range: a handful of ticks.
    while (x < last && s.ticks.size() < 64) {
        s.ticks.push_back(x);
        x += s.step;
    }
    return s;
}

std::string graph_picture_base(const TABLE& table, PERIOD P, int stage, const std::string& dir) {
    std::string name;
    bool gap = false;
    // Each run of letters and digits is kept, and runs are joined by '_': "Sun (mean)" gives
    // "Sun_mean". With none, "table" is used.
    for (const char ch : table.NAME) {
        const bool keep =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (keep) {
            if (gap && !name.empty()) name += '_';
            name += ch;
            gap = false;
        } else {
            gap = true;
        }
    }
    if (name.empty()) name = "table";
    const std::string base = name + "-" + period_code(P) + "-stage" + std::to_string(stage);
    // A base is taken when either its PNG or its SVG exists. Suffixes -2, -3 and so on are tried
    // until both are free.
    auto taken = [&](const std::string& b) {
        FileStatus status;
        return file_status(dir + "/" + b + ".png", status) == IO_OK ||
               file_status(dir + "/" + b + ".svg", status) == IO_OK;
    };
    if (!taken(base)) return base;
    for (int k = 2;; ++k)
        if (!taken(base + "-" + std::to_string(k))) return base + "-" + std::to_string(k);
}

void draw_error_steps(const GRAPHFRAME& f, const TABLE& table, PERIOD P, const BOUNDTABLE& bounds,
                      std::int16_t least, std::int16_t places) {
    INITIALIZE_DISPLAY();
    const int N = f.N, y0 = 2 * f.D + 34;
    // A stretch is listed while its count is at most least + 5, but never at N.
    const int limit = std::min(least + 5, N - 1);
    // The sweep's running count: N before the first bound, one less past a lower end, one
    // more past an upper end; so an upper end first (an inverted interval) counts right too.
    int running = N, previous = N;
    const int count_of_nodes = bounds.COUNT;
    // Each bound draws a vertical from y0 down to the lower of the counts before and after it,
    // then a horizontal at the new count up to the next bound.
    for (int i = 0; i + 1 < count_of_nodes; ++i) {
        const BOUNDRECORD& a = bounds.NODES[static_cast<std::size_t>(i)];
        const BOUNDRECORD& b = bounds.NODES[static_cast<std::size_t>(i + 1)];
        const int count = count_after(static_cast<std::int16_t>(running), a);
        running = count;
        const int xa = FINDX(f, SXGTOREAL(a.BOUND)), xb = FINDX(f, SXGTOREAL(b.BOUND));
        previous = std::min(previous, count);
        graph::LINE(xa, y0, xa, FINDYERROR(f, previous));
        graph::LINE(xa, FINDYERROR(f, count), xb, FINDYERROR(f, count));
        // Equal neighbouring bounds give no list line. A count within the limit opens or continues
        // a stretch with a numbered line. The first bound beyond it adds an unnumbered closing
        // line.
        if (!SXGEQUAL(a.BOUND, b.BOUND)) {
            const std::string text = PARAMETERSTRING(table, P, a.BOUND, places);
            if (count <= limit) {
                OPEN_END = true;
                ADD_DISPLAYLINE(static_cast<std::int16_t>(count), least, text);
            } else if (OPEN_END) {
                OPEN_END = false;
                ADD_DISPLAYLINE(-1, least, text);
            }
        }
        previous = count;
    }
    if (count_of_nodes > 0) {
        const BOUNDRECORD& last = bounds.NODES[static_cast<std::size_t>(count_of_nodes - 1)];
        const int xb = FINDX(f, SXGTOREAL(last.BOUND));
        graph::LINE(xb, y0, xb, FINDYERROR(f, previous));
        // A stretch still open at the last bound is closed by that bound.
        if (OPEN_END) ADD_DISPLAYLINE(-1, least, PARAMETERSTRING(table, P, last.BOUND, places));
    }
    FINISH_DISPLAY();
}

bool PERFORM_LNE_GRAPH(const TABLE& table, PERIOD P, const LNESETTINGS& settings,
                       const std::string& rounding_word) {
    BEGIN_GRAPHICS();
    // On failure the message waits for a key, and false is returned only when that key is Esc.
    // After the graph, the result is always true.
    if (GRAPHMODE == -1) {
        write_text("Could not load the graphics adaptor.");
        const char c = WAITFORANYKEY();
        write_line();
        return c != ESC;
    }
    GraphView v;
    v.table = &table;
    v.P = P;
    v.settings = settings;
    v.rounding_word = rounding_word;
    // Switch restarts show_subtable on the chosen subtable. Leave ends the loop and closes
    // graphics.
    for (;;) {
        show_subtable(v);
        if (v.outcome != GraphOutcome::Switch) break;
        v.P = v.next;
    }
    END_GRAPHICS();
    return true;
}

}  // namespace zorvat
