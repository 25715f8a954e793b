/*
 * Implements the console dialogue helpers on top of the console primitives: colour and cursor
 * presets, a short beep, key reading, single-key questions, the error texts and small blank,
 * cursor and truncation helpers. Key reading relies on READKEY giving 0 first for an extended key,
 * with the scan code on the next READKEY. The choice routines skip such keys entirely. MSORCR also
 * reports through the shared EXITCODE, so callers can tell Escape from an answer.
 */
#include "dialogue/toolkit.h"

#include <cmath>

#include "base/cp437.h"

namespace zorvat {

void ORDINARY_TEXT() {
    TEXTCOLOR(14);
    TEXTBACKGROUND(1);
}

void BRIGHT_TEXT() {
    TEXTCOLOR(15);
    TEXTBACKGROUND(1);
}

void INVERSE_TEXT() {
    TEXTCOLOR(14);
    TEXTBACKGROUND(4);
}

void DEFAULT_CURSOR() {
    CURSORON();
}
void INSERT_CURSOR() {
    CURSORBIG();
}

void BEEP() {
    SOUND(400);
    DELAY(100);
    NOSOUND();
}

void PAUSE() {
    DELAY(500);
}

// Both bytes of an extended key must be read here; reading only the 0 would leave the scan code to
// be taken as the next ordinary key.
void MYREADKEY(char& C, char& D) {
    C = READKEY();
    if (C == 0) D = READKEY();
}

char WAITFORANYKEY() {
    const char c = READKEY();
    return c == 0 ? READKEY() : c;
}

char SELECTUPCHAR(const SETCHAR& ALLOWED, char DEFAULT, bool NEWLINE) {
    // Escape is always an accepted extra key. Enter is added only when there is a default, so with
    // DEFAULT == ESC the Enter key is ignored.
    SETCHAR extra = chars_of(std::string_view(&ESC, 1));
    if (DEFAULT != ESC) {
        // The default is drawn in another colour and the cursor is stepped back onto it, so the
        // chosen character overwrites it.
        TEXTCOLOR(10);
        write_char(DEFAULT);
        write_char(BACKSP);
        TEXTCOLOR(14);
        extra.set(static_cast<unsigned char>(RETURN));
    }
    char c = 0, d = 0;
    for (;;) {
        MYREADKEY(c, d);
        if (c == 0) continue;  // extended keys are not choices
        c = upcase(c);
        const auto u = static_cast<unsigned char>(c);
        if (ALLOWED.test(u) || extra.test(u)) break;
    }
    // Enter stands for the default: with DEFAULT 'Y', Enter returns 'Y' and writes it as if Y had
    // been typed.
    if (c == RETURN) c = DEFAULT;
    if (ALLOWED.test(static_cast<unsigned char>(c))) {
        write_char(c);
    } else if (c == ESC && DEFAULT != ESC) {
        // Nothing was chosen: the default shown under the cursor goes.
        write_char(' ');
        write_char(BACKSP);
    }
    if (NEWLINE) write_line();
    return c;
}

char READYESNO(char DEFAULT) {
    return SELECTUPCHAR(chars_of("NY"), DEFAULT, true);
}

bool MSORCR() {
    // The cursor is saved so that the question can be replaced by the answer on the same row;
    // after Escape the question stays on screen.
    const int x = WHEREX(), y = WHEREY();
    write_text("Manuscript or Corrected version?  (M/C)  ");
    char c = 0, d = 0;
    for (;;) {
        MYREADKEY(c, d);
        if (c == 0) continue;
        c = upcase(c);
        if (c == 'M' || c == 'C' || c == ESC) break;
    }
    if (c == ESC) {
        write_line();
        EXITCODE = ESCCODE;
        return false;
    }
    GOTOXY(x, y);
    CLREOL();
    write_line(c == 'M' ? "Manuscript version" : "Corrected version");
    EXITCODE = RETURNCODE;
    return c == 'M';
}

// Negative codes are the program's own errors. Positive codes are file and device error numbers.
std::string_view error_text(int code) {
    switch (code) {
        case -8:
            return "Table to be read has too many values. Try using ZORVATXL. ";
        case -7:
            return "Incorrect table number.";
        case -6:
            return "This range does not contain any tables.";
        case -5:
            return "Old file format (use ZVCONV to convert).";
        case -4:
            return "Insufficient heap memory.";
        case -3:
            return "Invalid drive.";
        case -2:
            return "Unexisting directory or file.";
        case -1:
            return "Incorrect name of zij.";
        case 2:
            return "File not found.";
        case 3:
            return "Path not found.";
        case 5:
            return "File access denied.";
        case 6:
            return "Invalid file handle!";
        case 12:
            return "Invalid file access mode.";
        case 80:
            return "File exists.";
        case 15:
            return "Invalid drive number.";
        case 100:
            return "Disk read error.";
        case 101:
            return "Disk is full.";
        case 150:
            return "Disk is write-protected.";
        case 152:
            return "Drive not ready.";
        case 156:
            return "Disk seek error.";
        case 160:
            return "Device write fault.";
        case 161:
            return "Device read fault.";
        case 162:
            return "Oops! Hardware failure.";
        default:
            return {};
    }
}

void ERRORMESSAGE(int ERROR) {
    write_text(error_text(ERROR));
}

std::string BLANKSTRING(int N) {
    // N is clamped to 0..79, so BLANKSTRING(100) gives 79 blanks and BLANKSTRING(-3) gives "".
    if (N < 0) N = 0;
    if (N > 79) N = 79;
    return std::string(static_cast<std::size_t>(N), ' ');
}

void WRITEBLANK(int N) {
    write_text(BLANKSTRING(N));
}

void WRITEBACK(int N) {
    // The cursor stops at column 1: from column 5, WRITEBACK(10) goes to column 1.
    const int x = WHEREX() - N;
    GOTOXY(x < 1 ? 1 : x, WHEREY());
}

void WRITEDOTS(int N) {
    // The same 0..79 clamp as BLANKSTRING.
    if (N < 0) N = 0;
    if (N > 79) N = 79;
    const int x = WHEREX(), y = WHEREY();
    write_text(std::string(static_cast<std::size_t>(N), '.'));
    GOTOXY(x, y);  // back to the first dot, even when the dots reached the next row
}

std::string SKIPBEGINBLANKS(std::string_view ST) {
    // Only spaces count as blanks. A text of spaces alone gives an empty string.
    const auto p = ST.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(ST.substr(p));
}

std::string SKIPENDBLANKS(std::string_view ST) {
    const auto p = ST.find_last_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(ST.substr(0, p + 1));
}

std::int64_t COMPTRUNC(long double R) {
    // Magnitudes above 1e18 give UNDEF. Otherwise the value is truncated toward zero in two parts:
    // the multiple of 2^31 and the remainder. For example, 2147483650.9 gives q = 1, h =
    // 2147483648 and trunc(2.9) = 2, so the result is 2147483650. For -3.7 the result is -3.
    if (std::fabs(R) > 1e18L) return UNDEF;
    const long double a = std::fabs(R);
    const long double q = std::trunc(a / 2147483648.0L);
    const long double h = q * 2147483648.0L;
    const std::int64_t result =
        static_cast<std::int64_t>(std::trunc(a - h)) + static_cast<std::int64_t>(h);
    return R < 0 ? -result : result;
}

}  // namespace zorvat
