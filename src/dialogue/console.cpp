/*
 * Draws text into an in-memory screen held in CONSOLE and hands it to an optional backend. Window
 * bounds are 1-based in CONSOLE, while the cursor and cells are 0-based in the screen. Every byte
 * written goes through put_byte, which handles controls, wrapping and scrolling inside the window.
 * The screen is presented before each key read or delay, and READKEY returns an extended key as a
 * 0 followed by its scan code on the next call.
 */
#include "dialogue/console.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/cp437.h"

namespace zorvat {

ConsoleState CONSOLE;

void reset_console() {
    // The backend and the input-ended handler survive the reset; everything else goes back to its
    // default.
    ConsoleBackend* backend = CONSOLE.backend;
    InputEndedHandler handler = CONSOLE.on_input_ended;
    CONSOLE = ConsoleState{};
    CONSOLE.backend = backend;
    CONSOLE.on_input_ended = handler;
}

void set_console_backend(ConsoleBackend* backend) {
    CONSOLE.backend = backend;
}
void set_input_ended_handler(InputEndedHandler handler) {
    CONSOLE.on_input_ended = handler;
}

namespace {

Screen& screen() {
    return CONSOLE.screen;
}

void blank_row_span(int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x)
        screen().at(x, y) = Cell{' ', CONSOLE.text_attr};
}

// Moves rows top+1..bottom of the window up by one; the bottom row becomes blank.
void scroll_up(int top, int bottom) {
    // The window's 1-based columns become 0-based cell indices, hence the − 1.
    const int x1 = CONSOLE.win_x1 - 1, x2 = CONSOLE.win_x2 - 1;
    Screen& s = screen();
    for (int y = top; y < bottom; ++y)
        std::copy_n(&s.at(x1, y + 1), x2 - x1 + 1, &s.at(x1, y));  // the row's cells at once
    blank_row_span(bottom, x1, x2);
}

// Moves rows top..bottom-1 down by one; the top row becomes blank.
void scroll_down(int top, int bottom) {
    const int x1 = CONSOLE.win_x1 - 1, x2 = CONSOLE.win_x2 - 1;
    for (int y = bottom; y > top; --y)
        for (int x = x1; x <= x2; ++x)
            screen().at(x, y) = screen().at(x, y - 1);
    blank_row_span(top, x1, x2);
}

void line_feed() {
    Screen& s = screen();
    // At the bottom row the cursor stays there and the window scrolls up one row.
    if (s.cursor_y >= CONSOLE.win_y2 - 1) {
        s.cursor_y = CONSOLE.win_y2 - 1;
        scroll_up(CONSOLE.win_y1 - 1, CONSOLE.win_y2 - 1);
    } else {
        ++s.cursor_y;
    }
}

void put_byte(unsigned char c) {
    Screen& s = screen();
    switch (c) {
        // Bell: 800 Hz is started and stopped at once, and no cell is written.
        case 7:
            if (CONSOLE.backend) {
                CONSOLE.backend->sound(800);
                CONSOLE.backend->nosound();
            }
            return;
        case 8:
            // Backspace moves left but not past the window's left edge; nothing is erased.
            if (s.cursor_x > CONSOLE.win_x1 - 1) --s.cursor_x;
            return;
        case 10:
            line_feed();
            return;
        case 13:
            s.cursor_x = CONSOLE.win_x1 - 1;
            return;
        default:
            break;
    }
    // Any other byte, including other control codes, is stored with the current attribute. Passing
    // the right edge wraps to the left edge with a line feed.
    s.at(s.cursor_x, s.cursor_y) = Cell{c, CONSOLE.text_attr};
    if (++s.cursor_x > CONSOLE.win_x2 - 1) {
        s.cursor_x = CONSOLE.win_x1 - 1;
        line_feed();
    }
}

}  // namespace

