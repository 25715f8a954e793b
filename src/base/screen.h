// The screen of the text console as a backend shows it, and the interface through which
// keys, time, sound and the picture pass between the console and a backend. Shared by the
// console model and the backends that implement it.
#pragma once

#include <array>
#include <cstdint>

namespace zorvat {

inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCREEN_ROWS = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    char32_t uc = 0;  // a character of a path that code page 437 lacks, shown instead of ch
    bool operator==(const Cell&) const = default;
};

enum class CursorShape : std::uint8_t { Normal, Block };

// What a backend shows: the cells, and the cursor (0-based, whole screen).
struct Screen {
    std::array<Cell, SCREEN_COLS * SCREEN_ROWS> cells{};
    int cursor_x = 0;
    int cursor_y = 0;
    CursorShape cursor_shape = CursorShape::Normal;
    bool operator==(const Screen&) const = default;

    Cell& at(int x, int y) { return cells[static_cast<std::size_t>(y * SCREEN_COLS + x)]; }
    const Cell& at(int x, int y) const {
        return cells[static_cast<std::size_t>(y * SCREEN_COLS + x)];
    }
};

// A key byte from a backend: 0..255, where 0 is followed by a scan code; or one of these.
inline constexpr int KEY_INPUT_ENDED = -1;  // no more input (end of file, end of script)
inline constexpr int KEY_TERMINATED = -2;   // the program was asked to end (hang-up, SIGTERM)

// A typed character that code page 437 lacks (a letter of a file name) arrives as 0, this
// scan code, and its code point in three bytes, high first.
inline constexpr std::uint8_t UNICODE_SCAN = 254;
template <typename Bytes>
void append_unicode_key(Bytes& out, char32_t c) {
    out.push_back(0);
    out.push_back(UNICODE_SCAN);
    out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
    out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
}

// Keys, time, sound and showing the screen. The terminal and the script implement it.
struct ConsoleBackend {
    virtual ~ConsoleBackend() = default;
    // Next key byte; waits for one. KEY_INPUT_ENDED or KEY_TERMINATED when none will come.
    virtual int read_key_byte() = 0;
    virtual bool key_waiting() = 0;
    virtual std::int64_t now_ms() = 0;
    virtual void delay(int ms) = 0;
    virtual void sound(int hz) = 0;
    virtual void nosound() = 0;
    // Shows the screen; called before every wait for input or time.
    virtual void present(const Screen& screen) = 0;
};

}  // namespace zorvat
