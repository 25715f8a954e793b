/*
 * Edits the information of a table and of the subtable under edit, in a window of rows 1 to 12
 * above the value window. EDITINFO moves between items 0 to 9, whose screen positions INITIALIZEXY
 * keeps in X and Y. EDITINFOLINE edits one item, leaves the leaving key in EXITCODE, which
 * next_item turns into the next item, and marks in REWRITEINFO which blocks WRITE_INFO must
 * redraw. Items 2 to 5 are written into the table at once, while the others change NEWINFO,
 * EPOCHVALUE and LASTVALUE. The ENTER functions ask the questions for a new subtable one at a
 * time, each setting EXITCODE.
 */
#include "compute/info_editor.h"

#include <algorithm>
#include <string>

#include "base/cp437.h"
#include "calendar/calendar.h"
#include "calendar/date_entry.h"
#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "compute/subtable.h"
#include "data/sxg_dialogue.h"
#include "data/sxg_editor.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "dialogue/keys.h"
#include "dialogue/line_editors.h"
#include "dialogue/toolkit.h"

namespace zorvat {

namespace {

// A NUMSEX outside the 0 to 6 that item 7 allows marks header mode, in which only items 2 to 5 are
// offered.
constexpr std::int16_t HEADER_NUMSEX = -32768;

bool header_mode() {
    return NEWINFO.NUMSEX == HEADER_NUMSEX;
}

bool months_or_signs(PERIOD P) {
    return P == MON || P == ZOD;
}

// Fractions of hours show no increment either: their step is always 1 and takes no part.
bool without_increment(PERIOD P) {
    return months_or_signs(P) || P == FRA;
}

// Relies on the PERIOD order placing every subtable period from FRA to COL.
bool is_subtable(PERIOD P) {
    return P >= FRA && P <= COL;
}

// The entry whose value LASTVALUE is: entry 2 (half an hour) for fractions of hours.
std::int16_t last_value_entry(PERIOD P) {
    return P == FRA ? std::int16_t{2} : NEWINFO.NUMVAL;
}

std::string last_value_label(const TABLE* TP, PERIOD P) {
    // For fractions of hours the last value's argument is always one half.
    if (P == FRA) return std::string("argument  ½  "_cp);
    std::string text = ARG(TP->ERA, TP->INTERCALATION, P, NEWINFO.EPOCH, NEWINFO.STEP,
                           NEWINFO.NUMVAL, NEWINFO.EPOCH_GIVEN);
    // Collected years add the epoch's name. Months and signs take the whole label from ARG, and
    // other periods add the period's name.
    if (P == COL) {
        text += " " + EPOCHNAME(TP->ERA, TP->INTERCALATION);
    } else if (!months_or_signs(P)) {
        text += " " + PERIODNAME(P);
    }
    return text;
}

std::int8_t column(std::size_t x) {
    // Clamped to column 80, the width of the information window.
    return static_cast<std::int8_t>(std::min<std::size_t>(x, 80));
}

void write_mpd(const TABLE* TP) {
    PRINTSXGCOMPRESSED(TP->MPD, 3);
    write_text(" °/day"_cp);
}

// Places shown for the epoch value and the last value: one beyond the table's.
std::int16_t value_places() {
    // With NUMSEX 4 the value shows 5 places, never more than 10.
    return static_cast<std::int16_t>(std::min<int>(NEWINFO.NUMSEX + 1, 10));
}

// Items 0, 1 and 3: a value edited in place and written back compressed.
bool edit_value(SXG& value, std::int16_t places) {
    const int x = WHEREX(), y = WHEREY();
    // Both versions start from the same value, and only the manuscript one is taken back. The
    // function returns whether it differs.
    SXG ms = value, cr = value;
    EDITSXG(ms, cr, false, false, false, places);
    GOTOXY(x, y);
    CLREOL();
    PRINTSXGCOMPRESSED(ms, places);
    if (ms == value) return false;
    value = ms;
    return true;
}

// The leaving keys shared by the calendar, intercalation and places items; PROCESSCODE for
// any other key.
std::int16_t item_leaving_code(char c, char d) {
    if (c == RETURN) return RETURNCODE;
    if (c == CTRL_C) return CTRLCCODE;
    // A nonzero c is an ordinary key. Zero means an extended key whose code is in d.
    if (c != 0) return PROCESSCODE;
    switch (d) {
        case UP:
            return UPCODE;
        case PGUP:
            return PGUPCODE;
        case DOWN:
            return DOWNCODE;
        case PGDN:
            return PGDNCODE;
        case CTRLPGDN:
            return CTRLPGDNCODE;
        default:
            return PROCESSCODE;
    }
}

// Returns 0 when no member lies in from..to. The callers search from 1 or 5, so 0 cannot be a
// found member.
std::int16_t lowest_in(const SET30& set, int from, int to) {
    for (int p = from; p <= to; ++p)
        if (set.test(static_cast<std::size_t>(p))) return static_cast<std::int16_t>(p);
    return 0;
}

void move_member(SET30& set, int from, int to) {
    set.reset(static_cast<std::size_t>(from));
    set.set(static_cast<std::size_t>(to));
}

// These are the calendar-bound subtables of the warning box; only those already holding values
// count.
bool has_calendar_bound_subtable(const TABLE* TP) {
    for (const PERIOD P : {MON, EXT, SI1, SI2, COL})
        if (TP->INFOLIST[P].NUMVAL > 0) return true;
    return false;
}

// ---- item 4: the calendar ----

struct CalendarItem {
    int x = 1, y = 1;
    char era = AR;
    // The working set. table_era and table_ic keep what the table held on entry, for Escape to
    // restore.
    SET30 ic;
    char table_era = AR;
    SET30 table_ic;
    bool header = false;
    // The letter is taken after the key is handled, so the warning box can be shown outside
    // calendar_key.
    char asked_letter = 0;  // a letter whose change awaits the WARNING box
    std::int16_t exitcode = PROCESSCODE;
};

// Tab and Shift+Tab: the next or previous first month of the year (B, J) or the other
// epoch (E).
void calendar_step(CalendarItem& s, bool forward) {
    if (s.era == BY || s.era == JU) {
        const int p = lowest_in(s.ic, 5, 16);
        if (p == 0) return;
        // Members 5 to 16 hold the first month. Forward, (p-4)%12+5 takes 5 to 6 and 16 to 5;
        // backward, (p+6)%12+5 takes 5 to 16 and 6 to 5.
        move_member(s.ic, p, forward ? (p - 4) % 12 + 5 : (p + 6) % 12 + 5);
    } else if (s.era == EG) {
        // The epoch is member 1 or 2 and Tab swaps them. A set with neither member gets member 1.
        if (s.ic.test(1)) {
            move_member(s.ic, 1, 2);
        } else {
            move_member(s.ic, 2, 1);
        }
    }
}

void calendar_key(CalendarItem& s, char c, char d) {
    // Upper-cased, so calendar letters work in either case.
    c = upcase(c);
    if (c == TAB) {
        calendar_step(s, true);
    } else if (c == 0 && d == SHIFTTAB) {
        calendar_step(s, false);
    } else if (c == ESC) {
        // The letter goes back with its set: a letter never keeps another calendar's set.
        s.era = s.table_era;
        s.ic = s.table_ic;
        s.exitcode = DOWNCODE;
    } else if (s.header && c != s.era && c != 0 &&
               chars_of("ABEJKLMPS").test(static_cast<unsigned char>(c))) {
        s.asked_letter = c;
    } else {
        // Other letters fall to item_leaving_code as PROCESSCODE and are ignored.
        s.exitcode = item_leaving_code(c, d);
    }
}

void draw(const CalendarItem& s) {
    GOTOXY(s.x, s.y);
    CLREOL();
    INVERSE_TEXT();
    write_text(CALENDARSPECIFICATION(s.era, s.ic));
    ORDINARY_TEXT();
    GOTOXY(s.x, s.y);
}

void write_intercalation_row(char era, const SET30& ic) {
    GOTOXY(X[5], Y[5]);
    write_text(LEAPYEARS(era, ic));
    CLREOL();
}

bool confirm_calendar_change() {
    INVERSE_TEXT();
    // An inverse box is cleared at 10..18 and text goes in a smaller window inside it. Afterwards
    // the box is erased and the information window restored.
    WINDOW(10, 10, 72, 18);
    CLRSCR();
    WINDOW(12, 11, 71, 17);
    write_line("                         WARNING!");
    write_line();
    write_line("        A change of the calendar type will probably");
    write_line("       make existing subtables for extended, single,");
    write_line("      and collected years and for months meaningless.");
    write_line();
    write_text(" Do you really want to change the calendar type?  (Y/N)  ");
    const bool yes = READYESNO('N') == 'Y';
    ORDINARY_TEXT();
    WINDOW(10, 10, 72, 18);
    CLRSCR();
    WINDOW(1, 1, 80, 12);
    return yes;
}

// A letter typed in header mode: the new calendar with its own default set.
void take_letter(CalendarItem& s, const TABLE* TP) {
    const char letter = s.asked_letter;
    s.asked_letter = 0;
    // Without calendar-bound subtables there is no warning. Refusing keeps the old letter and set.
    if (has_calendar_bound_subtable(TP) && !confirm_calendar_change()) {
        write_intercalation_row(s.era, s.ic);
        return;
    }
    s.era = letter;
    // The new letter always comes with its own default set.
    DEFAULTINTERCALATION(letter, s.ic);
    write_intercalation_row(s.era, s.ic);
}

void edit_calendar(TABLE* TP, PERIOD P, bool& CHANGED, INFOBLOCKS& REWRITEINFO) {
    // The era and set appear twice: the working copy and the table's values on entry.
    CalendarItem s{WHEREX(), WHEREY(),          TP->ERA,      TP->INTERCALATION,
                   TP->ERA,  TP->INTERCALATION, header_mode()};
    draw(s);
    while (s.exitcode == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        calendar_key(s, c, d);
        if (s.asked_letter != 0) take_letter(s, TP);
        draw(s);
    }
    EXITCODE = s.exitcode;
    // Ctrl+C discards the edit. Otherwise a difference is stored in the table at once and marks it
    // unsaved.
    if (s.exitcode != CTRLCCODE && (s.era != TP->ERA || s.ic != TP->INTERCALATION)) {
        TP->SAVED = false;
        TP->ERA = s.era;
        TP->INTERCALATION = s.ic;
        if (is_subtable(P)) {
            // Of the subtables only months count as changed by the calendar alone.
            if (P == MON) CHANGED = true;
            // The epoch's name and the arguments follow the calendar.
            REWRITEINFO.set(3);
            // The label of the last value changes, so the positions of items 0 and 1 are
            // recomputed.
            INITIALIZEXY(TP, P, false);
        }
    }
    // Redrawn in ordinary text from the table, which still holds the old values after Ctrl+C.
    GOTOXY(s.x, s.y);
    write_text(CALENDARSPECIFICATION(TP->ERA, TP->INTERCALATION));
    CLREOL();
    write_intercalation_row(TP->ERA, TP->INTERCALATION);
}

// ---- item 5: the intercalation ----

struct IntercalationItem {
    int x = 1, y = 1;
    char era = AR;
    SET30 ic;
    SET30 table_ic;
    std::int16_t exitcode = PROCESSCODE;
};

// Tab and Shift+Tab: the other leap year of A and S, the next or previous leap-year position
// of B and J, the other place of the epagomenal days of P.
void intercalation_step(IntercalationItem& s, bool forward) {
    // AR and JS alternate members 15 and 16.
    if (s.era == AR || s.era == JS) {
        if (s.ic.test(15)) {
            move_member(s.ic, 15, 16);
        } else {
            move_member(s.ic, 16, 15);
        }
    } else if (s.era == BY || s.era == JU) {
        const int p = lowest_in(s.ic, 1, 4);
        if (p == 0) return;
        // BY and JU use members 1 to 4: forward p%4+1 takes 4 to 1, backward (p+2)%4+1 takes 1 to
        // 4.
        move_member(s.ic, p, forward ? p % 4 + 1 : (p + 2) % 4 + 1);
    } else if (s.era == PE) {
        SET30 nine;
        nine.set(9);
        SET30 thirteen;
        thirteen.set(13);
        // Any set other than {9} becomes {9}, and {9} becomes {13}.
        s.ic = s.ic == nine ? thirteen : nine;
    }
}

void intercalation_key(IntercalationItem& s, char c, char d) {
    if (c == TAB) {
        intercalation_step(s, true);
    } else if (c == 0 && d == SHIFTTAB) {
        intercalation_step(s, false);
    } else if (c == ESC) {
        s.ic = s.table_ic;
        s.exitcode = DOWNCODE;
    } else {
        s.exitcode = item_leaving_code(c, d);
    }
}

void draw(const IntercalationItem& s) {
    GOTOXY(s.x, s.y);
    CLREOL();
    INVERSE_TEXT();
    write_text(LEAPYEARS(s.era, s.ic));
    ORDINARY_TEXT();
    GOTOXY(s.x, s.y);
}

// Whether the leap years take part in the values of subtable P.
bool intercalation_affects_values(const TABLE* TP, PERIOD P) {
    const char era = TP->ERA;
    if (P == MON) return era == PE;
    const bool thirty = era == AR || era == BK || era == JS;
    const bool four = era == BY || era == JU;
    if (P == EXT) return thirty || four;
    // Collected years feel the leap years only when STEP is not a whole cycle: AR with STEP 30 is
    // not affected, AR with STEP 10 is.
    if (P == COL) return (thirty && NEWINFO.STEP % 30 != 0) || (four && NEWINFO.STEP % 4 != 0);
    return false;
}

void edit_intercalation(TABLE* TP, PERIOD P, bool& CHANGED, INFOBLOCKS& REWRITEINFO) {
    IntercalationItem s{WHEREX(), WHEREY(), TP->ERA, TP->INTERCALATION, TP->INTERCALATION};
    draw(s);
    while (s.exitcode == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        intercalation_key(s, c, d);
        draw(s);
    }
    EXITCODE = s.exitcode;
    // Any difference is stored, whatever key left the item.
    if (s.ic != TP->INTERCALATION) {
        TP->SAVED = false;
        TP->INTERCALATION = s.ic;
        if (is_subtable(P) && intercalation_affects_values(TP, P)) {
            CHANGED = true;
            REWRITEINFO.set(3);
            INITIALIZEXY(TP, P, false);
        }
    }
    GOTOXY(s.x, s.y);
    write_text(LEAPYEARS(TP->ERA, TP->INTERCALATION));
    CLREOL();
}

// ---- item 7: the sexagesimal places ----

void edit_places(bool& CHANGED) {
    const int x = WHEREX(), y = WHEREY();
    INVERSE_TEXT();
    write_int(NEWINFO.NUMSEX);
    ORDINARY_TEXT();
    GOTOXY(x, y);
    std::int16_t code = PROCESSCODE;
    while (code == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        // A digit 0 to 6 sets the places and moves down. Return keeps waiting, and Escape leaves
        // with ESCCODE.
        if (c >= '0' && c <= '6') {
            code = DOWNCODE;
            const auto digit = static_cast<std::int16_t>(c - '0');
            if (digit != NEWINFO.NUMSEX) {
                CHANGED = true;
                NEWINFO.NUMSEX = digit;
            }
        } else if (c == ESC) {
            code = ESCCODE;
        } else if (c != RETURN) {
            code = item_leaving_code(c, d);
        }
    }
    EXITCODE = code;
}

// ---- items 6, 8 and 9: the counts ----

void edit_numval(TABLE* TP, PERIOD P) {
    WRITEBLANK(3);
    WRITEBACK(3);
    // The last value of fractions of hours is entry 2's; the epoch entry is not a value.
    const bool two = P == FRA || (NEWINFO.EPOCH_GIVEN && (P == DAY || months_or_signs(P)));
    const std::int16_t most = subtable_space(*TP, P);
    // Capped at the current count, so a count already below the least stays allowed: with NUMVAL
    // 1, least is 1.
    const auto least = static_cast<std::int16_t>(std::min<int>(two ? 2 : 1, NEWINFO.NUMVAL));
    const auto n = static_cast<std::int16_t>(ENTERINTEGER(least, most, NEWINFO.NUMVAL, true));
    // Only growth computes anything: entries NUMVAL+1 to n.
    if (n > NEWINFO.NUMVAL)
        COMPUTE_SUBTABLE(*TP, P, static_cast<std::int16_t>(NEWINFO.NUMVAL + 1), n);
    if (n != NEWINFO.NUMVAL) {
        NEWINFO.NUMVAL = n;
        // LASTVALUE follows the corrected value at the new last entry, which is entry 2 for
        // fractions of hours.
        LASTVALUE = NEWCR[static_cast<std::size_t>(last_value_entry(P))];
    }
}

std::int16_t edit_count(std::int16_t value, int width, std::int32_t least, std::int32_t most,
                        bool& CHANGED) {
    WRITEBLANK(width);
    WRITEBACK(width);
    const auto n = static_cast<std::int16_t>(ENTERINTEGER(least, most, value, true));
    if (n != value) CHANGED = true;
    return n;
}

// ---- EDITINFO ----

struct HeaderFields {
    STRING60 name;
    SXG mpd;
    char era = AR;
    SET30 ic;
    // Defaulted comparison over all four fields.
    bool operator==(const HeaderFields&) const = default;
};

HeaderFields header_of(const TABLE* TP) {
    return {TP->NAME, TP->MPD, TP->ERA, TP->INTERCALATION};
}

struct EditStart {
    INFORECORD info;
    SXG epochvalue;
    SXG lastvalue;
    HeaderFields header;
};

bool nothing_differs(const EditStart& start, const TABLE* TP) {
    // Lets EDITINFO skip the discard question when nothing changed since the start.
    return start.info == NEWINFO && start.epochvalue == EPOCHVALUE &&
           start.lastvalue == LASTVALUE && start.header == header_of(TP);
}

// A question in inverse video on row 12 of the information window; the row goes after.
char ask_at_row_12(const char* question, const char* allowed) {
    // Row 12 is the information window's last row, and it is deleted after the answer.
    GOTOXY(1, 12);
    INVERSE_TEXT();
    write_text(question);
    CLREOL();
    const char answer = SELECTUPCHAR(chars_of(allowed), 'N', false);
    ORDINARY_TEXT();
    return answer;
}

bool confirm_discard() {
    const char answer =
        ask_at_row_12("Are you sure to discard the changes to this subtable?  (Y/N)  ", "YN");
    GOTOXY(1, 12);
    DELLINE();
    return answer == 'Y';
}

// CHANGEALLCODE, CHANGECURSORCODE, CHANGENOTHINGCODE, or ESCCODE to go on editing.
std::int16_t ask_recomputation() {
    char answer = ask_at_row_12(
        "Recompute all values ('A'), those below the cursor ('C') or none ('N')?  ", "ACN");
    // A second confirmation is needed for A. Refusing gives Escape, which returns to editing.
    if (answer == 'A') {
        GOTOXY(1, 12);
        answer =
            ask_at_row_12("Are you sure to recompute the complete subtable?  (Y/N)  ", "YN") == 'Y'
                ? 'A'
                : ESC;
    }
    GOTOXY(1, 12);
    DELLINE();
    switch (answer) {
        case 'A':
            return CHANGEALLCODE;
        case 'C':
            return CHANGECURSORCODE;
        case 'N':
            return CHANGENOTHINGCODE;
        default:
            return ESCCODE;
    }
}

std::int16_t next_item(std::int16_t item, PERIOD P, bool header) {
    switch (EXITCODE) {
        case PGUPCODE:
            return 2;
        case UPCODE: {
            auto up = static_cast<std::int16_t>((item + 9) % 10);
            // Items 0 and 9 exist only for collected years, so Up from 1 lands on 8, or on 7
            // without an increment. In header mode Up from 2 wraps to 5.
            if ((up == 0 || up == 9) && P != COL) up = without_increment(P) ? 7 : 8;
            if (up == 1 && header) up = 5;
            return up;
        }
        case DOWNCODE:
        case ESCCODE: {
            // Escape moves down as well. In header mode 5 wraps to 2; without an increment 7 goes
            // to 1; outside collected years 8 goes to 1.
            auto down = static_cast<std::int16_t>((item + 1) % 10);
            if (down == 6 && header) down = 2;
            if (down == 8 && without_increment(P)) down = 1;
            if (down == 9 && P != COL) down = 1;
            return down;
        }
        case PGDNCODE:
            // PgDn goes to the last value item, or to item 0 for collected years, and to 5 in
            // header mode. PgUp always goes to the name.
            return header ? 5 : (P == COL ? 0 : 1);
        default:
            // Any other exit keeps the cursor on the same item.
            return item;
    }
}

// The value window again, with the cursor on the entry it stood on, or on the new last entry
// when that one is gone.
void return_to_values(std::int16_t YPREV, std::int16_t& CURRARG) {
    WINDOW(2, 14, 79, 24);
    if (NEWINFO.NUMVAL >= CURRARG) {
        GOTOXY(1, YPREV);
        return;
    }
    // With the cursor on row 8 at entry 20 and NUMVAL now 17, R is 5. Six lines are deleted from
    // row 5 and CURRARG becomes 17.
    const int R = YPREV - (CURRARG - NEWINFO.NUMVAL);
    if (R < 1) {
        CLRSCR();
    } else {
        GOTOXY(1, R);
        for (int i = 0; i < 11 - R; ++i)
            DELLINE();
    }
    CURRARG = NEWINFO.NUMVAL;
}

}  // namespace

void WRITE_INFO(const TABLE* TP, PERIOD P, std::int16_t N) {
    // Block 1 is rows 1 to 5, block 2 row 8 and block 3 rows 10 and 11. Blocks 2 and 3 are drawn
    // only for subtable periods.
    if (N == 1) {
        GOTOXY(1, 1);
        write_text(TP->NAME);
        CLREOL();
        GOTOXY(1, 3);
        write_text("Approximate mean motion per day: ");
        write_mpd(TP);
        CLREOL();
        GOTOXY(1, 4);
        write_text("Type of calendar:  ");
        write_text(CALENDARSPECIFICATION(TP->ERA, TP->INTERCALATION));
        CLREOL();
        GOTOXY(1, 5);
        write_text("Intercalation:  ");
        write_text(LEAPYEARS(TP->ERA, TP->INTERCALATION));
        CLREOL();
    } else if (N == 2 && is_subtable(P)) {
        GOTOXY(1, 8);
        write_text(right_aligned(NEWINFO.NUMVAL, 3) + " values;");
        CLREOL();
        GOTOXY(13, 8);
        write_int(NEWINFO.NUMSEX);
        write_text(NEWINFO.NUMSEX == 1 ? " sexagesimal" : " sexagesimals");
        if (!months_or_signs(P)) {
            write_text(";");
            GOTOXY(30, 8);
            write_text(INCRSTR(NEWINFO.STEP, P));
        }
    } else if (N == 3 && is_subtable(P)) {
        GOTOXY(1, 10);
        if (P == COL) {
            write_text("Epoch value for   " + right_aligned(NEWINFO.EPOCH, 4) + " " +
                       EPOCHNAME(TP->ERA, TP->INTERCALATION) + ":  ");
            PRINTSXGCOMPRESSED(EPOCHVALUE, 10);
            CLREOL();
            GOTOXY(1, 11);
        }
        write_text("Tabular value for " + last_value_label(TP, P) + ":  ");
        PRINTSXGCOMPRESSED(LASTVALUE, 6);
        CLREOL();
    }
}

void INITIALIZEXY(const TABLE* TP, PERIOD P, bool FIRSTTIME) {
    if (FIRSTTIME) {
        // Items 2 to 9 have fixed places, while items 0 and 1 depend on label lengths computed
        // below.
        constexpr std::array<std::int8_t, 10> columns{0, 0, 1, 34, 20, 17, 1, 13, 41, 19};
        constexpr std::array<std::int8_t, 10> rows{0, 0, 1, 3, 4, 5, 8, 8, 8, 10};
        std::copy(columns.begin() + 2, columns.end(), X.begin() + 2);
        std::copy(rows.begin() + 2, rows.end(), Y.begin() + 2);
    }
    // Items 0 and 1 keep position zero where they are not offered.
    X[0] = Y[0] = 0;
    X[1] = Y[1] = 0;
    if (!is_subtable(P)) return;
    const std::size_t label =
        std::string("Tabular value for ").size() + last_value_label(TP, P).size();
    // 18 for "Tabular value for " plus the label length, 3 for ":  " and 1 because columns start
    // at 1.
    X[1] = column(label + 4);  // after ":  "
    Y[1] = 10;
    if (P == COL) {
        // The 27 is 18 for the text, 4 digits, a space, 3 for ":  " and 1 for the first column.
        X[0] = column(EPOCHNAME(TP->ERA, TP->INTERCALATION).size() + 27);
        Y[0] = 10;
        Y[1] = 11;
    }
}

void EDITINFOLINE(TABLE* TP, PERIOD P, std::int16_t INFOITEM, bool& CHANGED,
                  INFOBLOCKS& REWRITEINFO) {
    switch (INFOITEM) {
        case 0:
        case 1: {
            // Item 0 is the epoch value and item 1 the last value, both shown one place beyond the
            // table's.
            SXG& value = INFOITEM == 0 ? EPOCHVALUE : LASTVALUE;
            if (edit_value(value, value_places())) CHANGED = true;
            break;
        }
        case 2: {
            const std::string name = ENTERSTR(TP->NAME, 60, PURP_TABLE_NAME, true);
            // Escape and Ctrl+C keep the old name. Otherwise a new name goes into the table at
            // once and marks it unsaved.
            if (EXITCODE != ESCCODE && EXITCODE != CTRLCCODE) {
                if (name != TP->NAME) {
                    TP->SAVED = false;
                    TP->NAME = name;
                }
                DEFNAME = name;
            }
            break;
        }
        case 3: {
            // The line is cleared first, since the compressed motion may come back shorter.
            CLREOL();
            const int x = WHEREX(), y = WHEREY();
            if (edit_value(TP->MPD, 3)) {
                CHANGED = true;
                TP->SAVED = false;
            }
            GOTOXY(x, y);
            write_mpd(TP);
            break;
        }
        case 4:
            edit_calendar(TP, P, CHANGED, REWRITEINFO);
            break;
        case 5:
            edit_intercalation(TP, P, CHANGED, REWRITEINFO);
            break;
        case 6:
            edit_numval(TP, P);
            // The count moves the last argument, so both the counts and the values block are
            // redrawn.
            REWRITEINFO.set(2).set(3);
            break;
        case 7:
            edit_places(CHANGED);
            REWRITEINFO.set(2);
            break;
        case 8:
            NEWINFO.STEP = edit_count(NEWINFO.STEP, 2, 1, 200, CHANGED);
            REWRITEINFO.set(2).set(3);
            break;
        case 9:
            NEWINFO.EPOCH = edit_count(NEWINFO.EPOCH, 4, 0, 2000, CHANGED);
            REWRITEINFO.set(2).set(3);
            break;
        // Any other item ends editing as if Return were pressed.
        default:
            EXITCODE = RETURNCODE;
            break;
    }
}

void EDITINFO(TABLE* TP, PERIOD P, std::int16_t& CURRARG) {
    // The cursor row in the value window, used to find the way back afterwards.
    const auto YPREV = static_cast<std::int16_t>(WHEREY());
    const bool header = header_mode();
    // A snapshot taken on entry, compared on Ctrl+C to decide whether to ask before discarding.
    const EditStart start{NEWINFO, EPOCHVALUE, LASTVALUE, header_of(TP)};
    // Header mode starts on the name, subtable mode on the last value.
    std::int16_t INFOITEM = header ? 2 : 1;
    bool CHANGED = false;
    WINDOW(1, 1, 80, 12);
    INITIALIZEXY(TP, P, true);
    for (;;) {
        GOTOXY(X[static_cast<std::size_t>(INFOITEM)], Y[static_cast<std::size_t>(INFOITEM)]);
        INFOBLOCKS REWRITEINFO;
        EDITINFOLINE(TP, P, INFOITEM, CHANGED, REWRITEINFO);
        // Kept across the redraw so the key that left the item decides what follows.
        const std::int16_t code = EXITCODE;
        for (std::int16_t I = 1; I <= 3; ++I)
            if (REWRITEINFO.test(static_cast<std::size_t>(I))) WRITE_INFO(TP, P, I);
        // New labels move items 0 and 1.
        if (REWRITEINFO.test(3)) INITIALIZEXY(TP, P, false);
        EXITCODE = code;
        if (EXITCODE == CTRLCCODE) {
            // The header's items are stored as they are made: in header mode nothing is lost.
            if (header || nothing_differs(start, TP) || confirm_discard()) break;
            continue;
        }
        // Return in header mode ends editing and is reported as Ctrl+C.
        if (EXITCODE == RETURNCODE && header) {
            EXITCODE = CTRLCCODE;
            break;
        }
        INFOITEM = next_item(INFOITEM, P, header);
        // Ctrl+PgDn leaves at once when nothing changed. Otherwise the recomputation answer
        // becomes EXITCODE, and Escape goes on editing.
        if (EXITCODE == CTRLPGDNCODE) {
            if (!CHANGED) break;
            const std::int16_t answer = ask_recomputation();
            if (answer != ESCCODE) {
                EXITCODE = answer;
                break;
            }
        }
    }
    // Header mode goes back to the value window without placing the cursor.
    if (header) {
        WINDOW(2, 14, 79, 24);
        return;
    }
    return_to_values(YPREV, CURRARG);
}

// ---- the questions for a new subtable ----

void ENTEREPOCH(PERIOD P) {
    EXITCODE = RETURNCODE;
    // Only collected years ask for an epoch. EPOCH_GIVEN is set even if the question is then
    // escaped.
    if (P != COL) return;
    NEWINFO.EPOCH_GIVEN = true;
    write_text("Epoch:             ");
    const std::int32_t epoch = ENTERINTEGER(0, 2000, INTESC, false);
    if (EXITCODE == ESCCODE) return;
    NEWINFO.EPOCH = static_cast<std::int16_t>(epoch);
    write_line();
}

void ENTERINCREMENT(const TABLE* TP, PERIOD P) {
    EXITCODE = RETURNCODE;
    // These periods always step by 1, and collected years of AR always step by 30, without a
    // question.
    if (P == FRA || P == MON || P == ZOD || P == EXT) {
        NEWINFO.STEP = 1;
        return;
    }
    if (P == COL && TP->ERA == AR) {
        NEWINFO.STEP = 30;
        return;
    }
    write_text("Increment:         ");
    const char era = TP->ERA;
    int multiple = 1;
    // Single years step by whole cycles: 30 for AR, BK and JS, 4 for BY and JU. With AR, 45 is
    // refused and 60 accepted.
    if (P == SI1 || P == SI2) {
        if (era == AR || era == BK || era == JS) multiple = 30;
        if (era == BY || era == JU) multiple = 4;
    }
    for (;;) {
        const std::int32_t step = ENTERINTEGER(1, 500, INTESC, false);
        if (EXITCODE == ESCCODE) return;
        if (step % multiple == 0) {
            NEWINFO.STEP = static_cast<std::int16_t>(step);
            write_line();
            return;
        }
        write_text("  Increment should be a multiple of " + std::to_string(multiple));
        PAUSE();
        // Column 20 is where the answer begins after the 19 characters of the question.
        GOTOXY(20, WHEREY());
        CLREOL();
    }
}

void ENTERNUMVAL(const TABLE* TP, PERIOD P, std::int16_t& LASTARG) {
    EXITCODE = RETURNCODE;
    const std::int16_t space = subtable_space(*TP, P);
    if (P == MON) {
        write_text("Last month:  ");
        ENTERMONTH(TP, LASTARG);
        if (EXITCODE == ESCCODE) return;
        // The first months of the year close a subtable that reaches into the next one.
        if (LASTARG >= 1 && LASTARG <= 3)
            LASTARG = static_cast<std::int16_t>(LASTARG + TOTALNUMMONTHS(TP));
        LASTARG = std::min(LASTARG, space);
        NEWINFO.NUMVAL = LASTARG;
        return;
    }
    if (P == ZOD) {
        write_text("Number of values:  ");
        const std::int32_t n = ENTERINTEGER(1, space, INTESC, false);
        if (EXITCODE == ESCCODE) return;
        NEWINFO.NUMVAL = LASTARG = static_cast<std::int16_t>(n);
        write_line();
        return;
    }
    // Extended years of AR take last argument 30, or less if the space is smaller, without a
    // question.
    if (P == EXT && TP->ERA == AR) {
        LASTARG = std::min<std::int16_t>(30, space);
    } else {
        write_text("Last argument:     ");
        // The largest argument the space allows, which is replaced by 10000 when it exceeds
        // MAXINT.
        std::int32_t largest = static_cast<std::int32_t>(space) * NEWINFO.STEP + NEWINFO.EPOCH;
        if (largest > MAXINT) largest = 10000;
        for (;;) {
            const std::int32_t last = ENTERINTEGER(1, largest, INTESC, false);
            if (EXITCODE == ESCCODE) return;
            // The argument must be EPOCH plus whole steps beyond the epoch, and at least 2 for
            // fractions of hours. With EPOCH 0 and STEP 5, 25 is accepted and 23 refused.
            const bool wrong = (last - NEWINFO.EPOCH) % NEWINFO.STEP != 0 ||
                               last <= NEWINFO.EPOCH || (P == FRA && last < 2);
            if (!wrong) {
                LASTARG = static_cast<std::int16_t>(last);
                write_line();
                break;
            }
            write_text("  Incorrect data.");
            PAUSE();
            GOTOXY(17, WHEREY());
            CLREOL();
        }
    }
    // With EPOCH 0, STEP 5 and last argument 25, NUMVAL is 5.
    NEWINFO.NUMVAL = static_cast<std::int16_t>((LASTARG - NEWINFO.EPOCH) / NEWINFO.STEP);
}

void CHECKZEROVALUE(const TABLE*, PERIOD P) {
    EXITCODE = RETURNCODE;
    // A single entry cannot be both the zero epoch and the value the base comes from.
    if (NEWINFO.NUMVAL <= 1) return;
    // The question is asked only for days with step 1, for months and for signs. Other periods
    // keep EPOCH_GIVEN as it was.
    if (P == DAY && NEWINFO.STEP == 1) {
        write_text("Is the tabular value for 1 day equal to zero?  (Y/N)  ");
    } else if (months_or_signs(P)) {
        write_text(std::string("Is the tabular value for the first ") +
                   (P == MON ? "month" : "sign") + " equal to zero?  (Y/N)  ");
    } else {
        return;
    }
    const char answer = READYESNO('N');
    if (answer == ESC) {
        EXITCODE = ESCCODE;
        return;
    }
    NEWINFO.EPOCH_GIVEN = answer == 'Y';
}

std::int16_t ENTERNUMSEX() {
    write_text("Number of sexagesimal fractional digits of the values:  ");
    const char c = SELECTUPCHAR(chars_of("0123456"), ESC, true);
    if (c == ESC) {
        EXITCODE = ESCCODE;
        // -1 on Escape, which is never a valid count of places.
        return -1;
    }
    EXITCODE = RETURNCODE;
    return static_cast<std::int16_t>(c - '0');
}

void ENTEREPOCHVALUE(const TABLE* TP, PERIOD P) {
    EXITCODE = RETURNCODE;
    if (P != COL) return;
    write_text("Epoch value for   " + right_aligned(NEWINFO.EPOCH, 4) + " " +
               EPOCHNAME(TP->ERA, TP->INTERCALATION) + ":  ");
    // Starts from the current EPOCHVALUE, and the value is stored only on Return.
    SXG value = EPOCHVALUE;
    READSXG("", value, false, false);
    if (EXITCODE != RETURNCODE) return;
    EPOCHVALUE = value;
    write_line();
}

void ENTERLASTVALUE(const TABLE* TP, PERIOD P, std::int16_t LASTARG) {
    if (P == FRA) {
        // Fractions of hours ask for the value at argument 2, as LASTVALUE is entry 2's.
        write_text("Value for argument 2 (nisf): ");
    } else if (months_or_signs(P)) {
        write_text("Tabular value for " +
                   SKIPENDBLANKS(ARG(TP->ERA, TP->INTERCALATION, P, NEWINFO.EPOCH, NEWINFO.STEP,
                                     NEWINFO.NUMVAL, NEWINFO.EPOCH_GIVEN)) +
                   ":  ");
    } else {
        write_text("Tabular value for " + right_aligned(LASTARG, 4) + " " +
                   (P == COL ? EPOCHNAME(TP->ERA, TP->INTERCALATION) : PERIODNAME(P)) + ":  ");
    }
    SXG value = LASTVALUE;
    READSXG("", value, false, false);
    if (EXITCODE != RETURNCODE) return;
    LASTVALUE = value;
    write_line();
}

}  // namespace zorvat