void write_path(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = decode_utf8(utf8, i);
        const auto b = unicode_to_cp437(c);
        // A code page 437 byte at or above 0x20 is shown as itself; control and unmapped
        // characters fall through to '?'.
        if (b && *b >= 0x20) {
            put_byte(*b);
            continue;
        }
        // Wide and joining characters would move the columns after them: shown as '?'.
        const bool single = c >= 0xA0 && c != 0xFFFD && !(c >= 0x300 && c <= 0x36F) &&
                            !(c >= 0x1100 && c <= 0x115F) && !(c >= 0x2E80 && c <= 0xA4CF) &&
                            !(c >= 0xAC00 && c <= 0xD7A3) && !(c >= 0xF900 && c <= 0xFAFF) &&
                            !(c >= 0xFE00 && c <= 0xFE6F) && !(c >= 0xFF00 && c <= 0xFF60) &&
                            !(c >= 0xFFE0 && c <= 0xFFE6) && c < 0x1F000 && c != 0x200B &&
                            !(c >= 0x200C && c <= 0x200F) && !(c >= 0x0610 && c <= 0x061A) &&
                            !(c >= 0x064B && c <= 0x065F) && c != 0x0670;
        const Screen& s = screen();
        put_byte('?');
        if (single) {
            // Finds the cell that holds the '?'. If writing it wrapped the cursor to the left
            // edge, it is the last column of the previous row; for example, in a window of columns
            // 1–80 the cursor is back at x 0, so the cell is x 79 on row y − 1.
            const int x = s.cursor_x == CONSOLE.win_x1 - 1 ? CONSOLE.win_x2 - 1 : s.cursor_x - 1;
            const int y = s.cursor_x == CONSOLE.win_x1 - 1 ? s.cursor_y - 1 : s.cursor_y;
            // That cell also keeps the character itself in uc.
            if (y >= 0) screen().at(x, y).uc = c;
        }
    }
}

void write_path_in(std::string_view before, std::string_view utf8, std::string_view after) {
    write_text(before);
    write_path(utf8);
    write_text(after);
}

// Counts code points, one cell each; no width is measured.
std::size_t path_cells(std::string_view utf8) {
    std::size_t i = 0, n = 0;
    while (i < utf8.size()) {
        decode_utf8(utf8, i);
        ++n;
    }
    return n;
}

// Returns the bytes of the first `cells` code points, so the cut always falls on a character
// boundary.
std::string path_prefix(std::string_view utf8, std::size_t cells) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < cells && i < utf8.size(); ++n)
        decode_utf8(utf8, i);
    return std::string(utf8.substr(0, i));
}

void write_text(std::string_view cp437) {
    for (const char c : cp437)
        put_byte(static_cast<unsigned char>(c));
}

void write_char(char c) {
    put_byte(static_cast<unsigned char>(c));
}

void write_line(std::string_view cp437) {
    write_text(cp437);
    // CR LF, which put_byte turns into a return to the left edge and a line feed.
    write_text("\r\n");
}

void write_int(long long value) {
    write_text(std::to_string(value));
}

void TEXTCOLOR(int color) {
    // Keeps bits 4–6 (the background) and takes bits 0–3 and 7 from color; for example, attr 0x1E
    // with TEXTCOLOR(4) gives 0x14.
    CONSOLE.text_attr = static_cast<std::uint8_t>((CONSOLE.text_attr & 0x70) | (color & 0x8F));
}

void TEXTBACKGROUND(int color) {
    CONSOLE.text_attr =
        static_cast<std::uint8_t>((CONSOLE.text_attr & 0x8F) | ((color & 0x07) << 4));
}

std::uint8_t TEXTATTR() {
    return CONSOLE.text_attr;
}
void SET_TEXTATTR(std::uint8_t attr) {
    CONSOLE.text_attr = attr;
}

void GOTOXY(int x, int y) {
    // Coordinates are 1-based within the window, and a position outside it is ignored. For
    // example, with win_x1 = 10, GOTOXY(1, 1) sets cursor_x to 9.
    const int w = CONSOLE.win_x2 - CONSOLE.win_x1 + 1;
    const int h = CONSOLE.win_y2 - CONSOLE.win_y1 + 1;
    if (x < 1 || x > w || y < 1 || y > h) return;
    screen().cursor_x = CONSOLE.win_x1 - 1 + x - 1;
    screen().cursor_y = CONSOLE.win_y1 - 1 + y - 1;
}

int WHEREX() {
    return screen().cursor_x - (CONSOLE.win_x1 - 1) + 1;
}
int WHEREY() {
    return screen().cursor_y - (CONSOLE.win_y1 - 1) + 1;
}

