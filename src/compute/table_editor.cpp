/*
 * Runs the interactive editing of one subtable of a table. PERFORM_MODIFY reads a period key and
 * calls EDITSUBTABLE, which fills the shared edit state (NEWINFO, NEWMS, NEWCR, EPOCHVALUE,
 * LASTVALUE) from the existing subtable, from another table or from questions. It then computes
 * values where needed, runs the entry loop and commits with COMMIT_SUBTABLE. In the loop,
 * visit_entry writes or edits the entry at the cursor and gives an exit code; entry_key turns that
 * code into a cursor move, a scroll count or a range FARG..LARG to recompute; draw_move moves the
 * screen, and COMPUTE_SUBTABLE then recomputes that range. subtable_under_edit publishes the
 * table, period and entry under edit while the loop runs, and is reset after it.
 */
#include "compute/table_editor.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "compute/info_editor.h"
#include "compute/subtable.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_dialogue.h"
#include "data/sxg_editor.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/toolkit.h"

namespace zorvat {

namespace {

// The keys listed match those PERFORM_MODIFY accepts: the ten period letters, RETURN and Esc.
constexpr std::array<std::string_view, 12> EDIT_MENU = {
    "F          Fractions of hours (kusûr al-sa`ât)"_cp,
    "P          Parts of hours (minutes; kusûr al-sa`ât)"_cp,
    "H          Hours (al-sa`ât)"_cp,
    "D          Days (al-ayyâm)"_cp,
    "M          Months (al-shuhûr)"_cp,
    "Z          Zodiacal Signs (al-burûj)"_cp,
    "E          Extended years (al-sinûn al-mabsûta)"_cp,
    "S          Single years (al-sinûn al-mufrada)"_cp,
    "T          Single years (al-sinûn al-mufrada, second table)"_cp,
    "C          Collected years (al-sinûn al-majmû`a)"_cp,
    "<RETURN>   Specification of the table (name, calendar, etc.)"_cp,
    "<ESC>      Quit"_cp,
};

// The rows of the value window, below the information.
constexpr int VALUE_ROWS = 11;
// A row of the whole screen, above the value window, for questions and the space message.
constexpr int QUESTION_ROW = 12;

void whole_screen() {
    WINDOW(1, 1, 80, 25);
}

void value_window() {
    // Columns 2..79 and rows 14..24 of the screen; draw_move counts rows 1..VALUE_ROWS of this
    // window.
    WINDOW(2, 14, 79, 13 + VALUE_ROWS);
}

// "Space is left for only N values!" for half a second, at the cursor.
void space_message(int space) {
    write_text("Space is left for only ");
    write_int(space);
    write_text(space == 1 ? " value!" : " values!");
    PAUSE();
}

// ---- the entry loop ----

// What the screen does after an entry's key.
enum class RowMove {
    STAY,         // the cursor back to column 1 of its row, the entry written again
    NEXT_ROW,     // a line end
    PREV_ROW,     // one row up, or a blank row inserted on the window's first row
    CLEAR_BELOW,  // the rows from the cursor to the window's end deleted
    CLEAR_ALL,    // the window cleared
};

struct EntryLoop {
    TABLE* TP = nullptr;
    PERIOD P = NP1;
    std::int16_t ARGI = 1;
    // Entries still to pass without editing, one per visit: positive downward, negative upward.
    std::int16_t NUMBERTOSCROLL = 0;
    // Entries to recompute after the next move; LARG < FARG means none, and 1, 0 is restored after
    // each computation.
    std::int16_t FARG = 1, LARG = 0;
    bool arrived =
        true;  // the cursor has come to ARGI (or ARGI was recomputed) since its values were kept
    RowMove move = RowMove::STAY;
    bool redraw_header = false;  // the intercalation line
    int exitcode = PROCESSCODE;  // RETURNCODE: commit; CTRLCCODE: abandon
    // What the editor started with, for Ctrl-C.
    INFORECORD start_info;
    SXG start_epoch, start_last;
    // Compared by unchanged; the table's INTERCALATION is not kept, since Alt-I writes into the
    // table at once.
    SXGARRAY start_ms{}, start_cr{};
};

std::int16_t first_entry(PERIOD P) {
    return P == COL ? 0 : 1;
}

EntryLoop entry_loop(TABLE* TP, PERIOD P, bool NEWSUBTABLE) {
    EntryLoop s;
    s.TP = TP;
    s.P = P;
    // The first entry is 0 for collected years, so the loop starts on the epoch value.
    s.ARGI = first_entry(P);
    s.start_info = NEWINFO;
    s.start_epoch = EPOCHVALUE;
    s.start_last = LASTVALUE;
    s.start_ms = NEWMS;
    s.start_cr = NEWCR;
    subtable_under_edit = {TP, P, NEWSUBTABLE, s.ARGI, NEWMS[0], NEWCR[0]};
    return s;
}

bool unchanged(const EntryLoop& s) {
    if (!(NEWINFO == s.start_info) || !SXGEQUAL(EPOCHVALUE, s.start_epoch) ||
        !SXGEQUAL(LASTVALUE, s.start_last))
        return false;
    // Values are compared up to the current NUMVAL only; a changed NUMVAL already differs in
    // NEWINFO.
    for (int i = 0; i <= NEWINFO.NUMVAL && i <= MAXNUMVAL; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!(NEWMS[at] == s.start_ms[at]) || !(NEWCR[at] == s.start_cr[at])) return false;
    }
    return true;
}

// A days, months or signs entry 1 that is the epoch itself: zero, and never edited. A
// subtable of that entry alone is edited as an ordinary one, so that the loop reads keys.
bool epoch_entry(const EntryLoop& s) {
    // visit_entry passes this entry with DOWNCODE, so the cursor never rests on it: Up from entry
    // 2 comes back down to 2.
    return (s.P == DAY || s.P == MON || s.P == ZOD) && NEWINFO.EPOCH_GIVEN && s.ARGI == 1 &&
           NEWINFO.NUMVAL >= 2;
}

bool change_ic_allowed(char ERA, PERIOD P, std::int16_t STEP) {
    // True for months of AR and PE, extended years of BY, JU, AR, BK and JS, and collected years
    // of AR, BK and JS whose step is not a multiple of 30; the result goes to EDITSXG for each
    // entry.
    switch (P) {
        case MON:
            return ERA == AR || ERA == PE;
        case EXT:
            return ERA == BY || ERA == JU || ERA == AR || ERA == BK || ERA == JS;
        case COL:
            return (ERA == AR || ERA == BK || ERA == JS) && STEP % 30 != 0;
        default:
            return false;
    }
}

void write_arg(const EntryLoop& s) {
    write_text(ARG(s.TP->ERA, s.TP->INTERCALATION, s.P, NEWINFO.EPOCH, NEWINFO.STEP, s.ARGI,
                   NEWINFO.EPOCH_GIVEN));
    WRITEBLANK(4);
}

void write_entry_value(const EntryLoop& s) {
    const auto at = static_cast<std::size_t>(s.ARGI);
    PRINTSXG(NEWMS[at], NEWINFO.NUMSEX);
    // The corrected value is shown only where it differs from the manuscript value.
    if (!(NEWMS[at] == NEWCR[at])) {
        write_text("  Corrected value: ");
        PRINTSXG(NEWCR[at], NEWINFO.NUMSEX);
    }
    CLREOL();
}

// ---- handlers by exit code ----

void move_up(EntryLoop& s) {
    // At the first entry nothing happens, and move stays STAY.
    if (s.ARGI > first_entry(s.P)) {
        --s.ARGI;
        s.arrived = true;
        s.move = RowMove::PREV_ROW;
    }
}

void move_down(EntryLoop& s, bool past_the_last) {
    // RETURN may step past the last entry, which makes entry_key end the loop with RETURNCODE;
    // Down stops at the last entry.
    if (s.ARGI < NEWINFO.NUMVAL || past_the_last) {
        ++s.ARGI;
        s.arrived = true;
        s.move = RowMove::NEXT_ROW;
    }
}

// Ctrl-C: abandoned at once when nothing differs from the start, else only when confirmed.
void abandon_key(EntryLoop& s) {
    if (unchanged(s)) {
        s.exitcode = CTRLCCODE;
        return;
    }
    // The row is saved because the question switches to the whole screen; the value window and row
    // are restored before the answer acts.
    const int row = WHEREY();
    whole_screen();
    GOTOXY(1, QUESTION_ROW);
    CLREOL();
    write_text("Are you sure to discard the changes to this subtable?  (Y/N)  ");
    const char answer = READYESNO('N');
    GOTOXY(1, QUESTION_ROW);
    CLREOL();
    value_window();
    GOTOXY(1, row);
    // Any answer but Y keeps editing.
    if (answer == 'Y') s.exitcode = CTRLCCODE;
}

// Ctrl-PgUp: the information of the subtable.
void information_key(EntryLoop& s) {
    // The current value is shown inverse while EDITINFO runs.
    INVERSE_TEXT();
    PRINTSXG(NEWMS[static_cast<std::size_t>(s.ARGI)], NEWINFO.NUMSEX);
    ORDINARY_TEXT();
    EDITINFO(s.TP, s.P, s.ARGI);
    switch (EXITCODE) {
        case CTRLCCODE:
            s.exitcode = CTRLCCODE;
            break;
        // A change touching every entry recomputes 0..NUMVAL and sends the cursor to the first
        // entry; COMPUTE_SUBTABLE leaves entry 0 alone outside collected years.
        case CHANGEALLCODE:
            s.move = RowMove::CLEAR_ALL;
            s.FARG = 0;
            s.LARG = NEWINFO.NUMVAL;
            s.ARGI = first_entry(s.P);
            s.arrived = true;
            break;
        // A change from the cursor on recomputes the cursor's entry and those below it.
        case CHANGECURSORCODE:
            s.move = RowMove::CLEAR_BELOW;
            s.FARG = s.ARGI;
            s.LARG = NEWINFO.NUMVAL;
            s.arrived = true;
            break;
        default:
            break;
    }
}

// Alt-I: the leap year moved at this entry, stored in the table at once.
void intercalation_key(EntryLoop& s) {
    const LeapYearMove m = move_leap_year(*s.TP, s.ARGI, NEWINFO.NUMVAL);
    // A refused key beeps, but the range from move_leap_year is still applied.
    if (m.refused) BEEP();
    s.FARG = m.FARG;
    s.LARG = m.LARG;
    if (m.LARG >= m.FARG) s.arrived = true;
    if (m.clear_below && m.LARG >= m.FARG) s.move = RowMove::CLEAR_BELOW;
    // The intercalation line may have changed, so the header is always redrawn.
    s.redraw_header = true;
}

void entry_key(EntryLoop& s, int code) {
    // Each key starts from STAY, so a move made for an earlier key is not repeated.
    s.move = RowMove::STAY;
    switch (code) {
        case CTRLPGUPCODE:
            information_key(s);
            break;
        case CTRLHOMECODE:
            // Scrolling up ARGI times reaches entry 0 of collected years; elsewhere the last step
            // finds the first entry and stays. Example: from entry 5 of days, four steps reach
            // entry 1 and the fifth does nothing.
            s.NUMBERTOSCROLL = static_cast<std::int16_t>(-s.ARGI);
            break;
        case PGUPCODE:
            s.NUMBERTOSCROLL = -10;
            break;
        case UPCODE:
            move_up(s);
            break;
        case RETURNCODE:
            move_down(s, true);
            break;
        case DOWNCODE:
            move_down(s, false);
            break;
        case PGDNCODE:
            // Scrolling down stops at the last entry, because move_down is called without
            // past_the_last.
            s.NUMBERTOSCROLL = 10;
            break;
        case CTRLENDCODE:
            s.NUMBERTOSCROLL = static_cast<std::int16_t>(NEWINFO.NUMVAL - s.ARGI);
            break;
        case CTRLCCODE:
            abandon_key(s);
            break;
        case CHICCODE:
            intercalation_key(s);
            break;
        default:  // Ctrl-PgDn, Esc, Alt-D: stay on the entry
            break;
    }
    // Passing the last entry commits, unless the key has already ended the loop.
    if (s.exitcode == PROCESSCODE && s.ARGI > NEWINFO.NUMVAL) s.exitcode = RETURNCODE;
}

// ---- drawing ----

void draw_move(EntryLoop& s) {
    // The row is read before WRITE_INFO writes in the whole screen, so the cursor can return to
    // it.
    const int row = WHEREY();
    if (s.redraw_header) {
        s.redraw_header = false;
        whole_screen();
        WRITE_INFO(s.TP, s.P, 1);
        value_window();
        GOTOXY(1, row);
    }
    switch (s.move) {
        case RowMove::STAY:
            GOTOXY(1, row);
            break;
        case RowMove::NEXT_ROW:
            write_line();
            break;
        case RowMove::PREV_ROW:
            // On the first row the window scrolls down by inserting a blank line.
            if (row == 1) {
                GOTOXY(1, 1);
                INSLINE();
            } else {
                GOTOXY(1, row - 1);
            }
            break;
        case RowMove::CLEAR_BELOW:
            GOTOXY(1, row);
            // Blanks the rows from the cursor down; the recomputed values are written as the
            // cursor reaches them.
            for (int y = row; y <= VALUE_ROWS; ++y)
                DELLINE();
            break;
        case RowMove::CLEAR_ALL:
            CLRSCR();
            break;
    }
}

// One entry: written and edited, or passed over; gives the exit code to act on.
int visit_entry(EntryLoop& s) {
    GOTOXY(1, WHEREY());
    write_arg(s);
    if (epoch_entry(s)) {
        PRINTSXG(ZERO, NEWINFO.NUMSEX);
        CLREOL();
        return DOWNCODE;
    }
    // While scrolling, the value is written but not edited, and the code returned steps one row.
    if (s.NUMBERTOSCROLL != 0) {
        write_entry_value(s);
        const bool down = s.NUMBERTOSCROLL > 0;
        s.NUMBERTOSCROLL = static_cast<std::int16_t>(s.NUMBERTOSCROLL + (down ? -1 : 1));
        return down ? DOWNCODE : UPCODE;
    }
    const auto at = static_cast<std::size_t>(s.ARGI);
    // The entry's values are recorded when the cursor arrives or after they are recomputed, so
    // subtable_under_edit holds them as they stood before this edit.
    if (s.arrived || subtable_under_edit.entry != s.ARGI) {
        subtable_under_edit.entry = s.ARGI;
        subtable_under_edit.entry_ms = NEWMS[at];
        subtable_under_edit.entry_cr = NEWCR[at];
        s.arrived = false;
    }
    // EDITSXG edits the manuscript and corrected values in place; its exit code is read from
    // EXITCODE.
    EDITSXG(NEWMS[at], NEWCR[at], true, change_ic_allowed(s.TP->ERA, s.P, NEWINFO.STEP),
            s.ARGI == 0, NEWINFO.NUMSEX);
    return EXITCODE;
}

// The entries until the cursor passes the last (true: commit) or the edit is abandoned.
bool RUN_ENTRIES(TABLE* TP, PERIOD P, bool NEWSUBTABLE) {
    value_window();
    CLRSCR();
    EntryLoop s = entry_loop(TP, P, NEWSUBTABLE);
    // Ctrl-C leaves before draw_move and the recomputation; the edit state is not restored, but
    // EDITSUBTABLE then does not commit it.
    while (s.exitcode == PROCESSCODE) {
        const int code = visit_entry(s);
        entry_key(s, code);
        if (s.exitcode == CTRLCCODE) break;
        draw_move(s);
        if (s.LARG >= s.FARG) {
            COMPUTE_SUBTABLE(*TP, P, s.FARG, s.LARG);
            s.FARG = 1;
            s.LARG = 0;
        }
    }
    subtable_under_edit = SubtableEdit{};
    whole_screen();
    return s.exitcode == RETURNCODE;
}

// ---- choosing what to edit ----

// The edit state from subtable P of TP as it stands.
void take_subtable(const TABLE& from, PERIOD P) {
    const INFORECORD& info = from.INFOLIST[static_cast<std::size_t>(P)];
    // The caller's offset is kept: it is the subtable's place in the table being edited, which can
    // differ from its place in a source table.
    const std::int16_t OFFSET = NEWINFO.OFFSET;
    NEWINFO = info;
    NEWINFO.OFFSET = OFFSET;
    // Bounded so that no index passes MAXNUMVAL.
    for (int I = 1; I <= info.NUMVAL && info.OFFSET + I <= MAXNUMVAL; ++I) {
        const auto at = static_cast<std::size_t>(info.OFFSET + I);
        NEWMS[static_cast<std::size_t>(I)] = from.MS[at];
        NEWCR[static_cast<std::size_t>(I)] = from.CR[at];
    }
    if (P == COL) {
        EPOCHVALUE = from.CR[0];
        NEWMS[0] = from.MS[0];
        NEWCR[0] = from.CR[0];
    }
    // A fractions subtable of one entry has no half hour: its only value stands for it.
    const int last = P == FRA && info.NUMVAL >= 2 ? 2 : info.NUMVAL;
    // For fractions LASTVALUE is entry 2, the half hour, which subtable_base doubles into an hour.
    LASTVALUE = from.CR[static_cast<std::size_t>(info.OFFSET + last)];
}

// The table the new subtable is taken from, or nullptr for the questions.
TABLE* choose_source(PERIOD P, std::int16_t space) {
    TABLE* RP = nullptr;
    // Another table is offered only when there are several; a source without the subtable, or with
    // more values than the space, is refused with a message.
    if (NUMTABLES > 1) {
        bool mc = false;
        RP = SELECTTABLE("Take the subtable from", mc);
    } else {
        write_line();
    }
    if (RP != nullptr) {
        const std::int16_t NUMVAL = RP->INFOLIST[static_cast<std::size_t>(P)].NUMVAL;
        if (NUMVAL <= 0) {
            write_text("Table ");
            write_int(RP->NO);
            write_text(" does not have a subtable for " + PERIODNAME(P));
            PAUSE();
            RP = nullptr;
        } else if (NUMVAL > space) {
            space_message(space);
            RP = nullptr;
        }
    }
    GOTOXY(1, WHEREY() - 1);
    DELLINE();
    DELLINE();
    return RP;
}

// The questions of a new subtable; false when one was left by Esc.
bool ask_information(TABLE* TP, PERIOD P, std::int16_t space, std::int16_t& LASTARG) {
    // Questions in order: epoch, increment, number of values, zero value and places; Esc at any of
    // them ends the edit.
    ENTEREPOCH(P);
    if (EXITCODE == ESCCODE) return false;
    ENTERINCREMENT(TP, P);
    if (EXITCODE == ESCCODE) return false;
    // Months of BK and JS always get 14 values, or fewer when space is short, without a question.
    if (P == MON && (TP->ERA == BK || TP->ERA == JS)) {
        NEWINFO.NUMVAL = std::min<std::int16_t>(14, space);
        LASTARG = NEWINFO.NUMVAL;
    } else {
        ENTERNUMVAL(TP, P, LASTARG);
        if (EXITCODE == ESCCODE) return false;
    }
    CHECKZEROVALUE(TP, P);
    if (EXITCODE == ESCCODE) return false;
    const std::int16_t NUMSEX = ENTERNUMSEX();
    // A negative place count means the question was left by Esc.
    if (NUMSEX < 0) return false;
    NEWINFO.NUMSEX = NUMSEX;
    GOTOXY(1, 9);
    for (int i = 0; i < 4; ++i)
        DELLINE();
    return true;
}

bool ask_values(TABLE* TP, PERIOD P, std::int16_t LASTARG) {
    GOTOXY(1, 10);
    ENTEREPOCHVALUE(TP, P);
    if (EXITCODE == ESCCODE) return false;
    // LASTARG comes from ask_information: the number of values asked, or 14 for BK and JS months.
    ENTERLASTVALUE(TP, P, LASTARG);
    if (EXITCODE == ESCCODE) return false;
    GOTOXY(1, 10);
    DELLINE();
    DELLINE();
    return true;
}

}  // namespace

