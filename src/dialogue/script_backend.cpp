#include "dialogue/script_backend.h"

#include "base/cp437.h"

namespace zorvat {

int ScriptBackend::read_key_byte() {
    while (position < items.size()) {
        const ScriptItem item = items[position++];
        if (item.close) {
            if (on_close) on_close();
        } else if (item.dump) {
            if (on_dump) on_dump(shown);
        } else {
            return item.byte;
        }
    }
    return KEY_INPUT_ENDED;
}

bool ScriptBackend::key_waiting() {
    // A close request comes before the key after it, as a window's event would.
    while (position < items.size() && items[position].close) {
        ++position;
        if (on_close) on_close();
    }
    // With no keys left the script has ended, and that counts as waiting: a loop that polls
    // for a key reads next and learns of the end, as with a terminal whose input ended,
    // instead of polling for ever.
    return true;
}

std::string screen_row(const Screen& screen, int y) {
    int end = SCREEN_COLS;
    // Byte 0 shows as a blank, so it is trimmed like one.
    while (end > 0) {
        const Cell& c = screen.at(end - 1, y - 1);
        if (c.uc != 0 || (c.ch != ' ' && c.ch != 0)) break;
        --end;
    }
    std::string out;
    for (int x = 0; x < end; ++x) {
        const Cell& c = screen.at(x, y - 1);
        append_utf8(out, c.uc != 0 ? c.uc : CP437_TO_UNICODE[c.ch]);
    }
    return out;
}

std::string dump_screen(const Screen& screen, int beeps) {
    std::string out;
    for (int y = 1; y <= SCREEN_ROWS; ++y)
        out += screen_row(screen, y) + "\n";
    out += "-- cursor " + std::to_string(screen.cursor_x + 1) + "," +
           std::to_string(screen.cursor_y + 1) + " beeps " + std::to_string(beeps) + "\n";
    return out;
}

}  // namespace zorvat
