// The text console: 80 x 25 cells of a code page 437 byte and a colour attribute,
// a cursor, a current attribute and an active window. Every dialogue writes here;
// a backend shows the screen and supplies keys, time and sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/screen.h"

namespace zorvat {

// Called when READKEY gets no key any more; it must not return (it ends the program,
// or in a test it unwinds to the test).
using InputEndedHandler = void (*)(int reason);

// The console's state.
struct ConsoleState {
    Screen screen{};
    std::uint8_t text_attr = 7;
    int win_x1 = 1, win_y1 = 1, win_x2 = SCREEN_COLS, win_y2 = SCREEN_ROWS;  // 1-based
    ConsoleBackend* backend = nullptr;
    InputEndedHandler on_input_ended = nullptr;
    int pending_scan = -1;     // the scan code READKEY gives next, after the 0 it gave
    char32_t unicode_key = 0;  // the character of the last UNICODE_SCAN key
};

extern ConsoleState CONSOLE;

// Blank screen, attribute 7, whole-screen window; the backend and the handler stay.
void reset_console();
void set_console_backend(ConsoleBackend* backend);
void set_input_ended_handler(InputEndedHandler handler);

// Writing at the cursor in the current attribute. 8 moves left without erasing,
// 13 goes to column 1, 10 goes down a line (scrolling the window at its bottom),
// 7 sounds the bell; a write past the window's right edge wraps.
void write_text(std::string_view cp437);
void write_char(char c);
void write_line(std::string_view cp437 = {});  // the text, then CR LF
void write_int(long long value);

// A path or file name as the system gives it, in UTF-8: every character in a cell of its
// own, those code page 437 lacks as themselves.
void write_path(std::string_view utf8);
// The cells a path takes, and its first `cells` characters.
std::size_t path_cells(std::string_view utf8);
// The system's text `before` (code page 437), a path, and the text `after`.
void write_path_in(std::string_view before, std::string_view utf8, std::string_view after = {});
std::string path_prefix(std::string_view utf8, std::size_t cells);

void TEXTCOLOR(int color);
void TEXTBACKGROUND(int color);
std::uint8_t TEXTATTR();
void SET_TEXTATTR(std::uint8_t attr);
void GOTOXY(int x, int y);
int WHEREX();
int WHEREY();
void CLRSCR();
void CLREOL();
void WINDOW(int x1, int y1, int x2, int y2);
void INSLINE();
void DELLINE();
char READKEY();
bool KEYPRESSED();
void CURSORON();
void CURSORBIG();
void SOUND(int hz);
void DELAY(int ms);
void NOSOUND();

// Shows the screen now (before a long computation, say).
void present_screen();

}  // namespace zorvat
