#include "calendar/date_entry.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "calendar/calendar.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/toolkit.h"

namespace zorvat {

namespace {

constexpr std::size_t MONTHFIELD = 14;

bool is_letter(char c) {
    const char u = upcase(c);
    return u >= 'A' && u <= 'Z';
}

// The value of a text of at most four decimal digits.
int value_of(const std::string& digits) {
    int v = 0;
    for (const char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

// The month after `month`, cyclically in 1..nm, whose name begins with the letter; the
// month itself when no other one does.
std::int16_t month_by_letter(const TABLE* tp, std::int16_t month, int nm, char letter,
                             bool allowleap) {
    const char wanted = upcase(letter);
    for (int k = 1; k < nm; ++k) {
        const auto candidate = static_cast<std::int16_t>((month - 1 + k) % nm + 1);
        const STRING60 name = MONTHNAME(tp->ERA, tp->INTERCALATION, candidate, allowleap);
        if (!name.empty() && upcase(name[0]) == wanted) return candidate;
    }
    return month;
}

std::int16_t previous_month(std::int16_t month, int nm) {
    return static_cast<std::int16_t>(month <= 1 ? nm : month - 1);
}

std::int16_t next_month(std::int16_t month, int nm) {
    return static_cast<std::int16_t>(month >= nm ? 1 : month + 1);
}

}  // namespace

void ENTERMONTH(const TABLE* TP, std::int16_t& MONTH) {
    assert(TP != nullptr);
    const int X = WHEREX();
    const int Y = WHEREY();
    const int NM = std::max<int>(TOTALNUMMONTHS(TP), 1);
    STRING60 MONTHSTRING;
    // A typed first digit 1 that waits for a second digit or Enter.
    bool pending = false;

    auto UPDATEMONTH = [&] {
        MONTHSTRING = MONTHNAME(TP->ERA, TP->INTERCALATION, MONTH, true).substr(0, MONTHFIELD);
        pending = false;
        GOTOXY(X, Y);
        write_text(MONTHSTRING);
        CLREOL();
        GOTOXY(X, Y);
    };

    EXITCODE = RETURNCODE;
    MONTH = 1;
    UPDATEMONTH();
    for (;;) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        if (c == 0) {
            if (d == UP) {
                MONTH = previous_month(MONTH, NM);
                UPDATEMONTH();
            } else if (d == DOWN) {
                MONTH = next_month(MONTH, NM);
                UPDATEMONTH();
            }
        } else if (c == ESC) {
            EXITCODE = ESCCODE;
            return;
        } else if (c == RETURN) {
            if (pending) MONTH = 1;
            UPDATEMONTH();
            write_line();
            return;
        } else if (c == BACKSP) {
            if (!pending) MONTH = 1;
            UPDATEMONTH();
        } else if (c == '0') {
            if (pending) {
                MONTH = 10;
                UPDATEMONTH();
            }
        } else if (c >= '1' && c <= '9') {
            if (pending || c != '1') {
                const int m = (pending ? 10 : 0) + (c - '0');
                if (m <= NM) {
                    MONTH = static_cast<std::int16_t>(m);
                    UPDATEMONTH();
                }
            } else {
                MONTHSTRING = "1";
                pending = true;
                write_char('1');
                CLREOL();
            }
        } else if (is_letter(c)) {
            MONTH = month_by_letter(TP, MONTH, NM, c, true);
            UPDATEMONTH();
        }
    }
}

namespace {

// The fields of a date: STATE is the one the keys fill.
constexpr int DAYSTATE = 1;
constexpr int MONTHSTATE = 2;
constexpr int YEARSTATE = 3;

// What the last key changed on the screen. The fields are drawn piece by piece as the keys
// fill them (an untouched day field shows nothing, an erased digit leaves a period), so the
// drawing follows the change rather than the whole state.
enum class DateShow {
    NOTHING,
    DIGIT,            // the digit typed at the cursor
    ERASED_DIGIT,     // a period over the digit before the cursor
    DAY,              // the confirmed day, then the month
    MONTH,            // the month's dotted name
    PENDING_ONE,      // a month digit 1 waiting for a second
    DAY_AGAIN,        // back in the day field, the month and year cleared
    MONTH_CONFIRMED,  // the month's full name, periods for the year
    YEAR,             // the accepted year
};

// A date being typed: the day at column X, the month at X+4, the year at X+20.
struct DateEntry {
    const TABLE* TP = nullptr;
    int X = 1, Y = 1;
    int NM = 1;  // months of a date, leap pseudo-months left out
    int STATE = DAYSTATE;
    std::string ST1, ST2, ST3;  // the day, month and year fields
    bool pending = false;       // ST2 is a typed first month digit 1
    std::int16_t DAY = 0, MONTH = 1, YEAR = 0;
    std::int16_t exitcode = PROCESSCODE;
    DateShow show = DateShow::NOTHING;
};

// A date entry at the cursor. DAY and YEAR keep the caller's values until a field sets them.
DateEntry date_entry(const TABLE* TP, std::int16_t DAY, std::int16_t YEAR) {
    DateEntry s;
    s.TP = TP;
    s.X = WHEREX();
    s.Y = WHEREY();
    s.NM = std::max<int>(NUMMONTHS(TP->ERA), 1);
    s.DAY = DAY;
    s.YEAR = YEAR;
    return s;
}

bool CHECKDAY(const DateEntry& s, const std::string& text) {
    if (text.empty() || text.size() > 2) return false;
    const int n = value_of(text);
    if (n < 1) return false;
    switch (s.TP->ERA) {
        case AR:
        case EG:
        case PE:
        case JS:
            return n <= 30;
        case BY:
        case JU:
            return n <= 31;
        default:
            return true;
    }
}

bool CHECKMONTH(const DateEntry& s, int day, int month, bool leap) {
    const char era = s.TP->ERA;
    return month >= 1 && month <= NUMMONTHS(era) &&
           day <= MONTHLENGTH(era, s.TP->INTERCALATION, leap, static_cast<std::int16_t>(month));
}

std::string DOTTEDMONTHNAME(const DateEntry& s, std::int16_t month) {
    std::string name =
        MONTHNAME(s.TP->ERA, s.TP->INTERCALATION, month, false).substr(0, MONTHFIELD);
    for (auto it = name.rbegin(); it != name.rend() && *it == ' '; ++it)
        *it = '.';
    return name;
}

void UPDATEMONTH(DateEntry& s) {
    s.ST2 = DOTTEDMONTHNAME(s, s.MONTH);
    s.pending = false;
    s.show = DateShow::MONTH;
}

void CONFIRMDAY(DateEntry& s) {
    s.DAY = static_cast<std::int16_t>(value_of(s.ST1));
    s.STATE = MONTHSTATE;
    UPDATEMONTH(s);
    s.show = DateShow::DAY;
}

void CONFIRMMONTH(DateEntry& s) {
    s.pending = false;
    s.STATE = YEARSTATE;
    s.show = DateShow::MONTH_CONFIRMED;
}

// A month typed by its number; refused with the alarm when the day does not fit it.
void TRYMONTH(DateEntry& s, int month) {
    if (CHECKMONTH(s, s.DAY, month, true)) {
        s.MONTH = static_cast<std::int16_t>(month);
        CONFIRMMONTH(s);
    } else {
        BEEP();
    }
}

void day_digit(DateEntry& s, char c) {
    // A day has at most two digits; a 0 cannot begin one.
    const std::string typed = s.ST1 + c;
    if ((c == '0' && s.ST1.size() != 1) || !CHECKDAY(s, typed)) {
        BEEP();
        return;
    }
    s.ST1 = typed;
    if (s.ST1.size() == 2 || s.ST1[0] >= '4') {
        CONFIRMDAY(s);
    } else {
        s.show = DateShow::DIGIT;
    }
}

// A month number: a first 1 waits for a second digit, any other digit is the month.
void month_digit(DateEntry& s, char c) {
    if (c == '0') {
        if (s.pending) TRYMONTH(s, 10);
    } else if (s.pending || c != '1') {
        TRYMONTH(s, (s.pending ? 10 : 0) + (c - '0'));
    } else {
        s.ST2 = "1";
        s.pending = true;
        s.show = DateShow::PENDING_ONE;
    }
}

// At most four digits, the first not a 0; a fifth 0 sounds the alarm, other fifth digits
// are ignored.
void year_digit(DateEntry& s, char c) {
    if (c == '0' && (s.ST3.empty() || s.ST3.size() >= 4)) {
        BEEP();
    } else if (s.ST3.size() < 4) {
        s.ST3 += c;
        s.show = DateShow::DIGIT;
    }
}

// Up, Down and a month's first letter.
void month_choice(DateEntry& s, char c, char d) {
    if (c == 0) {
        if (d == UP) {
            s.MONTH = previous_month(s.MONTH, s.NM);
            UPDATEMONTH(s);
        } else if (d == DOWN) {
            s.MONTH = next_month(s.MONTH, s.NM);
            UPDATEMONTH(s);
        }
    } else if (is_letter(c)) {
        s.MONTH = month_by_letter(s.TP, s.MONTH, s.NM, c, false);
        UPDATEMONTH(s);
    }
}

// Backspace erases a digit, or goes back to the field before.
void back_key(DateEntry& s) {
    if (s.STATE == DAYSTATE) {
        if (s.ST1.empty()) return;
        s.ST1.pop_back();
        s.show = DateShow::ERASED_DIGIT;
    } else if (s.STATE == MONTHSTATE) {
        if (s.pending) {
            UPDATEMONTH(s);  // drops the pending digit
            return;
        }
        s.STATE = DAYSTATE;
        s.ST2.clear();
        s.show = DateShow::DAY_AGAIN;
    } else if (!s.ST3.empty()) {
        s.ST3.pop_back();
        s.show = DateShow::ERASED_DIGIT;
    } else {
        s.STATE = MONTHSTATE;
        UPDATEMONTH(s);
    }
}

// Enter confirms the field; the year only when the whole date is valid.
void confirm_key(DateEntry& s) {
    if (s.STATE == DAYSTATE) {
        if (s.ST1.empty()) {
            BEEP();
        } else {
            CONFIRMDAY(s);
        }
    } else if (s.STATE == MONTHSTATE) {
        if (s.pending) s.MONTH = 1;
        if (CHECKMONTH(s, s.DAY, s.MONTH, true)) {
            CONFIRMMONTH(s);
        } else {
            BEEP();
        }
    } else if (s.ST3.empty()) {
        BEEP();
    } else {
        s.YEAR = static_cast<std::int16_t>(value_of(s.ST3));
        if (CHECKMONTH(s, s.DAY, s.MONTH, INTERCALARYYEAR(s.TP, s.YEAR))) {
            s.exitcode = RETURNCODE;
            s.show = DateShow::YEAR;
        } else {
            BEEP();
        }
    }
}

void date_key(DateEntry& s, char c, char d) {
    s.show = DateShow::NOTHING;
    if (c == ESC) {
        s.exitcode = ESCCODE;
    } else if (c == RETURN) {
        confirm_key(s);
    } else if (c == BACKSP) {
        back_key(s);
    } else if (c >= '0' && c <= '9') {
        if (s.STATE == DAYSTATE) {
            day_digit(s, c);
        } else if (s.STATE == MONTHSTATE) {
            month_digit(s, c);
        } else {
            year_digit(s, c);
        }
    } else if (s.STATE == MONTHSTATE) {
        month_choice(s, c, d);
    }
}

void draw_month(const DateEntry& s) {
    GOTOXY(s.X + 4, s.Y);
    write_text(s.ST2);
    CLREOL();
    GOTOXY(s.X + 4, s.Y);
}

// The day as typed, periods for its empty places, nothing after it.
void draw_day_again(const DateEntry& s) {
    GOTOXY(s.X, s.Y);
    write_text("..");
    CLREOL();
    GOTOXY(s.X, s.Y);
    write_text(s.ST1);
}

// The month's name in full, blanks after it, and periods for the year.
void draw_confirmed_month(const DateEntry& s) {
    std::string name =
        MONTHNAME(s.TP->ERA, s.TP->INTERCALATION, s.MONTH, false).substr(0, MONTHFIELD);
    name.resize(MONTHFIELD, ' ');
    GOTOXY(s.X + 4, s.Y);
    write_text(name);
    GOTOXY(s.X + 20, s.Y);
    write_text("....");
    GOTOXY(s.X + 20, s.Y);
}

void draw(const DateEntry& s) {
    switch (s.show) {
        case DateShow::NOTHING:
            break;
        case DateShow::DIGIT:
            write_char(s.STATE == DAYSTATE ? s.ST1.back() : s.ST3.back());
            break;
        case DateShow::ERASED_DIGIT:
            write_text("\b.\b");
            break;
        case DateShow::DAY:
            GOTOXY(s.X, s.Y);
            write_text(right_aligned(s.DAY, 2) + "  ");
            draw_month(s);
            break;
        case DateShow::MONTH:
            draw_month(s);
            break;
        case DateShow::PENDING_ONE:
            GOTOXY(s.X + 4, s.Y);
            write_text("1.............");
            GOTOXY(s.X + 5, s.Y);
            break;
        case DateShow::DAY_AGAIN:
            draw_day_again(s);
            break;
        case DateShow::MONTH_CONFIRMED:
            draw_confirmed_month(s);
            break;
        case DateShow::YEAR:
            GOTOXY(s.X + 20, s.Y);
            write_text(s.ST3 + "   ");
            break;
    }
}

}  // namespace

void ENTERDATE(const TABLE* TP, std::int16_t& DAY, std::int16_t& MONTH, std::int16_t& YEAR) {
    assert(TP != nullptr);
    DateEntry s = date_entry(TP, DAY, YEAR);
    while (s.exitcode == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        date_key(s, c, d);
        draw(s);
    }
    EXITCODE = s.exitcode;
    DAY = s.DAY;
    MONTH = s.MONTH;
    YEAR = s.YEAR;
}

}  // namespace zorvat
