#include "data/sxg_editor.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/data_state.h"
#include "data/scribal.h"
#include "data/sxg_text.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/toolkit.h"

namespace zorvat {

std::int16_t SUBSTITUTE(std::int16_t NUMBER, std::int16_t UPB, std::int16_t POS, char C) {
    const Substitution r = substitute(NUMBER, UPB, POS, C);
    EXITCODE = static_cast<std::int16_t>(r.ok ? RETURNCODE : FAILCODE);
    return static_cast<std::int16_t>(r.value);
}

void CORRECT_SCRIBAL_ERROR(SXG& S, std::int16_t NS, char D) {
    if (correct_scribal_error(S, NS, D, DISPLAYMODE) == ScribalOutcome::NOT_FOUND) BEEP();
}

namespace {

constexpr std::string_view CORRECTED_LABEL = "  Corrected value: ";
constexpr std::string_view CORRECTED_EPOCH_LABEL = "  Corrected epoch value: ";
constexpr std::string_view EPOCH_LABEL = "  Epoch value";

// What the last key changed on the row after the value.
enum class EditorTail {
    KEEP,
    OPENING,     // the row cleared, then the corrected value or the epoch label
    CORRECTION,  // M: the corrected value after its label
    CLEARED,
};

// One value being edited at (X, Y): SL columns wide, the cursor CP columns from its right end
// (1 = the last character).
struct SxgEditor {
    SXG MEMMS, MEMCR;
    SXG entry_ms, entry_cr;  // what Escape and Ctrl-C restore
    bool CORRECT = false, CHANGE_IC = false, EPOCH = false;
    std::int16_t NS = 0;  // places shown and edited
    std::uint8_t mode = DEGREES;
    int X = 1, Y = 1, SL = 1, CP = 1;
    int drawn_width = 1;          // the widest the field has been drawn
    bool EQ = true;               // the corrected value follows the manuscript value
    bool CORRECTED = false;       // a correction was set in this call
    std::string_view label;       // the label shown before the corrected value, if any
    bool edit_corrected = false;  // C: the corrected value is edited before the next drawing
    EditorTail tail = EditorTail::KEEP;
    std::int16_t exitcode = PROCESSCODE;
};

std::string_view correction_label(const SxgEditor& s) {
    return s.EPOCH ? CORRECTED_EPOCH_LABEL : CORRECTED_LABEL;
}

// The width of a defined value in the mode, or of v itself when it needs more (a damaged
// value with a wide integer part or place).
int field_width(SXG v, std::int16_t NS, std::uint8_t mode) {
    const auto standard = static_cast<int>(SXGTOSTR(ZERO, NS, mode).length);
    if (UNDEFINED(v)) return standard;
    return std::max(standard, static_cast<int>(SXGTOSTR(v, NS, mode).length));
}

// v as the field shows it: right-aligned in SL columns, "*" in the last for an undefined v.
std::string field_text(const SxgEditor& s, SXG v) {
    const auto width = static_cast<std::size_t>(s.SL);
    if (UNDEFINED(v)) return std::string(width - 1, ' ') + '*';
    std::string text = SXGTOSTR(v, s.NS, s.mode).str();
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

void lay_out(SxgEditor& s) {
    s.mode = DISPLAYMODE;
    s.SL = field_width(s.MEMMS, s.NS, s.mode);
    s.drawn_width = std::max(s.drawn_width, s.SL);
}

SxgEditor sxg_editor(SXG MEMMS, SXG MEMCR, bool CORRECT, bool CHANGE_IC, bool EPOCH,
                     std::int16_t NUMSEX) {
    SxgEditor s;
    s.MEMMS = s.entry_ms = MEMMS;
    s.MEMCR = s.entry_cr = MEMCR;
    s.CORRECT = CORRECT;
    s.CHANGE_IC = CHANGE_IC;
    s.EPOCH = EPOCH;
    const int places = EPOCH && NUMSEX < 6 ? NUMSEX + 1 : NUMSEX;
    s.NS = static_cast<std::int16_t>(std::clamp(places, 0, 10));
    s.X = WHEREX();
    s.Y = WHEREY();
    lay_out(s);
    s.EQ = SXGEQUAL(MEMMS, MEMCR);
    if (CORRECT && !s.EQ) s.label = correction_label(s);
    s.tail = EditorTail::OPENING;
    return s;
}

bool too_large(SXG v) {
    return !UNDEFINED(v) && v.DEGREES >= 360;
}

// A key that ends the editor: refused with the alarm while a value is 360 or more, except
// by Escape and Ctrl-C. The corrected value counts only where it is edited.
bool may_leave(const SxgEditor& s, int code) {
    if (code == ESCCODE || code == CTRLCCODE) return true;
    return !too_large(s.MEMMS) && !(s.CORRECT && too_large(s.MEMCR));
}

void leave(SxgEditor& s, int code) {
    if (may_leave(s, code)) {
        s.exitcode = static_cast<std::int16_t>(code);
    } else {
        BEEP();
    }
}

void make_defined(SxgEditor& s) {
    if (!UNDEFINED(s.MEMMS)) return;
    s.MEMMS = ZERO;
    s.CP = 1;
}

// The value as shown: a change works on the places the user sees, so that a digit typed
// is the digit shown.
SXG shown_value(const SxgEditor& s) {
    SXG v = s.MEMMS;
    MODERNROUNDINGSXG(v, s.NS);
    return v;
}

// ---- cursor keys ----

void step_right(SxgEditor& s) {
    if (s.CP > 1) {
        --s.CP;
        if (s.CP % 3 == 0) --s.CP;
    }
}

void step_left(SxgEditor& s) {
    if (s.CP < s.SL) {
        ++s.CP;
        if (s.CP % 3 == 0 && s.CP < s.SL) ++s.CP;
    }
}

// Home, End, Left, Right and the word moves to the left digit of a place.
void cursor_key(SxgEditor& s, char scan) {
    if (scan == CTRL_RIGHT && UNDEFINED(s.MEMMS)) {
        make_defined(s);
        return;
    }
    make_defined(s);
    switch (scan) {
        case HOME:
            s.CP = s.SL;
            break;
        case REND:
            s.CP = 1;
            break;
        case LEFT:
            step_left(s);
            break;
        case RIGH:
            step_right(s);
            break;
        case CTRL_LEFT:
            if (s.CP >= s.SL - 5) {
                s.CP = s.SL;
            } else {
                s.CP += 3;
                while (s.CP % 3 != 2 && s.CP != s.SL)
                    ++s.CP;
            }
            break;
        case CTRL_RIGHT:
            if (s.CP > 3) {
                s.CP -= 2;
                while (s.CP % 3 != 2)
                    --s.CP;
            }
            break;
        default:
            break;
    }
}

// ---- keys that change the value ----

// The digit typed over the character under the cursor; false when the place would not hold
// the result, or the cursor is on a part that cannot be typed (days and hours).
bool overtype(SxgEditor& s, char digit) {
    SXG v = shown_value(s);
    const int G = s.NS - (s.CP - 1) / 3;
    const int P = (s.CP - 1) % 3 + 1;
    if (G >= 1) {
        auto& place = v.DIGITS[static_cast<std::size_t>(G)];
        const Substitution r = substitute(place, 60, P, digit);
        if (!r.ok) return false;
        place = static_cast<std::int8_t>(r.value);
    } else if (G == 0 && s.mode == DEGREES) {
        const Substitution r = substitute(v.DEGREES, 400, P, digit);
        if (!r.ok) return false;
        v.DEGREES = r.value;
    } else if (G == 0 && s.mode == SIGNS) {
        const Substitution r = substitute(v.DEGREES % 30, 30, P, digit);
        if (!r.ok) return false;
        v.DEGREES = v.DEGREES / 30 * 30 + r.value;
    } else if (G == -1 && s.mode == SIGNS) {
        const Substitution r = substitute(v.DEGREES / 30, 20, P, digit);
        if (!r.ok) return false;
        v.DEGREES = r.value * 30 + v.DEGREES % 30;
    } else {
        return false;
    }
    s.MEMMS = v;
    return true;
}

void digit_key(SxgEditor& s, char digit) {
    make_defined(s);
    if (overtype(s, digit)) {
        step_right(s);
    } else {
        BEEP();
    }
}

// One unit of the last place shown up (within 0..360) or down.
void step_key(SxgEditor& s, char c) {
    make_defined(s);
    SXG v = shown_value(s);
    SXG unit;
    MAKENUNIT(unit, s.NS);
    if (c == '+') {
        ADD(v, unit, v);
        if (v.DEGREES >= 360) v.DEGREES -= 360;
    } else {
        SUBTRACT(v, unit, v);
    }
    s.MEMMS = v;
}

void toggle_undefined(SxgEditor& s) {
    if (UNDEFINED(s.MEMMS)) {
        s.MEMMS = ZERO;
    } else {
        SETUNDEFINED(s.MEMMS);
    }
    s.CP = 1;
}

void scribal_key(SxgEditor& s, char key) {
    make_defined(s);
    SXG v = shown_value(s);
    const ScribalOutcome outcome = correct_scribal_error(v, s.NS, key, s.mode);
    if (outcome == ScribalOutcome::APPLIED) {
        s.MEMMS = v;
    } else if (outcome == ScribalOutcome::NOT_FOUND) {
        BEEP();
    }
}

// ---- the corrected value ----

// M: the present value becomes the corrected one; the user then types the manuscript's.
void keep_as_corrected(SxgEditor& s) {
    s.MEMCR = s.MEMMS;
    s.EQ = false;
    s.CORRECTED = true;
    s.label = CORRECTED_LABEL;
    s.tail = EditorTail::CORRECTION;
}

// Alt-M (the manuscript value) and Alt-C (the corrected value): the two become one again.
void make_equal(SxgEditor& s, bool to_manuscript) {
    if (to_manuscript) {
        s.MEMCR = s.MEMMS;
    } else {
        s.MEMMS = s.MEMCR;
    }
    s.EQ = true;
    s.CORRECTED = false;
    s.label = {};
    s.tail = EditorTail::CLEARED;
}

void correction_key(SxgEditor& s, char c, char scan) {
    if (!s.CORRECT) {
        if (c == 'M' && UNDEFINED(s.MEMCR)) leave(s, RETURNCODE);
        return;
    }
    if (c == 'M') {
        keep_as_corrected(s);
    } else if (c == 'C') {
        if (s.EQ) {
            s.MEMCR = s.MEMMS;
            s.EQ = false;
        }
        s.CORRECTED = true;
        s.edit_corrected = true;
    } else {
        make_equal(s, scan == ALTM);
    }
}

// C: the corrected value is edited after its label by an editor of its own, called again
// after Escape (which restores it) and after Alt-D (which shows the row in the new mode).
// Enter or M there goes back to the manuscript value; any other way out ends this editor.
void edit_corrected_value(SxgEditor& s) {
    s.edit_corrected = false;
    int code = PROCESSCODE;
    do {
        if (s.mode != DISPLAYMODE) {
            lay_out(s);
            s.CP = 1;
        }
        GOTOXY(s.X, s.Y);
        ORDINARY_TEXT();
        write_text(field_text(s, s.MEMMS));
        write_text(correction_label(s));
        CLREOL();
        SXG none;
        SETUNDEFINED(none);
        EDITSXG(s.MEMCR, none, false, false, false, s.NS);
        code = EXITCODE;
    } while (code == ESCCODE || code == CHSETCODE);
    s.label = correction_label(s);
    s.tail = EditorTail::KEEP;
    if (code != RETURNCODE) leave(s, code);
}

// ---- keys ----

int navigation_code(char scan) {
    switch (scan) {
        case UP:
            return UPCODE;
        case DOWN:
            return DOWNCODE;
        case PGUP:
            return PGUPCODE;
        case PGDN:
            return PGDNCODE;
        case CTRLHOME:
            return CTRLHOMECODE;
        case CTRLEND:
            return CTRLENDCODE;
        case CTRLPGUP:
            return CTRLPGUPCODE;
        case CTRLPGDN:
            return CTRLPGDNCODE;
        default:
            return PROCESSCODE;
    }
}

void extended_key(SxgEditor& s, char scan) {
    if (const int code = navigation_code(scan); code != PROCESSCODE) {
        leave(s, code);
    } else if (scan == ALTD) {
        // The mode changes only when the editor may be left, so that the value is never
        // shown in one mode and edited in another.
        if (may_leave(s, CHSETCODE)) {
            DISPLAYMODE = static_cast<std::uint8_t>((DISPLAYMODE + 1) % 3);
            s.exitcode = CHSETCODE;
        } else {
            BEEP();
        }
    } else if (scan == ALTI) {
        if (s.CHANGE_IC) {
            leave(s, CHICCODE);
        } else {
            BEEP();
        }
    } else if (is_alt_digit(scan)) {
        scribal_key(s, scan);
    } else if (scan == ALTM || scan == ALTC) {
        correction_key(s, 0, scan);
    } else {
        cursor_key(s, scan);
    }
}

void editor_key(SxgEditor& s, char c, char d) {
    s.tail = EditorTail::KEEP;
    if (c == 0) {
        extended_key(s, d);
        return;
    }
    c = upcase(c);
    if (c == RETURN) {
        leave(s, RETURNCODE);
    } else if (c == ESC) {
        s.exitcode = ESCCODE;
    } else if (c == CTRL_C) {
        s.exitcode = CTRLCCODE;
    } else if (c >= '0' && c <= '9') {
        digit_key(s, c);
    } else if (c == '+' || c == '-') {
        step_key(s, c);
    } else if (c == '*' || c == 'U') {
        toggle_undefined(s);
    } else if (c == 'M' || c == 'C') {
        correction_key(s, c, 0);
    }
}

// ---- drawing ----

void draw_correction(const SxgEditor& s) {
    write_text(s.label);
    write_text(field_text(s, s.MEMCR));
    CLREOL();
}

void draw(const SxgEditor& s) {
    GOTOXY(s.X, s.Y);
    INVERSE_TEXT();
    write_text(field_text(s, s.MEMMS));
    ORDINARY_TEXT();
    switch (s.tail) {
        case EditorTail::KEEP:
            break;
        case EditorTail::OPENING:
            CLREOL();
            if (!s.label.empty()) {
                draw_correction(s);
            } else if (s.CORRECT && s.EPOCH) {
                write_text(EPOCH_LABEL);
            }
            break;
        case EditorTail::CORRECTION:
            draw_correction(s);
            break;
        case EditorTail::CLEARED:
            CLREOL();
            break;
    }
    GOTOXY(s.X + s.SL - s.CP, s.Y);
    INVERSE_TEXT();
}

// The values as the editor leaves them, and the row showing them in ordinary colours.
void finish(SxgEditor& s) {
    if (s.exitcode == ESCCODE || s.exitcode == CTRLCCODE) {
        s.MEMMS = s.entry_ms;
        if (s.CORRECT) s.MEMCR = s.entry_cr;
    } else if (s.CORRECT && s.EQ && !s.CORRECTED) {
        s.MEMCR = s.MEMMS;
    }
    if (s.CORRECT && !SXGEQUAL(s.MEMMS, s.MEMCR) && s.label.empty()) {
        s.label = correction_label(s);
    }
    if (s.mode != DISPLAYMODE) lay_out(s);  // Alt-D: the value leaves in the new mode
}

void draw_closing(const SxgEditor& s) {
    GOTOXY(s.X, s.Y);
    ORDINARY_TEXT();
    write_text(field_text(s, s.MEMMS));
    const int X = WHEREX();
    WRITEBLANK(s.drawn_width - s.SL);  // what a wider field of the old mode left
    GOTOXY(X, s.Y);
    if (s.CORRECT) {
        if (SXGEQUAL(s.MEMMS, s.MEMCR)) {
            if (s.EPOCH) write_text(EPOCH_LABEL);
            CLREOL();
        } else {
            // The corrected value shown may be one that Escape has just undone.
            draw_correction(s);
        }
    }
    GOTOXY(s.X, s.Y);
}

}  // namespace

void EDITSXG(SXG& MEMMS, SXG& MEMCR, bool CORRECT, bool CHANGE_IC, bool EPOCH,
             std::int16_t NUMSEX) {
    SxgEditor s = sxg_editor(MEMMS, MEMCR, CORRECT, CHANGE_IC, EPOCH, NUMSEX);
    draw(s);
    while (s.exitcode == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        editor_key(s, c, d);
        if (s.edit_corrected) edit_corrected_value(s);
        draw(s);
    }
    finish(s);
    draw_closing(s);
    MEMMS = s.MEMMS;
    if (CORRECT) MEMCR = s.MEMCR;  // a caller may pass one variable for both
    EXITCODE = s.exitcode;
}

void ENTERROUNDINGTYPE() {
    write_text("Which type of rounding?  (Modern / Truncation)  ");
    const char answer = SELECTUPCHAR(chars_of("MT"), 'M', true);
    if (answer == ESC) {
        EXITCODE = ESCCODE;
        return;
    }
    EXITCODE = RETURNCODE;
    ROUNDING = answer == 'T' ? TRUNCATION : MODERN;
}

}  // namespace zorvat
