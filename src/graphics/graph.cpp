/*
 * Implements the graph window's drawing and key calls on the shared GRAPH state. Each drawing call
 * paints the canvas with the current colour, pattern or text style and then appends the same
 * operation to the canvas record. CLEARDEVICE empties the record first. INITGRAPH sizes the canvas
 * and resets colours, pattern, current point, text style and key state. Keys come from two places:
 * the window's queue, filled by pumping, and the terminal key source. READKEY shows the canvas
 * before each look for a key.
 */
#include "graphics/graph.h"

#include "base/cp437.h"
#include "graphics/graphics_state.h"

namespace zorvat::graph {

namespace {

// Returned for a close request and when no terminal reader is installed.
constexpr char ESC_KEY = 27;

std::uint8_t palette_index(int color) {
    // Only the low four bits count: colour 17 becomes palette index 1.
    return static_cast<std::uint8_t>(color & 15);
}

void record(DrawOp op) {
    GRAPH.canvas.record.push_back(std::move(op));
}

DrawOp shape(DrawKind kind, std::uint8_t color, int x1, int y1, int x2, int y2) {
    DrawOp op;
    op.kind = kind;
    op.color = color;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

// The window's events since the last look: keys queued, a close request noted.
void pump_window() {
    if (!GRAPH.open || !GRAPH.window) return;
    // pump returns true when the window asks to close. The request stays noted until READKEY
    // consumes it.
    if (GRAPH.window->pump(GRAPH.queue)) GRAPH.close_requested = true;
}

bool terminal_key_waiting() {
    return GRAPH.keys.waiting && GRAPH.keys.waiting();
}

char take_window_key() {
    const char c = static_cast<char>(GRAPH.queue.front());
    GRAPH.queue.pop_front();
    // A 0 starts an extended key. Recording its source makes the next read take the scan code from
    // the same place.
    GRAPH.extended_from = c == 0 ? 1 : 0;
    return c;
}

char take_terminal_key() {
    // Without a read function the terminal yields Esc.
    const char c = GRAPH.keys.read ? GRAPH.keys.read() : ESC_KEY;
    GRAPH.extended_from = c == 0 ? 2 : 0;
    return c;
}

std::int32_t screen_dimension(bool width) {
    int w = 0, h = 0;
    if (!GRAPH.window || !GRAPH.window->screen_size(w, h)) return 0;
    return width ? w : h;
}

}  // namespace

std::int32_t SCREENWIDTH() {
    return screen_dimension(true);
}

std::int32_t SCREENHEIGHT() {
    return screen_dimension(false);
}

void INITGRAPH(std::int16_t& driver, std::int16_t& mode, const std::string& caption) {
    int width = 0, height = 0;
    // An unknown mode leaves width 0, which is reported as an invalid mode.
    if (mode == MODE_640X480) {
        width = 640;
        height = 480;
    } else if (mode == MODE_800X600) {
        width = 800;
        height = 600;
    } else if (mode == MODE_1024X768) {
        width = 1024;
        height = 768;
    }
    // Reopening first closes the window that is already open.
    if (GRAPH.open) CLOSEGRAPH();
    FaceMetrics m;
    // The order of these checks decides which code is reported: driver and mode, then the window,
    // then both faces at size 12, then opening.
    if (driver != VGA_DRIVER || width == 0) {
        GRAPH.result = GR_INVALID_MODE;
    } else if (!GRAPH.window) {
        GRAPH.result = GR_NOT_DETECTED;
    } else if (!GRAPH.glyphs || !GRAPH.glyphs->metrics(SANS_FONT, 12, m) ||
               !GRAPH.glyphs->metrics(FIXED_FONT, 12, m)) {
        GRAPH.result = GR_FONT_NOT_FOUND;
    } else if (!GRAPH.window->open(width, height, cp437_to_utf8(caption))) {
        GRAPH.result = GR_NOT_DETECTED;
    } else {
        GRAPH.result = GR_OK;
    }
    if (GRAPH.result != GR_OK) {
        // The screen-size query may have started the window system for this window.
        if (GRAPH.window) GRAPH.window->close();
        // driver -1 tells the caller that opening failed. The code stays in result until
        // GRAPHRESULT reads it.
        driver = -1;
        return;
    }
    GRAPH.open = true;
    // The fresh canvas has every pixel at colour 0 and an empty record.
    GRAPH.canvas = make_canvas(width, height);
    GRAPH.color = 15;
    GRAPH.bkcolor = 0;
    GRAPH.fill_color = 15;
    GRAPH.line_pattern = SOLID_PATTERN;
    GRAPH.cp_x = GRAPH.cp_y = 0;
    GRAPH.text = TextStyle{};
    GRAPH.queue.clear();
    GRAPH.close_requested = false;
    GRAPH.extended_from = 0;
}

std::int16_t GRAPHRESULT() {
    const std::int16_t r = GRAPH.result;
    // Reading the code resets it, so a second call reports GR_OK.
    GRAPH.result = GR_OK;
    return r;
}

std::int16_t GETMAXX() {
    // Before any canvas exists this returns -1.
    return static_cast<std::int16_t>(GRAPH.canvas.width - 1);
}

std::int16_t GETMAXY() {
    return static_cast<std::int16_t>(GRAPH.canvas.height - 1);
}

void CLOSEGRAPH() {
    // Also when no graph opened: the screen-size query leaves the window system started for
    // the window that was to follow.
    if (GRAPH.window) GRAPH.window->close();
    GRAPH.open = false;
    GRAPH.queue.clear();
    GRAPH.close_requested = false;
    GRAPH.extended_from = 0;
}

bool CLOSEGRAPHREQUEST() {
    pump_window();
    // Pumping first makes a request that arrived since the last look count. The flag is not
    // cleared here.
    return GRAPH.close_requested;
}

void CLEARDEVICE() {
    clear_canvas(GRAPH.canvas, GRAPH.bkcolor);
    // The record is emptied before the Clear op is added, so the record restarts with this clear.
    GRAPH.canvas.record.clear();
    record(shape(DrawKind::Clear, GRAPH.bkcolor, 0, 0, 0, 0));
    GRAPH.cp_x = GRAPH.cp_y = 0;
}

void SETCOLOR(int color) {
    GRAPH.color = palette_index(color);
}

void SETBKCOLOR(int color) {
    GRAPH.bkcolor = palette_index(color);
}

// The pattern is ignored: bars always fill solid.
void SETFILLSTYLE(int, int color) {
    GRAPH.fill_color = palette_index(color);
}

void BAR(int x1, int y1, int x2, int y2) {
    fill_bar(GRAPH.canvas, x1, y1, x2, y2, GRAPH.fill_color);
    // The corners are recorded as given, unclipped and in their original order.
    record(shape(DrawKind::Bar, GRAPH.fill_color, x1, y1, x2, y2));
}

void SETLINESTYLE(int style, std::uint16_t pattern, int) {
    // Any style other than USER_LINE draws solid, and the thickness is ignored.
    GRAPH.line_pattern = style == USER_LINE ? pattern : SOLID_PATTERN;
}

void LINE(int x1, int y1, int x2, int y2) {
    draw_line(GRAPH.canvas, x1, y1, x2, y2, GRAPH.color, GRAPH.line_pattern);
    DrawOp op = shape(DrawKind::Line, GRAPH.color, x1, y1, x2, y2);
    op.pattern = GRAPH.line_pattern;
    record(std::move(op));
}

void MOVETO(int x, int y) {
    GRAPH.cp_x = x;
    GRAPH.cp_y = y;
}

void LINETO(int x, int y) {
    LINE(GRAPH.cp_x, GRAPH.cp_y, x, y);
    MOVETO(x, y);
}

void SETTEXTSTYLE(int font, int direction, int size) {
    // Any other font becomes the sans face, and any direction other than 90 becomes 0.
    GRAPH.text.font = font == FIXED_FONT ? FIXED_FONT : SANS_FONT;
    GRAPH.text.direction = direction == 90 ? 90 : 0;
    GRAPH.text.size = size;
}

void SETTEXTJUSTIFY(int horiz, int vert) {
    GRAPH.text.horiz = horiz;
    GRAPH.text.vert = vert;
}

void OUTTEXTXY(int x, int y, const std::string& text) {
    // Without glyphs nothing is drawn and nothing is recorded.
    if (!GRAPH.glyphs) return;
    draw_text(GRAPH.canvas, *GRAPH.glyphs, GRAPH.text, x, y, text, GRAPH.color);
    DrawOp op = shape(DrawKind::Text, GRAPH.color, x, y, x, y);
    op.font = GRAPH.text.font;
    op.direction = GRAPH.text.direction;
    op.size = GRAPH.text.size;
    op.horiz = GRAPH.text.horiz;
    op.vert = GRAPH.text.vert;
    op.text = text;
    record(std::move(op));
}

void OUTTEXT(const std::string& text) {
    OUTTEXTXY(GRAPH.cp_x, GRAPH.cp_y, text);
    // Measured with the current style. Upward text moves the current point up, so y decreases.
    const int w = TEXTWIDTH(text);
    if (GRAPH.text.direction == 90)
        GRAPH.cp_y -= w;
    else
        GRAPH.cp_x += w;
}

int TEXTWIDTH(const std::string& text) {
    return GRAPH.glyphs ? text_width(*GRAPH.glyphs, GRAPH.text, text) : 0;
}

char READKEY() {
    for (;;) {
        // Showing the canvas on every pass keeps the window repainted while it waits for a key.
        if (GRAPH.open && GRAPH.window) GRAPH.window->show(GRAPH.canvas);
        // The scan code of an extended key comes from where its 0 came.
        if (GRAPH.extended_from == 1 && !GRAPH.queue.empty()) return take_window_key();
        if (GRAPH.extended_from == 2) return take_terminal_key();
        pump_window();
        if (GRAPH.close_requested) {
            GRAPH.close_requested = false;
            return ESC_KEY;
        }
        // Window keys take precedence over terminal keys.
        if (!GRAPH.queue.empty()) return take_window_key();
        if (terminal_key_waiting()) {
            // A scripted close request comes with the terminal's keys.
            pump_window();
            if (GRAPH.close_requested) {
                GRAPH.close_requested = false;
                return ESC_KEY;
            }
            return take_terminal_key();
        }
        // Without an open window the terminal is read directly.
        if (!GRAPH.open || !GRAPH.window) return take_terminal_key();
        // Polls in 10 ms steps.
        GRAPH.window->wait(10);
    }
}

bool KEYPRESSED() {
    pump_window();
    if (GRAPH.close_requested || !GRAPH.queue.empty()) return true;
    const bool waiting = terminal_key_waiting();
    // A second pump after the terminal check, as in READKEY, catches a close request that arrives
    // with the terminal's keys.
    pump_window();
    return waiting || GRAPH.close_requested;
}

void DELAY(int ms) {
    // With no open window this returns at once, without waiting.
    if (!GRAPH.open || !GRAPH.window) return;
    GRAPH.window->show(GRAPH.canvas);
    GRAPH.window->wait(ms);
}

}  // namespace zorvat::graph