void MODIFYTABLEMENU() {
    write_line("Edit menu");
    write_line();
    for (const auto line : EDIT_MENU)
        write_line(line);
    write_line();
}

void EDITSUBTABLE(TABLE* TP, PERIOD P) {
    whole_screen();
    CLRSCR();
    WRITE_INFO(TP, P, 1);
    GOTOXY(1, 7);
    write_line("Table for " + PERIODNAME(P));
    write_line();
    const INFORECORD stored = TP->INFOLIST[static_cast<std::size_t>(P)];
    bool NEWSUBTABLE = true;
    NEWINFO = NULINFO;
    // An existing subtable can be discarded, edited or replaced; Esc leaves with nothing changed.
    if (stored.NUMVAL > 0) {
        write_text("Discard, Edit or Replace the existing subtable?  (D/E/R)  ");
        const char c = SELECTUPCHAR(chars_of("DER"), 'E', false);
        if (c == ESC) return;
        if (c == 'D') {
            write_line();
            write_text("Are you sure to discard the existing subtable?  (Y/N)  ");
            if (READYESNO('N') == 'Y') DISCARD_SUBTABLE(*TP, P);
            return;
        }
        if (c == 'E') {
            NEWSUBTABLE = false;
            // Edit and Replace both keep the stored offset, so COMMIT_SUBTABLE rewrites the
            // subtable in place rather than appending; Replace still starts from empty
            // information.
            NEWINFO.OFFSET = stored.OFFSET;
            take_subtable(*TP, P);
        } else {
            NEWINFO.OFFSET = stored.OFFSET;
        }
        GOTOXY(1, WHEREY());
        CLREOL();
    } else if (TP->TOTNUMVAL >= MAXNUMVAL) {
        return;
    }
    std::int16_t LASTARG = 0;
    TABLE* RP = nullptr;
    if (NEWSUBTABLE) {
        // The existing subtable's values count as free when it is replaced.
        const std::int16_t space = subtable_space(*TP, P);
        RP = choose_source(P, space);
        if (RP != nullptr) {
            take_subtable(*RP, P);
        } else if (!ask_information(TP, P, space, LASTARG)) {
            return;
        }
    }
    WRITE_INFO(TP, P, 2);
    if (NEWSUBTABLE && RP == nullptr) {
        if (!ask_values(TP, P, LASTARG)) return;
    }
    WRITE_INFO(TP, P, 3);
    // Only a subtable built from the questions is computed here; edited or copied values are kept
    // as they are.
    if (NEWSUBTABLE && RP == nullptr) COMPUTE_SUBTABLE(*TP, P, 0, NEWINFO.NUMVAL);
    if (!RUN_ENTRIES(TP, P, NEWSUBTABLE)) return;
    // A commit that would not fit reports the remaining space instead.
    if (!COMMIT_SUBTABLE(*TP, P, NEWSUBTABLE)) {
        GOTOXY(1, QUESTION_ROW);
        space_message(subtable_space(*TP, P));
    }
}

