/*
 * Dialogues that create a table, pick one table or a range of table numbers from the internal zij,
 * and check that table numbers remain. SELECTTABLE and SELECTTABLERANGE skip the question when
 * only one table exists. Otherwise they hand off to ENTERTABLE or ENTERRANGE, each of which loops
 * until it gets a usable answer or Escape. Results come back through the return value or reference
 * parameters, and EXITCODE tells the caller how the reading ended.
 */
#include "data/table_dialogues.h"

#include <string>

#include "data/data_state.h"
#include "data/internal_zij.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "dialogue/keys.h"
#include "dialogue/line_editors.h"
#include "dialogue/toolkit.h"

namespace zorvat {

bool ALLOCATETABLE(std::unique_ptr<TABLE>& TP) {
    TP = new_table();
    if (TP) return true;
    write_line("Insufficient heap memory.");
    return false;
}

TABLEPOINTER ENTERTABLE() {
    const int x = WHEREX();
    // The starting column is kept so that after a number with no table the rest of the row is
    // cleared and the number is asked for again in the same place.
    for (;;) {
        const std::int32_t n = ENTERINTEGER(1, TABLENO, INTESC, false);
        if (EXITCODE == ESCCODE) return nullptr;
        if (TABLE* t = FINDTABLE(static_cast<std::int16_t>(n))) return t;
        write_text("    Table not present.");
        PAUSE();
        GOTOXY(x, WHEREY());
        CLREOL();
    }
}

TABLEPOINTER SELECTTABLE(std::string_view TEXT, bool& MC) {
    const int x = WHEREX(), y = WHEREY();
    if (NUMTABLES == 0 || !FIRSTTABLE) {
        write_line("No tables present.");
        return nullptr;
    }
    // A colon makes TEXT a statement followed by the chosen number. Without one it is a question,
    // and the row is rewritten afterwards as "TEXT table N".
    const bool statement = TEXT.find(':') != std::string_view::npos;
    if (statement) {
        write_text(TEXT);
        write_text("  ");
    }
    TABLE* chosen = nullptr;
    if (NUMTABLES == 1) {
        chosen = FIRSTTABLE.get();
        if (statement) write_int(chosen->NO);
    } else {
        if (!statement) {
            write_text(TEXT);
            write_text(" which table?  ");
        }
        chosen = ENTERTABLE();
    }
    if (chosen == nullptr) {
        write_line();
        return nullptr;
    }
    if (!statement) {
        GOTOXY(x, y);
        CLREOL();
        write_text(TEXT);
        write_text(" table ");
        write_int(chosen->NO);
    }
    // If MSORCR ends with anything but Return, nullptr is returned even though a table was chosen.
    if (MC) {
        write_text("   ");
        MC = MSORCR();
        if (EXITCODE != RETURNCODE) return nullptr;
    } else {
        write_line();
    }
    return chosen;
}

void SELECTTABLERANGE(std::string_view TEXT, std::int16_t& FI, std::int16_t& LA) {
    if (NUMTABLES == 0 || !FIRSTTABLE) {
        write_line("No tables present.");
        EXITCODE = ESCCODE;
        return;
    }
    if (NUMTABLES == 1) {
        FI = LA = FIRSTTABLE->NO;
        EXITCODE = RETURNCODE;
        write_text(TEXT);
        write_text(" table ");
        write_int(FI);
        write_line();
        return;
    }
    write_text(TEXT);
    write_text(" which tables?  ");
    ENTERRANGE(FI, LA);
    // ENTERRANGE lets an open end reach LAST_TABLE_NUMBER, so the end is cut to TABLENO here; for
    // example, "5-" gives LA 32767 before the cut.
    if (EXITCODE == RETURNCODE && LA > TABLENO) LA = TABLENO;
}

namespace {

// A range field holds "10000-10500".
constexpr std::size_t RANGE_FIELD_LENGTH = 11;

// A part of a range: empty gives `empty_value`; else an integer 1..LAST_TABLE_NUMBER.
bool range_part(std::string_view s, std::int16_t empty_value, std::int16_t& value) {
    if (s.empty()) {
        value = empty_value;
        return true;
    }
    int v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Checking inside the loop keeps v from overflowing on a long digit string: "40000" is
        // refused at its fifth digit. "0" passes this check but is refused by the test below.
        if (v > LAST_TABLE_NUMBER) return false;
    }
    if (v < 1) return false;
    value = static_cast<std::int16_t>(v);
    return true;
}

}  // namespace

void ENTERRANGE(std::int16_t& FST, std::int16_t& LST) {
    const int x = WHEREX();
    for (;;) {
        std::string text;
        std::size_t p = 0;
        EXITCODE = PROCESSCODE;
        while (EXITCODE == PROCESSCODE) {
            char c = 0, d = 0;
            MYREADKEY(c, d);
            // Only one dash is accepted, and keys beyond the 11-character field are ignored.
            if ((c >= '0' && c <= '9') || (c == '-' && text.find('-') == std::string::npos)) {
                if (text.size() < RANGE_FIELD_LENGTH) text.insert(p++, 1, c);
            } else if (c == BACKSP) {
                if (p > 0) text.erase(--p, 1);
            } else if (c == RETURN) {
                EXITCODE = RETURNCODE;
            } else if (c == ESC) {
                write_line();
                EXITCODE = ESCCODE;
                // Escape leaves FST 1 and LST 0, a range that holds no number.
                FST = 1;
                LST = 0;
                return;
            } else if (c == 0) {
                edit_line_key(d, text, p);
            }
            GOTOXY(x, WHEREY());
            write_text(text);
            write_char(' ');
            GOTOXY(x + static_cast<int>(p), WHEREY());
        }
        // Empty input counts as "-", giving 1..LAST_TABLE_NUMBER. Without a dash both parts are
        // the whole text, so "5" gives 5-5; "-4" gives 1-4.
        if (text.empty()) text = "-";
        const auto dash = text.find('-');
        const std::string_view all(text);
        const std::string_view first = dash == std::string::npos ? all : all.substr(0, dash);
        const std::string_view second = dash == std::string::npos ? all : all.substr(dash + 1);
        if (range_part(first, 1, FST) && range_part(second, LAST_TABLE_NUMBER, LST)) break;
        // The message starts three columns past the widest field, so it never covers what was
        // typed.
        GOTOXY(x + static_cast<int>(RANGE_FIELD_LENGTH) + 3, WHEREY());
        write_text("Incorrect range.");
        PAUSE();
        GOTOXY(x, WHEREY());
        CLREOL();
    }
    write_line();
}

bool table_numbers_available(int count) {
    if (table_numbers_left(count)) return true;
    write_line("Table numbers cannot go beyond 32767. Renumber the internal zij (RN) first.");
    return false;
}

}  // namespace zorvat