void CLRSCR() {
    for (int y = CONSOLE.win_y1 - 1; y <= CONSOLE.win_y2 - 1; ++y)
        blank_row_span(y, CONSOLE.win_x1 - 1, CONSOLE.win_x2 - 1);
    screen().cursor_x = CONSOLE.win_x1 - 1;
    screen().cursor_y = CONSOLE.win_y1 - 1;
}

void CLREOL() {
    blank_row_span(screen().cursor_y, screen().cursor_x, CONSOLE.win_x2 - 1);
}

void WINDOW(int x1, int y1, int x2, int y2) {
    // An invalid rectangle leaves the old window; a valid one puts the cursor at its top-left.
    if (x1 < 1 || y1 < 1 || x2 > SCREEN_COLS || y2 > SCREEN_ROWS || x1 > x2 || y1 > y2) return;
    CONSOLE.win_x1 = x1;
    CONSOLE.win_y1 = y1;
    CONSOLE.win_x2 = x2;
    CONSOLE.win_y2 = y2;
    GOTOXY(1, 1);
}

void INSLINE() {
    // Shifts the rows from the cursor row to the window bottom.
    scroll_down(screen().cursor_y, CONSOLE.win_y2 - 1);
}
void DELLINE() {
    scroll_up(screen().cursor_y, CONSOLE.win_y2 - 1);
}

void present_screen() {
    if (CONSOLE.backend) CONSOLE.backend->present(CONSOLE.screen);
}

namespace {

int read_backend_byte() {
    // Without a backend, KEY_INPUT_ENDED is returned at once. With one, the screen is presented
    // first, so the user sees all output before a key is awaited.
    if (!CONSOLE.backend) return KEY_INPUT_ENDED;
    present_screen();
    return CONSOLE.backend->read_key_byte();
}

}  // namespace

char READKEY() {
    // Returns the scan code held back from an extended key.
    if (CONSOLE.pending_scan >= 0) {
        const int scan = CONSOLE.pending_scan;
        CONSOLE.pending_scan = -1;
        return static_cast<char>(scan);
    }
    int b = read_backend_byte();
    if (b == 0) {
        // An extended key: its scan code, and for a character beyond code page 437 the
        // character, are read with it, so that no dialogue ever sees the bytes of one.
        const int scan = read_backend_byte();
        if (scan == UNICODE_SCAN) {
            char32_t c = 0;
            // Three more bytes, most significant first: for example, 0x00, 0x20, 0xAC gives
            // 0x20AC. The loop stops once a read fails.
            for (int k = 0; k < 3 && b >= 0; ++k) {
                const int part = read_backend_byte();
                if (part < 0) b = part;
                c = c << 8 | static_cast<char32_t>(part & 0xFF);
            }
            CONSOLE.unicode_key = c;
        }
        if (scan < 0) b = scan;
        // With b still 0, the scan code is returned on the next call, so callers see 0 and then
        // the scan code.
        if (b == 0) CONSOLE.pending_scan = scan;
    }
    if (b < 0) {
        // A negative byte means input ended: the handler is called, and abort follows if it
        // returns.
        if (CONSOLE.on_input_ended) CONSOLE.on_input_ended(b);
        std::abort();  // the handler ends the program; reaching here is a bug
    }
    return static_cast<char>(b);
}

bool KEYPRESSED() {
    // A held-back scan code counts as a key waiting.
    if (CONSOLE.pending_scan >= 0) return true;
    return CONSOLE.backend && CONSOLE.backend->key_waiting();
}

void CURSORON() {
    screen().cursor_shape = CursorShape::Normal;
}
void CURSORBIG() {
    screen().cursor_shape = CursorShape::Block;
}

void SOUND(int hz) {
    if (CONSOLE.backend) CONSOLE.backend->sound(hz);
}

void DELAY(int ms) {
    if (!CONSOLE.backend) return;
    // The screen is presented before waiting, so output stays visible during the pause.
    present_screen();
    CONSOLE.backend->delay(ms);
}

void NOSOUND() {
    if (CONSOLE.backend) CONSOLE.backend->nosound();
}

}  // namespace zorvat