void PERFORM_MODIFY(TABLE* TP) {
    for (;;) {
        whole_screen();
        CLRSCR();
        write_line(TP->NAME);
        write_line();
        MODIFYTABLEMENU();
        // Warns once 160 or more values are in use.
        if (TP->TOTNUMVAL >= 160) {
            WRITEBLANK(30);
            write_text("WARNING! Space is left for only ");
            write_int(MAXNUMVAL - TP->TOTNUMVAL);
            write_text(" value");
            if (TP->TOTNUMVAL != 199) write_text("s");
            write_line("!");
            write_line();
        }
        write_text("Modify or add which type of subtable?  ");
        char c = 0, d = 0;
        do {
            MYREADKEY(c, d);
            c = upcase(c);
        } while (c != ESC && c != RETURN &&
                 !chars_of("CDEFHMPSTZ").test(static_cast<unsigned char>(c)));
        if (c == ESC) {
            write_line();
            return;
        }
        if (c == RETURN) {
            write_line();
            CLRSCR();
            // RETURN edits the table's specification, with NP2 as the period.
            WRITE_INFO(TP, NP2, 1);
            NEWINFO = NULINFO;
            NEWINFO.NUMSEX = -32768;
            std::int16_t CURRARG = 0;
            EDITINFO(TP, NP2, CURRARG);
        } else {
            write_char(c);
            write_line();
            const PERIOD P = FINDP(c);
            // A full table may still have its existing subtables edited.
            if (TP->TOTNUMVAL < MAXNUMVAL || TP->INFOLIST[P].NUMVAL > 0) EDITSUBTABLE(TP, P);
        }
        // After each choice, the single-years subtables are put in order of increment.
        order_single_years(*TP);
    }
}

}  // namespace zorvat
