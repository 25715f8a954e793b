#include "dialogue/line_editors.h"

#include <algorithm>
#include <string>

#include "base/cp437.h"
#include "base/screen.h"

#include "data/data_state.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"

namespace zorvat {

namespace {

// Sign and digits of an integer text, or false.
bool integer_value(std::string_view s, std::int64_t& value) {
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (s.empty() || s.size() > 18) return false;
    std::int64_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace

bool edit_line_key(char scan, std::string& text, std::size_t& p) {
    switch (scan) {
        case DEL:
            if (p < text.size()) text.erase(p, 1);
            return true;
        case HOME:
            p = 0;
            return true;
        case REND:
            p = text.size();
            return true;
        case LEFT:
            if (p > 0) --p;
            return true;
        case RIGH:
            if (p < text.size()) ++p;
            return true;
        default:
            return false;
    }
}

namespace {

// The outcome code of a key that leaves a form field (PgUp, PgDn, Ctrl-PgDn), or
// PROCESSCODE when the key does not leave it.
std::int16_t form_exit_code(char scan, bool option) {
    if (!option) return PROCESSCODE;
    switch (scan) {
        case PGUP:
            return PGUPCODE;
        case PGDN:
            return PGDNCODE;
        case CTRLPGDN:
            return CTRLPGDNCODE;
        default:
            return PROCESSCODE;
    }
}

}  // namespace

bool INTOK(std::string_view ST, std::int32_t MIN, std::int32_t MAX) {
    if (ST.empty()) return true;
    if (ST == "-") return MIN < 0;
    if (ST.find("-0") != std::string_view::npos) return false;
    if (ST.size() >= 2 && ST[0] == '0' && ST[1] >= '0' && ST[1] <= '9') return false;
    std::int64_t v = 0;
    if (!integer_value(ST, v)) return false;
    if (v >= MIN && v <= MAX) return true;
    if (v == 0) return false;
    if (v > 0 && MIN > 0) {
        for (std::int64_t p = 10; v * p <= MAX; p *= 10)
            if ((v + 1) * p - 1 >= MIN) return true;
        return false;
    }
    if (v < 0 && MAX < 0) {
        for (std::int64_t p = 10; v * p >= MIN; p *= 10)
            if ((v - 1) * p + 1 <= MAX) return true;
        return false;
    }
    return false;
}

bool CORRECTINT(std::string_view ST, std::int16_t MIN, std::int16_t MAX, std::int16_t& N) {
    std::int64_t v = 0;
    if (!integer_value(ST, v)) return false;
    if (v < -32768 || v > 32767) return false;
    N = static_cast<std::int16_t>(v);
    return v >= MIN && v <= MAX;
}

std::int32_t ENTERINTEGER(std::int32_t MIN, std::int32_t MAX, std::int32_t DEF, bool OPTION) {
    const int x = WHEREX(), y = WHEREY();
    EXITCODE = PROCESSCODE;
    const bool has_default = DEF != INTESC;
    std::string text;
    std::size_t p = 0;
    bool editing = !has_default;
    if (OPTION || has_default) TEXTBACKGROUND(4);
    if (has_default) {
        text = std::to_string(DEF);
        write_text(text);
        p = text.size();
    }
    if (!OPTION) TEXTBACKGROUND(1);
    std::size_t widest = text.size();  // the most columns the field has shown

    auto blank_default = [&] {
        GOTOXY(x, y);
        TEXTBACKGROUND(1);
        write_text(std::string(text.size(), ' '));
        if (OPTION) TEXTBACKGROUND(4);
    };

    while (EXITCODE == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        if (!editing && (c == BACKSP || c == RETURN ||
                         (c == 0 && (d == HOME || d == LEFT || d == RIGH || d == REND))))
            editing = true;
        if (c >= '0' && c <= '9') {
            if (editing) {
                std::string t = text;
                t.insert(p, 1, c);
                if (text.size() < 7 && INTOK(t, MIN, MAX)) {
                    text = t;
                    ++p;
                }
            } else if (INTOK(std::string(1, c), MIN, MAX)) {
                blank_default();
                text = std::string(1, c);
                p = 1;
                editing = true;
            }
        } else if (c == '-') {
            if (MIN < 0) {
                if (!editing) {
                    blank_default();
                    text.assign(1, '-');
                    p = 1;
                    editing = true;
                } else if (p == 0 && text.size() < 7 && INTOK("-" + text, MIN, MAX)) {
                    text.insert(0, 1, '-');
                    p = 1;
                }
            }
        } else if (c == BACKSP) {
            if (p > 0) text.erase(--p, 1);
        } else if (c == RETURN) {
            std::int16_t n = 0;
            if (!OPTION &&
                CORRECTINT(text, static_cast<std::int16_t>(MIN), static_cast<std::int16_t>(MAX), n))
                EXITCODE = RETURNCODE;
        } else if (c == ESC) {
            EXITCODE = ESCCODE;
        } else if (c == CTRL_C) {
            if (OPTION) EXITCODE = CTRLCCODE;
        } else if (c == 0 && !edit_line_key(d, text, p)) {
            if (d == UP && OPTION) EXITCODE = UPCODE;
            if (d == DOWN && OPTION) EXITCODE = DOWNCODE;
            if (EXITCODE == PROCESSCODE) EXITCODE = form_exit_code(d, OPTION);
        }
        if (editing && EXITCODE != ESCCODE && EXITCODE != CTRLCCODE) {
            GOTOXY(x, y);
            write_text(text);
            TEXTBACKGROUND(1);
            write_char(' ');
            GOTOXY(x + static_cast<int>(p), y);
            if (OPTION) TEXTBACKGROUND(4);
            widest = std::max(widest, text.size());
        }
    }
    std::int32_t result = DEF;
    std::int16_t n = 0;
    if (EXITCODE != ESCCODE && EXITCODE != CTRLCCODE &&
        CORRECTINT(text, static_cast<std::int16_t>(MIN), static_cast<std::int16_t>(MAX), n))
        result = n;
    ORDINARY_TEXT();
    GOTOXY(x, y);
    const std::string shown = result == INTESC ? std::string() : std::to_string(result);
    write_text(shown);
    // Blanks over whatever the field showed beyond the result; the cursor stays after it.
    if (widest > shown.size()) {
        write_text(std::string(widest - shown.size(), ' '));
        GOTOXY(x + static_cast<int>(shown.size()), y);
    }
    return result;
}

bool is_word_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (u >= 128 && u <= 167);
}

bool allowed_in_field(char c, int purpose) {
    const auto u = static_cast<unsigned char>(c);
    switch (purpose) {
        case PURP_PATH:
            // Linux file names: every printable character, '/' as the separator.
            return (u >= 32 && u <= 126) || u >= 128;
        case PURP_TEXT:
        case PURP_TABLE_NAME:
            return u >= 32 || c == TAB;
        default: {
            const bool base = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                              std::string_view("&'()-_~").find(c) != std::string_view::npos;
            return base || (purpose == PURP_WITH_DOT && c == '.');
        }
    }
}

namespace {

// A field's text holds characters: code points in a path field, code page 437 bytes in any
// other, whose characters are the ones the zij format and the screen hold.
using FieldText = std::u32string;

// A string field being edited: its place on the screen, the text and cursor, and what the
// keys so far have made of it.
struct StringEntry {
    int x = 1, y = 1;
    std::size_t width = 0;     // columns of the field
    std::size_t capacity = 0;  // characters it holds
    FieldText text;
    std::size_t p = 0;
    std::size_t view = 0;  // first character shown
    int purpose = PURP_TEXT;
    bool option = false;     // form mode
    bool upper = false;      // letters go upper case
    bool navigable = false;  // Up and Down leave the field
    bool insert = true;
    bool editing = false;   // false while the text is a default that typing replaces
    bool recalled = false;  // the last key brought back a default
    std::int16_t exitcode = PROCESSCODE;
};

bool is_path(const StringEntry& s) {
    return s.purpose == PURP_PATH;
}

FieldText field_text(std::string_view text, bool path) {
    FieldText out;
    if (path) {
        std::size_t i = 0;
        while (i < text.size())
            out.push_back(decode_utf8(text, i));
    } else {
        for (const char c : text)
            out.push_back(static_cast<unsigned char>(c));
    }
    return out;
}

std::string field_string(const FieldText& text, bool path) {
    std::string out;
    for (const char32_t c : text) {
        if (path) {
            append_utf8(out, c);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// Word characters of a field: those of code page 437, and in a path every letter beyond.
bool is_field_word_char(const StringEntry& s, char32_t c) {
    if (is_path(s) && c >= 0x80) return c != 0xA0;
    return c < 0x100 && is_word_char(static_cast<char>(c));
}

void keep_cursor_in_view(StringEntry& s) {
    if (s.text.size() <= s.width) {
        s.view = 0;
        return;
    }
    s.view = std::min(s.view, s.text.size() - s.width);
    if (s.p < s.view) s.view = s.p;
    if (s.p > s.view + s.width) s.view = s.p - s.width;
}

StringEntry string_entry(std::string_view DEF, std::int16_t MAXL, std::int16_t PURP, bool OPTION) {
    StringEntry s;
    s.x = WHEREX();
    s.y = WHEREY();
    // A field ends at column 79 at the latest, so that the cursor after a full field
    // stands in column 80 and never wraps to the next row.
    const int room = CONSOLE.win_x2 - CONSOLE.win_x1 + 1 - s.x;
    s.width = static_cast<std::size_t>(std::clamp<int>(MAXL, 0, std::max(room, 0)));
    s.capacity = PURP == PURP_PATH ? std::max<std::size_t>(PATH_FIELD_CAPACITY, s.width) : s.width;
    s.purpose = PURP;
    s.option = OPTION;
    s.upper = PURP != PURP_PATH && PURP != PURP_TEXT && PURP != PURP_TABLE_NAME;
    s.navigable = OPTION || !DEF.empty();
    s.text = field_text(DEF, is_path(s)).substr(0, s.capacity);
    s.p = s.text.size();
    s.editing = s.text.empty();
    keep_cursor_in_view(s);
    return s;
}

// Keys that turn a default into text being edited.
bool starts_editing(char c, char d) {
    return c == BACKSP || c == TAB || c == RETURN || c == SPACE ||
           (c == 0 && (d == HOME || d == LEFT || d == RIGH || d == REND || d == CTRL_LEFT));
}

// Enter, Escape, and Ctrl-C, which leaves a form field only.
bool leaving_key(StringEntry& s, char c) {
    if (c == RETURN) {
        s.exitcode = RETURNCODE;
    } else if (c == ESC) {
        s.exitcode = ESCCODE;
    } else if (c == CTRL_C) {
        if (s.option) s.exitcode = CTRLCCODE;
    } else {
        return false;
    }
    return true;
}

// Backspace, and Ctrl-T, which takes the rest of a word and the blanks after it.
bool deleting_key(StringEntry& s, char c) {
    FieldText& t = s.text;
    std::size_t& p = s.p;
    if (c == BACKSP) {
        if (p > 0) t.erase(--p, 1);
    } else if (c == CTRL_T) {
        if (p >= t.size()) return true;
        char32_t deleted = t[p];
        t.erase(p, 1);
        while (p < t.size() &&
               (t[p] == ' ' || (is_field_word_char(s, deleted) && is_field_word_char(s, t[p])))) {
            deleted = t[p];
            t.erase(p, 1);
        }
    } else {
        return false;
    }
    return true;
}

// A character the field takes, put in; the first one replaces a default.
void put_character(StringEntry& s, char32_t c) {
    FieldText& t = s.text;
    std::size_t& p = s.p;
    if (!s.editing) {
        t = FieldText(1, c);
        p = 1;
        s.editing = true;
    } else if (p < s.capacity) {
        if (s.insert || p >= t.size()) {
            t.insert(p, 1, c);
            if (t.size() > s.capacity) t.resize(s.capacity);
        } else {
            t[p] = c;
        }
        ++p;
    }
}

// Tab as five blanks, and the characters the field takes. A path holds the character a
// key shows; other fields its code page 437 byte.
void typed_key(StringEntry& s, char c) {
    if (c == TAB) {
        if (s.editing && s.p < s.capacity) {
            const std::size_t n = std::min<std::size_t>(5, s.capacity - s.text.size());
            s.text.insert(s.p, n, U' ');
            s.p += n;
        }
    } else if (allowed_in_field(c, s.purpose)) {
        const auto u = static_cast<unsigned char>(c);
        put_character(s, is_path(s) ? CP437_TO_UNICODE[u] : u);
    }
}

// A character code page 437 lacks: a path takes it; any other field refuses it aloud, as
// a table name is kept in code page 437.
void unicode_key(StringEntry& s) {
    if (is_path(s)) {
        put_character(s, CONSOLE.unicode_key);
    } else {
        BEEP();
    }
}

// Ctrl-Left and Ctrl-Right: to the start of a word.
bool word_move_key(StringEntry& s, char d) {
    const FieldText& t = s.text;
    std::size_t& p = s.p;
    auto word = [&](std::size_t k) { return is_field_word_char(s, t[k]); };
    if (d == CTRL_LEFT) {
        if (p > 0) --p;
        while (p > 0 && p <= t.size() && !(p < t.size() && word(p) && !word(p - 1)))
            --p;
    } else if (d == CTRL_RIGHT) {
        if (p < t.size()) ++p;
        while (p < t.size() && !(word(p) && !word(p - 1)))
            ++p;
    } else {
        return false;
    }
    return true;
}

// Del, Home, End, Left and Right on the field's text.
bool field_edit_key(StringEntry& s, char d) {
    switch (d) {
        case DEL:
            if (s.p < s.text.size()) s.text.erase(s.p, 1);
            return true;
        case HOME:
            s.p = 0;
            return true;
        case REND:
            s.p = s.text.size();
            return true;
        case LEFT:
            if (s.p > 0) --s.p;
            return true;
        case RIGH:
            if (s.p < s.text.size()) ++s.p;
            return true;
        default:
            return false;
    }
}

// Up and Down leave a form field or one with a default; Up in a table-name field recalls
// the last name instead. PgUp, PgDn and Ctrl-PgDn leave a form field.
void navigation_key(StringEntry& s, char d) {
    if (d == UP && s.purpose == PURP_TABLE_NAME) {
        s.text = field_text(DEFNAME, false).substr(0, s.capacity);
        s.p = s.text.size();
        s.editing = false;
        s.recalled = true;
    } else if (d == UP) {
        if (s.navigable) s.exitcode = UPCODE;
    } else if (d == DOWN) {
        if (s.navigable) s.exitcode = DOWNCODE;
    } else {
        s.exitcode = form_exit_code(d, s.option);
    }
}

void string_key(StringEntry& s, char c, char d) {
    s.recalled = false;
    if (s.upper) c = upcase(c);
    if (!s.editing && starts_editing(c, d)) s.editing = true;
    if (c != 0) {
        if (!leaving_key(s, c) && !deleting_key(s, c)) typed_key(s, c);
    } else if (d == static_cast<char>(UNICODE_SCAN)) {
        unicode_key(s);
    } else if (d == INS) {
        s.insert = !s.insert;
    } else if (!field_edit_key(s, d) && !word_move_key(s, d)) {
        navigation_key(s, d);
    }
    keep_cursor_in_view(s);
}

// Writes characters first..first+count of the field's text.
void write_field(const StringEntry& s, std::size_t first, std::size_t count) {
    const FieldText part = first < s.text.size() ? s.text.substr(first, count) : FieldText();
    if (is_path(s)) {
        write_path(field_string(part, true));
    } else {
        write_text(field_string(part, false));
    }
}

std::size_t shown_length(const StringEntry& s) {
    return s.view < s.text.size() ? std::min(s.width, s.text.size() - s.view) : 0;
}

// The text in view and dots for the rest of the field; the cursor at its place.
void draw_text(const StringEntry& s) {
    GOTOXY(s.x, s.y);
    write_field(s, s.view, s.width);
    write_text(std::string(s.width - shown_length(s), '.'));
    GOTOXY(s.x + static_cast<int>(s.p - s.view), s.y);
}

// The text as a default: on red, the rest dots.
void draw_default(const StringEntry& s) {
    GOTOXY(s.x, s.y);
    write_text(std::string(s.width, '.'));
    GOTOXY(s.x, s.y);
    TEXTBACKGROUND(4);
    write_field(s, s.view, s.width);
    if (!s.option) TEXTBACKGROUND(1);
    GOTOXY(s.x + static_cast<int>(s.p - s.view), s.y);
}

void draw(const StringEntry& s) {
    if (s.insert) {
        DEFAULT_CURSOR();
    } else {
        INSERT_CURSOR();
    }
    if (s.recalled) {
        draw_default(s);
    } else if (s.editing) {
        draw_text(s);
    }
}

// What the field gives: the text, or after Escape or Ctrl-C the default of a form field.
void settle_answer(StringEntry& s, std::string_view DEF) {
    if (s.exitcode == ESCCODE || s.exitcode == CTRLCCODE) {
        s.text = s.option ? field_text(DEF, is_path(s)) : FieldText();
        s.view = 0;
    }
    s.p = std::min(s.p, s.text.size());
    keep_cursor_in_view(s);
}

// The answer on blue; a long path stays within its row.
void draw_answer(const StringEntry& s) {
    DEFAULT_CURSOR();
    TEXTBACKGROUND(1);
    GOTOXY(s.x, s.y);
    CLREOL();
    write_field(s, s.view, s.width);
}

}  // namespace

std::string ENTERSTR(std::string_view DEF, std::int16_t MAXL, std::int16_t PURP, bool OPTION) {
    StringEntry s = string_entry(DEF, MAXL, PURP, OPTION);
    DEFAULT_CURSOR();
    if (OPTION && DEF.empty()) TEXTBACKGROUND(4);
    WRITEDOTS(static_cast<int>(s.width));
    if (!s.editing) draw_default(s);
    while (s.exitcode == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        string_key(s, c, d);
        draw(s);
    }
    EXITCODE = s.exitcode;
    settle_answer(s, DEF);
    draw_answer(s);
    return field_string(s.text, is_path(s));
}

std::string SELECTSTRING(PATHSTRARRAYPOINTER ADDRESS, bool ISDIR) {
    PATHSTRARRAY& list = *ADDRESS;
    const int x = WHEREX(), y = WHEREY();
    std::size_t i = 1;
    std::string s;
    for (;;) {
        s = ENTERSTR(list[i], static_cast<std::int16_t>(80 - x), PURP_PATH, false);
        GOTOXY(x, y);
        if (EXITCODE == UPCODE) {
            ++i;
            if (i > 5 || list[i].empty()) i = 1;
        } else if (EXITCODE == DOWNCODE) {
            if (i == 1) {
                std::size_t j = 1;
                while (j < 5 && !list[j + 1].empty())
                    ++j;
                i = j;
            } else {
                --i;
            }
        } else if (EXITCODE == ESCCODE) {
            return {};
        } else {
            break;
        }
    }
    s = expand_path(s);
    if (ISDIR && s.size() > 1 && s.back() == '/') s.pop_back();
    move_to_front(list, s, 4);
    return s;
}

}  // namespace zorvat
